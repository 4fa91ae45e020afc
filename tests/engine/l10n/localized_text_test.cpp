/*
 * Checks LocalizedText, which holds a key and parameters and passes the filled text to a sink
 * function. The fixture's sink appends each text to written_, so the tests can count writes as
 * well as compare the result. Language changes are picked up through RefreshIfStale.
 */
#include "engine/l10n/localized_text.h"

#include <gtest/gtest.h>

#include "engine/l10n/localization.h"

namespace facet::engine {
namespace {

class LocalizedTextTest : public testing::Test {
  protected:
    void SetUp() override {
        auto& l10n = Localization::Instance();
        l10n.Reset();
        LocalizationTable en;
        en.Set("SELL_PRICE", "Sell for {price}");
        en.Set("PIGMENT_PIECES", "{n1} / {n2}");
        LocalizationTable zh;
        zh.Set("SELL_PRICE", "售价 {price}");
        zh.Set("PIGMENT_PIECES", "{n1} / {n2}");
        l10n.SetTable("en", std::move(en));
        l10n.SetTable("zh", std::move(zh));
        ASSERT_TRUE(l10n.SetLanguage("en"));
        text_.SetSink([this](const std::string& t) { written_.push_back(t); });
    }
    void TearDown() override { Localization::Instance().Reset(); }

    LocalizedText text_;
    std::vector<std::string> written_;
};

TEST_F(LocalizedTextTest, WritesOnKeyAndParameterChangesOnly) {
    text_.SetKey("SELL_PRICE");
    text_.SetParameter("price", "1.5K");
    text_.SetParameter("price", "1.5K");
    text_.SetKey("SELL_PRICE");
    // Four calls give two writes: the key shows the template with its placeholder unfilled, the
    // price fills it, and both repeats change nothing.
    EXPECT_EQ(written_, (std::vector<std::string>{"Sell for {price}", "Sell for 1.5K"}));
    EXPECT_EQ(text_.text(), "Sell for 1.5K");
}

TEST_F(LocalizedTextTest, ParametersSetBeforeTheKeyAreKept) {
    text_.SetParameter("n1", "3");
    text_.SetParameter("n2", "5");
    // Without a key there is nothing to show, so the values are stored silently and used once the
    // key arrives.
    EXPECT_TRUE(written_.empty());
    text_.SetKey("PIGMENT_PIECES");
    EXPECT_EQ(text_.text(), "3 / 5");
}

TEST_F(LocalizedTextTest, RefreshesAfterTheLanguageChanges) {
    text_.SetKey("SELL_PRICE");
    text_.SetParameter("price", "7.2K");
    // The language is unchanged, so this call adds no third write. After the switch the first
    // refresh writes once and the second finds the text current.
    text_.RefreshIfStale();
    EXPECT_EQ(written_.size(), 2u);
    ASSERT_TRUE(Localization::Instance().SetLanguage("zh"));
    text_.RefreshIfStale();
    EXPECT_EQ(text_.text(), "售价 7.2K");
    text_.RefreshIfStale();
    EXPECT_EQ(written_.size(), 3u);
}

TEST_F(LocalizedTextTest, AMissingKeyShowsTheKey) {
    text_.SetKey("NOT_THERE");
    EXPECT_EQ(text_.text(), "NOT_THERE");
}

TEST_F(LocalizedTextTest, ANewSinkGetsTheCurrentText) {
    text_.SetKey("SELL_PRICE");
    std::string seen;
    // The new sink is called during SetSink, with no change of key or parameter needed.
    text_.SetSink([&seen](const std::string& t) { seen = t; });
    EXPECT_EQ(seen, "Sell for {price}");
}

}  // namespace
}  // namespace facet::engine
