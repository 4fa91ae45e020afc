// The shipped texts: every key the game uses has a text in every language, and all languages
// fill in the same parameters, so no label turns up blank, as its key, or with a stray {name}.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/l10n/localization_table.h"
#include "engine/l10n/text_template.h"
#include "ui/common/text_keys.h"

namespace facet::ui {
namespace {

const std::filesystem::path kResources = std::filesystem::path(FACET_SOURCE_DIR) / "resources";
// Each code names a file in the Localization folder, and the tests below look up "en" and "zh"
// directly, so both must stay in the list.
const std::vector<std::string> kLanguages{"en", "zh"};

// A file that cannot be opened gives an empty string, not an error, so callers notice it only by
// what they fail to find in the text.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The cast to unsigned char is needed because toupper is undefined for negative values, which
// bytes above 127 are where char is signed.
std::string Upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Spaces become underscores to form a valid key: "rose gold" gives "PIGMENT_ROSE_GOLD".
std::string PigmentKey(std::string name) {
    std::replace(name.begin(), name.end(), ' ', '_');
    return "PIGMENT_" + Upper(name);
}

// Splits at white space, so "money amount" gives the set {amount, money} and an empty string gives
// the empty set, meaning no parameters. Order and repetition do not matter.
std::set<std::string> ParameterSet(std::string_view spaced) {
    std::set<std::string> names;
    std::istringstream in{std::string(spaced)};
    for (std::string name; in >> name;)
        names.insert(name);
    return names;
}

// One column of a catalogue configuration: line 1 skipped, line 2 the header, items until a
// line whose column is empty.
std::vector<std::string> ConfigColumn(const std::filesystem::path& file,
                                      const std::string& column) {
    std::istringstream in(ReadFile(file));
    std::string line;
    std::getline(in, line);
    std::getline(in, line);
    const auto split = [](std::string l) {
        // getline leaves the carriage return of a Windows line end in place. Without this step the
        // last header name would not match and an empty last field would look filled.
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        std::vector<std::string> fields;
        std::stringstream s(l);
        for (std::string f; std::getline(s, f, ',');)
            fields.push_back(f);
        return fields;
    };
    const auto header = split(line);
    const auto at = std::find(header.begin(), header.end(), column);
    // An unknown column gives the same empty result as a column without items, so callers must
    // check for it.
    if (at == header.end())
        return {};
    const auto index = static_cast<std::size_t>(at - header.begin());
    std::vector<std::string> values;
    while (std::getline(in, line)) {
        const auto fields = split(line);
        // A trailing empty field is not produced by the split: "a,b," yields two fields. For a
        // column at index 2 the size test therefore ends the list before fields[index] could read
        // past the end.
        if (index >= fields.size() || fields[index].empty())
            break;
        values.push_back(fields[index]);
    }
    return values;
}

class GameTexts : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        for (const auto& code : kLanguages) {
            const auto file = kResources / "Localization" / (code + ".txt");
            auto parsed = engine::ParseLocalizationTable(ReadFile(file), file.string());
            // Stops at the first table that does not parse, with the parser's own message, before
            // the missing value would be moved out below.
            ASSERT_TRUE(parsed.table) << parsed.error;
            tables_.emplace(code, std::move(*parsed.table));
        }
    }
    // The map is static and emplace does not replace an existing entry, so a repeated run of the
    // suite in one process needs it emptied here.
    static void TearDownTestSuite() { tables_.clear(); }

    // Checks that `key` has a non-empty text in every language, with exactly `parameters`.
    static void ExpectText(const std::string& key, const std::set<std::string>& parameters) {
        for (const auto& [code, table] : tables_) {
            const std::string* text = table.Find(key);
            // Returns from this helper, since the pointer is read below. The remaining languages
            // are skipped for this key, but the caller goes on with the next key.
            ASSERT_NE(text, nullptr) << key << " has no text in " << code;
            EXPECT_FALSE(text->empty()) << key << " is empty in " << code;
            // Compared as whole sets, so both a forgotten parameter and one the game does not fill
            // in are failures.
            EXPECT_EQ(engine::TemplateParameterNames(*text), parameters)
                << key << " in " << code << ": \"" << *text << "\"";
        }
    }

    // Static so that the files are parsed once for the whole suite; the tests only read it.
    static inline std::map<std::string, engine::LocalizationTable> tables_;
};

TEST_F(GameTexts, EveryFixedKeyHasItsTextAndParametersInEveryLanguage) {
    for (const auto& key : kFixedTextKeys)
        ExpectText(std::string(key.key), ParameterSet(key.parameters));
}

TEST_F(GameTexts, EveryChapterPenAndPigmentTitleHasAText) {
    // The empty set demands a title without parameters: one that contained {name} would fail.
    for (int i = 0; i < kChapterTitleCount; ++i)
        ExpectText(ChapterTitleKey(i), {});
    for (const auto pen : kShippedPens)
        ExpectText("PEN_" + Upper(std::string(pen)), {});
    for (const auto pigment : kShippedPigments)
        ExpectText(PigmentKey(std::string(pigment)), {});
}

TEST_F(GameTexts, TheConfiguredPensAndPigmentsHaveTitles) {
    const auto pens = kResources / "Configs/pens.config";
    const auto pigments = kResources / "Configs/pigment.config";
    if (!std::filesystem::exists(pens) || !std::filesystem::exists(pigments))
        GTEST_SKIP() << "the catalogue configurations are not in the resources";
    const auto penNames = ConfigColumn(pens, "pens_icon");
    const auto pigmentNames = ConfigColumn(pigments, "pigments_name");
    // Without these two checks a renamed column would give empty lists, and the loops below would
    // pass without testing anything.
    EXPECT_FALSE(penNames.empty());
    EXPECT_FALSE(pigmentNames.empty());
    for (const auto& pen : penNames)
        ExpectText("PEN_" + Upper(pen), {});
    for (const auto& pigment : pigmentNames)
        ExpectText(PigmentKey(pigment), {});
}

TEST_F(GameTexts, AllLanguagesHoldTheSameKeys) {
    // English is the yardstick, so a key that is missing from another language and one that only
    // the other language has both show up as a difference.
    const auto reference = tables_.at("en").Keys();
    for (const auto& [code, table] : tables_)
        EXPECT_EQ(table.Keys(), reference) << code;
}

TEST_F(GameTexts, EveryKeyIsUpperSnakeCase) {
    // Looking at English is enough, because the test above requires the other languages to hold
    // the same keys.
    for (const auto& key : tables_.at("en").Keys()) {
        EXPECT_TRUE(std::all_of(key.begin(), key.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        })) << key;
    }
}

// The texts the game once wrote in Chinese in its code keep those very words in Chinese.
TEST_F(GameTexts, TheChineseTableKeepsTheGamesOwnChineseTexts) {
    const std::pair<std::string_view, std::string_view> kept[] = {
        {text_keys::kMoneyLine, "金币:{money}"},  {text_keys::kBonusEarnings, "金币{amount}"},
        {text_keys::kShopVideoPrice, "激励视频"}, {text_keys::kRatingPerfect, "完美!"},
        {text_keys::kRatingExcellent, "卓越!"},   {text_keys::kRatingWonderful, "精彩!"},
        {text_keys::kRatingBravo, "喝彩!"},       {text_keys::kRatingGood, "优良!"},
    };
    for (const auto& [key, text] : kept) {
        const std::string* found = tables_.at("zh").Find(key);
        ASSERT_NE(found, nullptr) << key;
        // Compares byte for byte, so a changed punctuation mark or a renamed parameter in braces
        // fails as well.
        EXPECT_EQ(*found, text) << key;
    }
}

// An English player meets no Chinese: no English text holds a character of the CJK blocks
// (their UTF-8 lead bytes are 0xE3 to 0xE9 and 0xEF for the full-width forms).
TEST_F(GameTexts, NoEnglishTextHoldsChinese) {
    const engine::LocalizationTable& english = tables_.at("en");
    for (const auto& key : english.Keys()) {
        const std::string& text = *english.Find(key);
        const bool chinese = std::any_of(text.begin(), text.end(), [](char c) {
            // Where char is signed these bytes are negative and no comparison would match without
            // the cast. Single bytes can be tested without decoding because UTF-8 continuation
            // bytes end at 0xBF: "é" (C3 A9) and a curly apostrophe (E2 80 99) pass, while "画" (E7
            // 94 BB) is caught by its first byte.
            const auto b = static_cast<unsigned char>(c);
            return (b >= 0xE3 && b <= 0xE9) || b == 0xEF;
        });
        EXPECT_FALSE(chinese) << key << ": " << text;
    }
}

}  // namespace
}  // namespace facet::ui
