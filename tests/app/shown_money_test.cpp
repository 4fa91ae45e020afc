/*
 * Checks ReadShownMoney in two ways: against fixed button texts, including ones that must give no
 * amount, and against whatever getMoneyStringShort writes.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/autoplay/shown_money.h"
#include "economy/money_text.h"

namespace facet::app {
namespace {

struct ShownCase {
    const char* text;
    std::optional<double> amount;
};

TEST(ShownMoney, ReadsThePricesTheButtonsShow) {
    // Two-letter suffixes are units of their own, not products of the single letters: M is 1e6 and
    // B is 1e9, yet MB is 1e12.
    const ShownCase cases[] = {
        {"0", 0.0},
        {"950", 950.0},
        {"1.2K", 1200.0},
        {"35K", 35000.0},
        {"4.5M", 4.5e6},
        {"2.1B", 2.1e9},
        {"3MB", 3e12},
        {"7.5GB", 7.5e15},
        {"1.2e21", 1.2e21},
        {"MAX", std::nullopt},
        {"", std::nullopt},
        {"K", std::nullopt},
        {"1.2X", std::nullopt},
        {"-5", std::nullopt},
    };
    for (const ShownCase& c : cases) {
        const std::optional<double> read = ReadShownMoney(c.text);
        ASSERT_EQ(read.has_value(), c.amount.has_value()) << c.text;
        if (read) {
            EXPECT_DOUBLE_EQ(*read, *c.amount) << c.text;
        }
    }
}

TEST(ShownMoney, ReadsBackWhatTheShortMoneyTextWrites) {
    for (double amount : {7.0, 999.0, 1500.0, 72000.0, 3.3e6, 8.8e10, 6.7e21}) {
        const std::string shown = Utils::getMoneyStringShort(amount);
        const std::optional<double> read = ReadShownMoney(shown);
        ASSERT_TRUE(read.has_value()) << shown;
        // The short text may drop digits, so the amount need only come back within six per cent:
        // 1500 may read as 1410 to 1590.
        EXPECT_NEAR(*read, amount, amount * 0.06) << shown;
    }
}

}  // namespace
}  // namespace facet::app
