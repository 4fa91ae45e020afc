/*
 * Checks how the user's language is worked out: environment variables give a locale name, the name
 * is mapped to a language, and an override can take the place of both. The mapping is tested with
 * a table. The environment lookup takes a function as its reader, so the tests can supply
 * variables from a map without touching the real environment.
 */
#include "engine/device/system_language.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace facet::engine {
namespace {

struct LocaleCase {
    const char* locale;
    SystemLanguage expected;
};

void PrintTo(const LocaleCase& c, std::ostream* os) {
    *os << '"' << c.locale << '"';
}

class LocaleLanguage : public testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleLanguage, IsReadFromTheLocaleName) {
    EXPECT_EQ(LanguageFromLocale(GetParam().locale), GetParam().expected)
        << LanguageName(LanguageFromLocale(GetParam().locale));
}

// Chinese is split by script first and region second: zh-Hans-HK is Simplified although zh_HK
// alone is Traditional, and a bare zh stays undecided. Letter case, the choice of "_" or "-", and
// a suffix after "." or "@" make no difference. C, POSIX, the empty name and unlisted codes give
// Unknown.
INSTANTIATE_TEST_SUITE_P(
    Table, LocaleLanguage,
    testing::Values(
        LocaleCase{"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        LocaleCase{"zh_SG", SystemLanguage::ChineseSimplified},
        LocaleCase{"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        LocaleCase{"zh_HK.Big5-HKSCS", SystemLanguage::ChineseTraditional},
        LocaleCase{"zh-Hant", SystemLanguage::ChineseTraditional},
        LocaleCase{"zh-Hans-HK", SystemLanguage::ChineseSimplified},
        LocaleCase{"zh", SystemLanguage::Chinese},
        LocaleCase{"ZH_cn", SystemLanguage::ChineseSimplified},
        LocaleCase{"en_US.UTF-8", SystemLanguage::English},
        LocaleCase{"en", SystemLanguage::English}, LocaleCase{"de_DE@euro", SystemLanguage::German},
        LocaleCase{"fr_CA.UTF-8", SystemLanguage::French},
        LocaleCase{"ja_JP.eucJP", SystemLanguage::Japanese},
        LocaleCase{"C", SystemLanguage::Unknown}, LocaleCase{"C.UTF-8", SystemLanguage::Unknown},
        LocaleCase{"POSIX", SystemLanguage::Unknown}, LocaleCase{"", SystemLanguage::Unknown},
        LocaleCase{"xx_YY", SystemLanguage::Unknown}));

TEST(SystemLanguage, ChineseVariantsShareOneCode) {
    for (const auto language : {SystemLanguage::Chinese, SystemLanguage::ChineseSimplified,
                                SystemLanguage::ChineseTraditional}) {
        EXPECT_TRUE(IsChinese(language));
        EXPECT_EQ(LanguageCode(language), "zh");
    }
    EXPECT_FALSE(IsChinese(SystemLanguage::Japanese));
    EXPECT_EQ(LanguageCode(SystemLanguage::English), "en");
    EXPECT_EQ(LanguageCode(SystemLanguage::Unknown), "");
}

TEST(SystemLanguage, LocaleVariablesAreReadInPrecedenceOrder) {
    using Env = std::map<std::string, std::string>;
    // Mimics getenv: null for a missing variable, otherwise a pointer into the map, which outlives
    // the lookup.
    const auto read = [](const Env& env) {
        return SystemLocale::LocaleFromEnvironment([&env](const char* name) -> const char* {
            const auto it = env.find(name);
            return it == env.end() ? nullptr : it->second.c_str();
        });
    };
    EXPECT_EQ(read({{"LANG", "en_US.UTF-8"}}), "en_US.UTF-8");
    EXPECT_EQ(read({{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "zh_CN.UTF-8"}}), "zh_CN.UTF-8");
    // LC_ALL comes before LC_MESSAGES, and that before LANG.
    EXPECT_EQ(read({{"LANG", "en_US"}, {"LC_MESSAGES", "zh_CN"}, {"LC_ALL", "de_DE"}}), "de_DE");
    // A variable that is set but empty counts as missing, so the search goes on to LANG.
    EXPECT_EQ(read({{"LANG", "zh_TW"}, {"LC_ALL", ""}}), "zh_TW");
    EXPECT_EQ(read({}), "");
}

// The override takes a locale name and passes through the same mapping, so "en_GB" gives English.
TEST(SystemLanguage, TheOverrideWinsUntilCleared) {
    SystemLocale::OverrideLanguage("zh");
    EXPECT_EQ(SystemLocale::Language(), SystemLanguage::Chinese);
    SystemLocale::OverrideLanguage("en_GB");
    EXPECT_EQ(SystemLocale::Language(), SystemLanguage::English);
    // Clearing the override is also the cleanup, as it is static. The name must then match
    // whatever this machine's environment gives, so no fixed value can be expected.
    SystemLocale::OverrideLanguage(std::nullopt);
    EXPECT_EQ(SystemLocale::LocaleName(),
              SystemLocale::LocaleFromEnvironment([](const char* n) { return std::getenv(n); }));
}

}  // namespace
}  // namespace facet::engine
