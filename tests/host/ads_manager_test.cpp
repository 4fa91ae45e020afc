/*
 * Checks how AdsManager turns the third line of its configuration text into nine settings, and
 * that its ad queries refuse whatever those settings say. Most cases pass text straight to
 * InitFromText, while two go through Init and the resource folder. Those two change the
 * process-wide resource root and put it back before checking results. Faults are judged by the
 * return value, the logged message and the settings left behind.
 */
#include "host/ads_manager.h"

#include <gtest/gtest.h>

#include "engine/resources/resources.h"
#include "support/log_capture.h"

namespace facet {
namespace {

constexpr const char* kHeader = "free line\nnames\n";

TEST(AdsManager, ReadsTheNineSettingsOfTheThirdLine) {
    AdsManager ads;
    ASSERT_TRUE(ads.InitFromText(std::string(kHeader) + "1,3,2,60,5,30,50,2,3\nignored\n"));
    EXPECT_TRUE(ads.config_interstitials_on);
    EXPECT_EQ(ads.config_interstitial_first, 3);
    EXPECT_EQ(ads.config_interstitial_interval, 2);
    EXPECT_EQ(ads.config_interstitial_time, 60);
    EXPECT_EQ(ads.config_no_ads_tutorial, 5);
    EXPECT_EQ(ads.config_bonus_interval, 30);
    EXPECT_EQ(ads.config_bonus_probability, 50);
    EXPECT_EQ(ads.config_bonus_first_level, 2);
    EXPECT_EQ(ads.config_free_bonus_count, 3);
}

TEST(AdsManager, AllowsBlanksSignsExtraFieldsAndWindowsLineBreaks) {
    AdsManager ads;
    // " 0 " loses its blanks, "+1" reads as 1, and -2 is accepted as it stands. Fields ten and
    // eleven are ignored, so "x" does no harm although it is not a number.
    ASSERT_TRUE(ads.InitFromText("a\r\nb\r\n 0 ,+1,-2,3,4,5,6,7,8,99,x\r\n"));
    EXPECT_FALSE(ads.config_interstitials_on);
    EXPECT_EQ(ads.config_interstitial_first, 1);
    EXPECT_EQ(ads.config_interstitial_interval, -2);
    EXPECT_EQ(ads.config_free_bonus_count, 8);
}

TEST(AdsManager, AdQueriesAlwaysAnswerNo) {
    AdsManager ads;
    // Interstitials are switched on and the bonus probability is 100, so the refusals below cannot
    // come from the settings.
    ASSERT_TRUE(ads.InitFromText(std::string(kHeader) + "1,1,1,1,1,1,100,0,9"));
    bool called = false;
    EXPECT_FALSE(ads.CanWeShowRewarded());
    EXPECT_FALSE(ads.ShowRewarded([&] { called = true; }));
    EXPECT_FALSE(called);
    EXPECT_FALSE(ads.IsInterstitialEnabled());
    EXPECT_FALSE(ads.IsInterstitialLoaded());
    EXPECT_FALSE(ads.IsItTimeForInterstitial());
    EXPECT_FALSE(ads.ShouldShowInterstitial());
    ads.ShowInterstitial();
    // Even the notice that an ad has opened leaves IsAdPlaying false.
    ads.OnAdOpened();
    EXPECT_FALSE(ads.IsAdPlaying);
}

TEST(AdsManager, AFaultyLineIsLoggedAndLeavesEverySettingAtZero) {
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"1,3,2,60,5,30,50,2",
         "Configs/ads.config, line 3, field 9 (config_free_bonus_count): missing"},
        {"1,3,2,60,x5,30,50,2,3",
         "Configs/ads.config, line 3, field 5 (config_no_ads_tutorial): \"x5\" is not a whole "
         "number"},
        {"1,3,2,60,5,30,50.5,2,3",
         "Configs/ads.config, line 3, field 7 (config_bonus_probability): \"50.5\" is not"},
        {"1,3,2,60,5,30,50,2,99999999999",
         "field 9 (config_free_bonus_count): \"99999999999\" is not a whole number"},
        {"1,3,2,60,5,,50,2,3", "field 6 (config_bonus_interval): \"\" is not a whole number"},
    };
    // The expected messages are fragments of the logged line. Fields are numbered from 1, and
    // 99999999999 is refused because it does not fit an int.
    for (const auto& c : cases) {
        test::LogCapture log;
        AdsManager ads;
        // Loads valid values first, so that the zeros below prove a reset. A fault in field 9 must
        // also clear field 6, which held 30 a moment ago.
        ads.InitFromText("seed\n1,3,2,60,5,30,50,2,3\n1,3,2,60,5,30,50,2,3\n");
        EXPECT_FALSE(ads.InitFromText(std::string(kHeader) + c.line)) << c.line;
        EXPECT_TRUE(log.ContainsError(c.message)) << c.line;
        EXPECT_FALSE(ads.config_interstitials_on);
        EXPECT_EQ(ads.config_bonus_interval, 0);
        EXPECT_EQ(ads.config_free_bonus_count, 0);
    }
}

TEST(AdsManager, AMissingThirdLineIsLogged) {
    // A line break after "two" does not count as a third line: the empty rest is reported as
    // missing, just like text that stops earlier.
    for (const char* text : {"", "one\n", "one\ntwo\n", "one\ntwo"}) {
        test::LogCapture log;
        AdsManager ads;
        EXPECT_FALSE(ads.InitFromText(text));
        EXPECT_TRUE(
            log.ContainsError("Configs/ads.config, line 3: the line of settings is missing"))
            << text;
    }
}

TEST(AdsManager, TheShippedConfigurationOffersBonuses) {
    // The root is shared by the whole process, so it is restored right after Init, before any
    // check.
    const auto previous = engine::Resources::Root();
    engine::Resources::SetRoot(std::filesystem::path(FACET_SOURCE_DIR) / "resources");
    AdsManager ads;
    EXPECT_TRUE(ads.Init());
    engine::Resources::SetRoot(previous);
    EXPECT_GT(ads.config_bonus_interval, 0);
    EXPECT_GT(ads.config_bonus_probability, 0);
    // An upper bound of 100 keeps the shipped value within a percentage.
    EXPECT_LE(ads.config_bonus_probability, 100);
    EXPECT_GT(ads.config_free_bonus_count, 0);
}

TEST(AdsManager, AMissingFileIsLogged) {
    const auto previous = engine::Resources::Root();
    engine::Resources::SetRoot("/nonexistent-facet-resources");
    test::LogCapture log;
    AdsManager ads;
    EXPECT_FALSE(ads.Init());
    engine::Resources::SetRoot(previous);
    EXPECT_TRUE(log.ContainsError("Configs/ads.config: the file is missing"));
    // A missing file leaves the settings at zero, as a faulty line does.
    EXPECT_EQ(ads.config_bonus_interval, 0);
}

}  // namespace
}  // namespace facet
