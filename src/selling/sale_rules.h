#pragma once
// The arithmetic of selling: the price of a finished picture, the rating word for its drawing
// time, how long the completion sweep lasts, what a pigment adds and what time away earns. Kept
// apart from the screens so the rules can be checked without a scene.

#include <cstdint>
#include <string_view>

namespace facet::SaleRules {

// area × reward value × sell value × (1 + pen power % × 0.01), all in 32-bit floats.
float Price(float area, float rewardValue, float sellValue, float penPowerPercent);

// The localization key of the rating word for a picture drawn in `drawTime` seconds when its
// chapter allows `maxDrawingTime`: at most half the allowed time is perfect ("完美!" in
// Chinese), the full time or more the lowest ("优良!").
std::string_view RatingKey(float drawTime, int32_t maxDrawingTime);

// Completion sweep length: from `minTime` with no triangles to `maxTime` at `fullAtTriangles`.
float CompleteAnimationDuration(size_t triangleCount, float minTime, float maxTime,
                                float fullAtTriangles);

// The price after a pigment of `powerPercent`; always from the plain price, never compounded.
float PigmentPrice(float startPrice, float powerPercent);

// Longest absence that still earns, seconds.
inline constexpr float kMaxAwaySeconds = 86400.0f;

// Money for `awaySeconds` away: a sixtieth of the drawing income per second, capped at a day,
// raised by the offline track's percentage.
double AwayEarnings(float awaySeconds, float rewardPerSecond, float offlineValuePercent);

// The hue shift that turns a picture's dominant hue (degrees) into `targetHue` (0..1 of the
// circle), as a fraction of the circle.
float HueShift(float targetHue, float mostPopularHueDegrees);

}  // namespace facet::SaleRules
