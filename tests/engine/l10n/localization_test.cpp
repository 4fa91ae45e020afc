/*
 * Runs the Localization singleton against language files that the tests write to a temporary
 * folder. The fixture points Resources at that folder, resets Localization and fixes the system
 * language to English. Each file test writes its tables before it asks Localization for anything,
 * then checks the chosen language, the translations, the log or the revision. The mapping from
 * system languages to codes is tested without files.
 */
#include "engine/l10n/localization.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/device/system_language.h"
#include "engine/resources/resources.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace facet::engine {
namespace {

class LocalizationFiles : public testing::Test {
  protected:
    void SetUp() override {
        previousRoot_ = Resources::Root();
        std::filesystem::create_directories(dir_ / "Localization");
        Resources::SetRoot(dir_.path());
        Localization::Instance().Reset();
        SystemLocale::OverrideLanguage("en_US.UTF-8");
    }
    // Undoes the global changes of SetUp. It runs before dir_ is destroyed, so Resources has its
    // former root back by then.
    void TearDown() override {
        SystemLocale::OverrideLanguage(std::nullopt);
        Localization::Instance().Reset();
        Resources::SetRoot(previousRoot_);
    }
    // Binary mode keeps line endings exactly as given on each platform. The temporary stream
    // closes at the end of the statement, so the content is written when Write returns.
    void Write(const std::string& code, const std::string& content) {
        std::ofstream(dir_ / ("Localization/" + code + ".txt"), std::ios::binary) << content;
    }

    test::TempDir dir_;
    std::filesystem::path previousRoot_;
};

TEST_F(LocalizationFiles, ChoosesTheLanguageFromTheSystem) {
    Write("en", "SELL\tSell\n");
    Write("zh", "SELL\t出售\n");
    // Replaces the fixture's English before the first query, so the choice is made from zh_TW, for
    // which the plain zh table serves.
    SystemLocale::OverrideLanguage("zh_TW.UTF-8");
    EXPECT_EQ(Localization::Instance().CurrentLanguage(), "zh");
    EXPECT_EQ(Localization::Instance().Translate("SELL"), "出售");
}

TEST(LocalizationLanguage, MapsSystemLanguagesToCodes) {
    // The predicate says which codes have a table. A system language without one, such as French
    // here, ends at en, as does Unknown.
    const auto onlyEnZh = [](std::string_view code) { return code == "en" || code == "zh"; };
    const auto withFrench = [](std::string_view code) { return code == "en" || code == "fr"; };
    EXPECT_EQ(Localization::LanguageForSystem(SystemLanguage::ChineseSimplified, onlyEnZh), "zh");
    EXPECT_EQ(Localization::LanguageForSystem(SystemLanguage::ChineseTraditional, onlyEnZh), "zh");
    EXPECT_EQ(Localization::LanguageForSystem(SystemLanguage::Chinese, onlyEnZh), "zh");
    EXPECT_EQ(Localization::LanguageForSystem(SystemLanguage::English, onlyEnZh), "en");
    EXPECT_EQ(Localization::LanguageForSystem(SystemLanguage::French, onlyEnZh), "en");
    EXPECT_EQ(Localization::LanguageForSystem(SystemLanguage::French, withFrench), "fr");
    EXPECT_EQ(Localization::LanguageForSystem(SystemLanguage::Unknown, onlyEnZh), "en");
}

TEST_F(LocalizationFiles, AMissingKeyFallsBackToEnglishThenToTheKeyAndIsLoggedOnce) {
    Write("en", "SELL\tSell\nONLY_EN\tEnglish only\n");
    Write("zh", "SELL\t出售\n");
    auto& l10n = Localization::Instance();
    ASSERT_TRUE(l10n.SetLanguage("zh"));
    // Capture begins after the switch to zh, so only messages from the lookups are counted.
    test::LogCapture log;
    EXPECT_EQ(l10n.Translate("ONLY_EN"), "English only");
    EXPECT_EQ(l10n.Translate("NOWHERE"), "NOWHERE");
    EXPECT_EQ(l10n.Translate("NOWHERE"), "NOWHERE");
    // Counts log lines, not lookups: NOWHERE was asked for twice but may appear in one line only.
    int misses = 0;
    for (const auto& line : log.lines())
        misses += line.text.find("NOWHERE") != std::string::npos ? 1 : 0;
    EXPECT_EQ(misses, 1);
    EXPECT_TRUE(log.ContainsError("ONLY_EN"));
}

TEST_F(LocalizationFiles, AMalformedFileIsReportedAndItsLanguageRefused) {
    Write("en", "SELL\tSell\n");
    Write("zh", "SELL\t出售\nSELL\t卖\n");
    test::LogCapture log;
    auto& l10n = Localization::Instance();
    EXPECT_FALSE(l10n.SetLanguage("zh"));
    EXPECT_EQ(l10n.CurrentLanguage(), "en");
    EXPECT_TRUE(log.ContainsError("Localization/zh.txt:2: the key SELL is given twice"));
    EXPECT_EQ(l10n.Translate("SELL"), "Sell");
}

TEST_F(LocalizationFiles, ALanguageCodeCannotNameOtherFiles) {
    Write("en", "SELL\tSell\n");
    std::ofstream(dir_ / "secret.txt") << "SELL\tleaked\n";
    auto& l10n = Localization::Instance();
    // From the Localization folder this code would lead to the secret.txt written above, which
    // exists and holds a valid entry. A false result therefore comes from the code itself and not
    // from an absent file.
    EXPECT_FALSE(l10n.SetLanguage("../secret"));
    EXPECT_EQ(l10n.Translate("SELL"), "Sell");
}

TEST_F(LocalizationFiles, SwitchingLanguageBumpsTheRevision) {
    Write("en", "SELL\tSell\n");
    Write("zh", "SELL\t出售\n");
    auto& l10n = Localization::Instance();
    ASSERT_EQ(l10n.CurrentLanguage(), "en");
    const uint64_t before = l10n.Revision();
    // Choosing the current language again succeeds but leaves the revision alone, so a holder that
    // compares revisions has no reason to rebuild its text.
    ASSERT_TRUE(l10n.SetLanguage("en"));
    EXPECT_EQ(l10n.Revision(), before);
    ASSERT_TRUE(l10n.SetLanguage("zh"));
    EXPECT_GT(l10n.Revision(), before);
    EXPECT_EQ(l10n.Translate("SELL"), "出售");
}

}  // namespace
}  // namespace facet::engine
