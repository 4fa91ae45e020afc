#pragma once
// What the bonus needs to decide without a scene: the countdown to the next decision, the
// message set for the player's language, and the amount offered.

#include <array>
#include <string_view>

namespace facet::bonus_rules {

// The configuration values a decision reads (from the ad configuration).
struct DecisionSettings {
    int interval = 0;     // seconds between two decisions
    int probability = 0;  // percent
    int firstLevel = 0;   // lowest 0-based picture position with bonuses
    int freeLimit = 0;    // bonus popups a player gets in all
};

// The player's side of a decision.
struct DecisionState {
    bool buttonVisible = false;
    int freeCount = 0;     // popups shown so far
    int pictureIndex = 0;  // current picture's 0-based position
};

// Runs one frame of the countdown held in `countdown`. `roll` answers whether a decision that
// falls due offers a bonus (it is asked only then). True when the button should appear.
template <typename Roll>
bool Decide(float& countdown, const DecisionSettings& settings, const DecisionState& state,
            float deltaTime, Roll&& roll) {
    if (state.buttonVisible)
        return false;
    if (state.freeCount >= settings.freeLimit || state.pictureIndex < settings.firstLevel)
        return false;
    countdown -= deltaTime;
    if (countdown > 0.0f)
        return false;
    countdown = static_cast<float>(settings.interval);
    return roll(settings.probability);
}

inline constexpr int kMessageCount = 8;
extern const std::array<std::string_view, kMessageCount> kEnglishMessages;
extern const std::array<std::string_view, kMessageCount> kChineseMessages;

// The message set for the player: Chinese when the system language is a Chinese one or the
// localization's language code is "zh".
bool UseChinese(bool systemIsChinese, std::string_view languageCode);
std::string_view Message(int index, bool chinese);

// The amount offered: the median upgrade price times a factor drawn from 0.95..1.15.
inline constexpr float kAmountFactorMin = 0.95f;
inline constexpr float kAmountFactorMax = 1.15f;
double Amount(double medianPrice, float factor);

}  // namespace facet::bonus_rules
