/*
 * Computes prices, ratings, sweep lengths, away income and hue shifts from the arguments alone,
 * with no state kept between calls.
 */
#include "selling/sale_rules.h"

#include <algorithm>

#include "ui/common/text_keys.h"

namespace facet::SaleRules {

float Price(float area, float rewardValue, float sellValue, float penPowerPercent) {
    return area * rewardValue * sellValue * (1.0f + penPowerPercent * 0.01f);
}

std::string_view RatingKey(float drawTime, int32_t maxDrawingTime) {
    const float half = static_cast<float>(maxDrawingTime) * 0.5f;
    // Half the allowed time maps to 0 and the full time to 1. With 60 seconds allowed, 30 gives 0
    // (perfect), 45 gives 0.5 (wonderful) and 60 gives 1 (good).
    float r = (drawTime - half) / half;
    // 0 ÷ 0: a chapter without a time and a picture that took none; rate it the best.
    if (r != r)
        r = 0.0f;
    // Faster pictures fall below 0 and slower ones above 1; a positive time against a zero limit
    // is infinite and also ends at 1.
    r = std::clamp(r, 0.0f, 1.0f);
    const double rating = static_cast<double>(r);
    if (rating < 0.2)
        return ui::text_keys::kRatingPerfect;
    if (rating < 0.4)
        return ui::text_keys::kRatingExcellent;
    if (rating < 0.6)
        return ui::text_keys::kRatingWonderful;
    if (rating < 0.8)
        return ui::text_keys::kRatingBravo;
    return ui::text_keys::kRatingGood;
}

float CompleteAnimationDuration(size_t triangleCount, float minTime, float maxTime,
                                float fullAtTriangles) {
    float t = static_cast<float>(triangleCount) / fullAtTriangles;
    if (t != t)  // 0 ÷ 0: a sweep set to be full at no triangles
        t = 1.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return minTime + (maxTime - minTime) * t;
}

float PigmentPrice(float startPrice, float powerPercent) {
    return startPrice * (1.0f + powerPercent * 0.01f);
}

double AwayEarnings(float awaySeconds, float rewardPerSecond, float offlineValuePercent) {
    const float seconds = std::min(awaySeconds, kMaxAwaySeconds);
    // For example, 3600 seconds at 2 per second give 120, and an offline value of 50 raises that
    // to 180.
    const float base = seconds * rewardPerSecond / 60.0f;
    const float factor = offlineValuePercent / 100.0f + 1.0f;
    return static_cast<double>(base) * static_cast<double>(factor);
}

// The result is signed and not wrapped: a target of 0.5 with a dominant hue of 270 degrees gives
// −0.25. The shaders wrap it with fract.
float HueShift(float targetHue, float mostPopularHueDegrees) {
    const float target = targetHue * 360.0f;
    return (target - mostPopularHueDegrees) / 360.0f;
}

}  // namespace facet::SaleRules
