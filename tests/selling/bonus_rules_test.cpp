/*
 * Checks the rules for offering a bonus, its message and its amount as plain functions, with time
 * advanced in fixed steps and the countdown carried by the caller from one call to the next.
 */
#include "selling/bonus_rules.h"

#include <gtest/gtest.h>

namespace facet::bonus_rules {
namespace {

constexpr float kStep = 1.0f / 60.0f;

// Frames of qualifying drawing until the decision says yes; -1 when it never does in `limit`.
int FramesUntilBonus(float& countdown, const DecisionSettings& s, const DecisionState& st,
                     int limit) {
    // The roll passes only for a probability of 100 or more, which takes chance out of the tests.
    for (int frame = 1; frame <= limit; ++frame)
        if (Decide(countdown, s, st, kStep, [](int p) { return p >= 100; }))
            return frame;
    return -1;
}

TEST(BonusDecision, FirstAfterTenSecondsThenEveryThirty) {
    const DecisionSettings s{30, 100, 0, 10};
    float countdown = 10.0f;
    const int first = FramesUntilBonus(countdown, s, {}, 5000);
    EXPECT_NEAR(static_cast<float>(first) * kStep, 10.0f, 2 * kStep);
    // While the button is up the countdown stands still.
    DecisionState visible;
    visible.buttonVisible = true;
    EXPECT_EQ(FramesUntilBonus(countdown, s, visible, 600), -1);
    // The offer reset the countdown to 30, and 600 frames with the button up took nothing off it.
    EXPECT_FLOAT_EQ(countdown, 30.0f);
    const int second = FramesUntilBonus(countdown, s, {}, 5000);
    EXPECT_NEAR(static_cast<float>(second) * kStep, 30.0f, 2 * kStep);
}

TEST(BonusDecision, ZeroProbabilityNeverOffers) {
    const DecisionSettings s{30, 0, 0, 10};
    float countdown = 10.0f;
    EXPECT_EQ(FramesUntilBonus(countdown, s, {}, 60 * 200), -1);
}

TEST(BonusDecision, EarlyPicturesAndSpentBonusesFreezeTheCountdown) {
    // Offers need picture index 3 or higher and fewer than 2 free bonuses used, so index 2 fails
    // the first condition and a count of 2 the second.
    const DecisionSettings s{30, 100, 3, 2};
    float countdown = 10.0f;
    DecisionState early;
    early.pictureIndex = 2;
    EXPECT_EQ(FramesUntilBonus(countdown, s, early, 60 * 20), -1);
    EXPECT_FLOAT_EQ(countdown, 10.0f);
    DecisionState spent;
    spent.pictureIndex = 3;
    spent.freeCount = 2;
    EXPECT_EQ(FramesUntilBonus(countdown, s, spent, 60 * 20), -1);
    EXPECT_FLOAT_EQ(countdown, 10.0f);
}

TEST(BonusMessages, ChineseForChineseSystemsOrTheZhLanguage) {
    EXPECT_TRUE(UseChinese(true, "en"));
    EXPECT_TRUE(UseChinese(false, "zh"));
    EXPECT_FALSE(UseChinese(false, "en"));
    EXPECT_EQ(Message(0, false), "mere trifle,\nmoney for nothing");
    EXPECT_EQ(Message(7, true), "艺术馆的一些小报酬");
}

TEST(BonusAmount, StaysNearTheMedianPrice) {
    // The factors span 0.95 to 1.15: 605 × 0.95 = 574.75 and 605 × 1.15 = 695.75.
    EXPECT_NEAR(Amount(605.0, kAmountFactorMin), 574.75, 1e-3);
    EXPECT_NEAR(Amount(605.0, kAmountFactorMax), 695.75, 1e-3);
}

}  // namespace
}  // namespace facet::bonus_rules
