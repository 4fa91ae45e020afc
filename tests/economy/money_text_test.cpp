/*
 * Runs two tables of amounts through the two money formatters, one short and one for the counter.
 * Both cut amounts below a thousand to whole numbers and then move through suffixes to exponent
 * form and the word "infinity". They differ in precision and in where the suffixes stop, so each
 * has its own suite and table.
 */
#include "economy/money_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace facet::test {
namespace {

// An empty expected text is a real result: finite negative amounts show nothing.
struct MoneyCase {
    double value;
    const char* expected;
};

class ShortMoneyText : public testing::TestWithParam<MoneyCase> {};
class CounterMoneyText : public testing::TestWithParam<MoneyCase> {};

TEST_P(ShortMoneyText, MatchesTable) {
    EXPECT_EQ(Utils::getMoneyStringShort(GetParam().value), GetParam().expected)
        << GetParam().value;
}

TEST_P(CounterMoneyText, MatchesTable) {
    EXPECT_EQ(Utils::getMoneyString(GetParam().value), GetParam().expected) << GetParam().value;
}

// Values round to two digits below ten units, so 1550 gives 1.6K, and to whole units above, so
// 15500 gives 16K. Rounding does not move up a suffix: 999999 stays 1000K. In exponent form it
// does carry, as 9.97e29 becomes 1e30. Negative infinity gives "0" while -1 gives "", so the test
// for non-finite values has to come before the one for negatives.
INSTANTIATE_TEST_SUITE_P(
    Table, ShortMoneyText,
    testing::Values(MoneyCase{-1, ""}, MoneyCase{0, "0"}, MoneyCase{5.9, "5"},
                    MoneyCase{999.9, "999"}, MoneyCase{1000, "1K"}, MoneyCase{1550, "1.6K"},
                    MoneyCase{9999, "10K"}, MoneyCase{10000, "10K"}, MoneyCase{15500, "16K"},
                    MoneyCase{999999, "1000K"}, MoneyCase{2.5e6, "2.5M"}, MoneyCase{1e8, "100M"},
                    MoneyCase{250e6, "250M"}, MoneyCase{1e9, "1B"}, MoneyCase{1.5e9, "1.5B"},
                    MoneyCase{1e12, "1MB"}, MoneyCase{1e15, "1GB"}, MoneyCase{2e12, "2MB"},
                    MoneyCase{3e15, "3GB"}, MoneyCase{2.25e18, "2250GB"},
                    MoneyCase{9.9999e20, "999990GB"}, MoneyCase{1e21, "1e21"},
                    MoneyCase{1.25e24, "1.3e24"}, MoneyCase{9.97e29, "1e30"},
                    MoneyCase{3.4028235e38, "3.4e38"}, MoneyCase{5.39e307, "5.4e307"},
                    MoneyCase{5.4e307, "infinity"}, MoneyCase{6e307, "infinity"},
                    MoneyCase{std::numeric_limits<double>::infinity(), "0"},
                    MoneyCase{-std::numeric_limits<double>::infinity(), "0"},
                    MoneyCase{std::numeric_limits<double>::quiet_NaN(), "0"}));

// From a million the counter keeps two decimals, 1.23M. It has no GB step: 3e15 is 3000MB, and
// 1e18 is already in exponent form.
INSTANTIATE_TEST_SUITE_P(Table, CounterMoneyText,
                         testing::Values(MoneyCase{-0.5, ""}, MoneyCase{42.7, "42"},
                                         MoneyCase{1000, "1K"}, MoneyCase{1550, "1.6K"},
                                         MoneyCase{999999, "1000K"}, MoneyCase{1234567, "1.23M"},
                                         MoneyCase{2e6, "2M"}, MoneyCase{1e9, "1B"},
                                         MoneyCase{1.5e9, "1.5B"}, MoneyCase{1e12, "1MB"},
                                         MoneyCase{5e13, "50MB"}, MoneyCase{3e15, "3000MB"},
                                         MoneyCase{1e18, "1e18"}, MoneyCase{1.234e200, "1.23e200"},
                                         MoneyCase{6e307, "infinity"},
                                         MoneyCase{std::numeric_limits<double>::max(), "infinity"},
                                         MoneyCase{std::numeric_limits<double>::quiet_NaN(), "0"}));

}  // namespace
}  // namespace facet::test
