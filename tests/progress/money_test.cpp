// Earning and spending money: every change keeps the amount one the save can hold (finite, not
// below 0), so a record the game changed always reads back as it was written.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "progress/money_reason.h"
#include "progress/user_progress.h"
#include "progress/user_progress_codec.h"
#include "support/log_capture.h"

namespace facet {
namespace {

constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

enum class Op { Earn, Spend };

struct MoneyCase {
    const char* name;
    double before;
    Op op;
    double amount;
    bool done;
    double after;
    bool logged;  // refused as not an amount, and said so
};

class Money : public ::testing::TestWithParam<MoneyCase> {};

TEST_P(Money, ChangesOnlyToAmountsTheSaveCanHold) {
    const MoneyCase& c = GetParam();
    UserProgress record;
    record.Money = c.before;
    test::LogCapture log;
    const bool done = c.op == Op::Earn ? record.Earn(c.amount, MoneyReason::Cheat)
                                       : record.Spend(c.amount, MoneyReason::Upgrade);
    EXPECT_EQ(done, c.done);
    EXPECT_EQ(record.Money, c.after);
    EXPECT_EQ(log.ContainsError("money: refused"), c.logged);

    // What the game holds now, the file holds after a save and a load, with nothing to say.
    const std::vector<uint8_t> bytes = UserProgressCodec::Encode(record);
    const DecodedUserProgress read = UserProgressCodec::Decode(bytes);
    EXPECT_TRUE(read.notes.empty()) << read.notes.front();
    EXPECT_EQ(read.record.Money, c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, Money,
    ::testing::Values(
        MoneyCase{"EarnAdds", 10.0, Op::Earn, 2.5, true, 12.5, false},
        MoneyCase{"EarnNothing", 10.0, Op::Earn, 0.0, true, 10.0, false},
        MoneyCase{"EarnStopsAtTheLargestAmount", kMax, Op::Earn, kMax, true, kMax, false},
        MoneyCase{"EarnNegativeRefused", 10.0, Op::Earn, -1.0, false, 10.0, true},
        MoneyCase{"EarnNaNRefused", 10.0, Op::Earn, kNaN, false, 10.0, true},
        MoneyCase{"EarnInfinityRefused", 10.0, Op::Earn, kInf, false, 10.0, true},
        MoneyCase{"SpendTakes", 10.0, Op::Spend, 4.0, true, 6.0, false},
        MoneyCase{"SpendAll", 10.0, Op::Spend, 10.0, true, 0.0, false},
        MoneyCase{"SpendMoreThanThereIsRefused", 10.0, Op::Spend, 10.5, false, 10.0, false},
        MoneyCase{"SpendNegativeRefused", 10.0, Op::Spend, -5.0, false, 10.0, true},
        MoneyCase{"SpendNaNRefused", 10.0, Op::Spend, kNaN, false, 10.0, true},
        MoneyCase{"SpendInfinityRefused", kMax, Op::Spend, kInf, false, kMax, true}),
    [](const ::testing::TestParamInfo<MoneyCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace facet
