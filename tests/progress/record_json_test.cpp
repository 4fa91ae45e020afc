// The save files as JSON: exact round trips, and one clear line for JSON that is not a record.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "progress/record_json.h"

namespace facet {
namespace {

// Takes records to file bytes, on to JSON and back again, and compares the bytes, so that a value
// altered on either leg shows. The table-driven tests start from the JSON of Sample(), change one
// field by a "Field=json" string and hand the result to ToFile. A refusal arrives as a
// RecordJsonError, of which the tests look for a telling part of the message rather than the
// whole. Parse is tested apart from ToFile where the text itself is at fault, as with a repeated
// key.
UserProgress Sample() {
    UserProgress r;
    r.PenLevel = 4;
    r.CurrentLevelValue = -7;
    // The sum is 0.30000000000000004 as a double, not 0.3, so a number printed with too few digits
    // would come back as different bytes.
    r.Money = 0.1 + 0.2;
    // A tick is 100 nanoseconds, so the last seven digits, 1234567, are the fraction of a second
    // that the round-trip test expects in the ISO text.
    r.LastClosedTime = {638'700'000'001'234'567, DateTime::Kind::Utc};
    r.setIntForKey("猫", 2);
    r.setIntForKey("crystals_count", 40);
    r.PicStarted->Set("猫", true);
    return r;
}

TEST(RecordJson, ProgressRoundTripsToTheSameBytes) {
    const auto bytes = UserProgressCodec::Encode(Sample());
    const auto json = RecordJson::FromFile(bytes);
    EXPECT_EQ(json["LastClosedTime"]["iso"], "2024-12-17T02:40:00.1234567Z");
    EXPECT_EQ(json["LastClosedTime"]["kind"], "Utc");
    // The JSON keeps its fields in the order they were added; a sorted object would begin with
    // another key, since "CurrentLevelValue" comes before "PenLevel".
    EXPECT_EQ(json.begin().key(), "PenLevel");
    EXPECT_EQ(RecordJson::ToFile(RecordJson::Parse(json.dump())), bytes);
}

TEST(RecordJson, TimesInTheCalendar) {
    // Ticks count from the start of year 1. For example 630'000'000'000'000'000 ticks are
    // 63,000,000,000 seconds, which is 729,166 whole days and 57,600 seconds: 16:00 on the last
    // day.
    const std::pair<int64_t, const char*> known[] = {
        {0, "0001-01-01T00:00:00.0000000"},
        {7'654'321, "0001-01-01T00:00:00.7654321"},
        {621'355'968'000'000'000, "1970-01-01T00:00:00.0000000"},
        {630'000'000'000'000'000, "1997-05-23T16:00:00.0000000"},
        {DateTime::kMaxTicks, "9999-12-31T23:59:59.9999999"},
    };
    for (const auto& [ticks, iso] : known) {
        // A Local time carries no Z, so the text can be compared with the table as it stands.
        EXPECT_EQ((DateTime{ticks, DateTime::Kind::Local}.ToIso8601()), iso);
        EXPECT_EQ(DateTime::TicksFromIso8601(iso), ticks);
    }
    // 2024 is a leap year and 2023 is not, so the same day is accepted here and refused on the
    // next line. Hour 24 and a time without its fraction are refused too.
    EXPECT_EQ(DateTime::TicksFromIso8601("2024-02-29T00:00:00.0000000Z").has_value(), true);
    EXPECT_EQ(DateTime::TicksFromIso8601("2023-02-29T00:00:00.0000000Z"), std::nullopt);
    EXPECT_EQ(DateTime::TicksFromIso8601("2023-01-01T24:00:00.0000000"), std::nullopt);
    EXPECT_EQ(DateTime::TicksFromIso8601("2023-01-01T00:00:00"), std::nullopt);
}

TEST(RecordJson, NullDictionariesShowAsNull) {
    UserProgress r;
    // An absent dictionary is not an empty one: it has to show as null rather than {} and come
    // back as an empty optional.
    r.PicStarted.reset();
    const auto json = RecordJson::FromFile(UserProgressCodec::Encode(r));
    EXPECT_TRUE(json["PicStarted"].is_null());
    EXPECT_FALSE(RecordJson::ToProgress(json).PicStarted.has_value());
}

TEST(RecordJson, AnalyticsRoundTrips) {
    AnalyticsProgress a;
    // The two ends of int64 do not survive a detour through double, which has 53 bits of
    // precision: the maximum, 9223372036854775807, would become 9223372036854775808.
    a.PensUseNumber(std::numeric_limits<int64_t>::min());
    a.ShopButtonUseNumber(std::numeric_limits<int64_t>::max());
    const auto bytes = AnalyticsProgressCodec::Encode(a);
    const auto json = RecordJson::FromFile(bytes);
    EXPECT_EQ(RecordJson::KindOf(json), RecordJson::Kind::Analytics);
    EXPECT_EQ(RecordJson::ToFile(RecordJson::Parse(json.dump())), bytes);
}

TEST(RecordJson, MoneyAndTimesComeBackExactly) {
    // -0.0 == 0.0 holds for doubles, so only the byte comparison below tells them apart. 5e-324 is
    // the smallest positive double, and 123456789012345678 lies where doubles are 16 apart, so it
    // is held as 123456789012345680.
    const double monies[] = {0.0,
                             -0.0,
                             0.1,
                             1.0 / 3.0,
                             5e-324,
                             std::numeric_limits<double>::max(),
                             123456789012345678.0};
    const int64_t ticks[] = {0, 1, 621'355'968'000'000'000, DateTime::kMaxTicks, 7'654'321};
    for (double m : monies) {
        for (int64_t t : ticks) {
            UserProgress r;
            r.Money = m;
            r.LastClosedTime = {t, DateTime::Kind::Local};
            const auto bytes = UserProgressCodec::Encode(r);
            // Going through text, not just the JSON object, puts the printing and parsing of
            // numbers under test as well.
            const std::string text = RecordJson::FromFile(bytes).dump();
            EXPECT_EQ(RecordJson::ToFile(RecordJson::Parse(text)), bytes) << text;
        }
    }
}

// Values at the edges of what the game can hold: import writes those it can and refuses the
// rest naming the field, so that a save never starts the game with an amount that stays wrong.
struct ExtremeValue {
    const char* name;
    const char* change;   // "Field=json"
    const char* refusal;  // empty: written
};
void PrintTo(const ExtremeValue& c, std::ostream* os) {
    *os << c.name;
}

// NaN and the infinities are given as strings because JSON has no number for them. The limits
// differ by field: LastSeenPicture takes the lowest int32, while RewardLevel refuses -1.
// 2147483648 is one more than an int32 can hold.
const ExtremeValue kExtremeValues[] = {
    {"LargestMoney", "Money=1.7976931348623157e308", ""},
    {"SmallestMoney", "Money=5e-324", ""},
    {"NegativeZeroMoney", "Money=-0.0", ""},
    {"NaNMoney", "Money=\"NaN\"", "field Money: the game cannot hold an amount that is not finite"},
    {"InfiniteMoney", "Money=\"Infinity\"", "field Money: the game cannot hold an amount"},
    {"NegativeInfiniteMoney", "Money=\"-Infinity\"", "field Money: the game cannot hold an amount"},
    {"NegativeMoney", "Money=-0.01", "field Money: the game cannot hold a negative amount"},
    {"MostNegativeMoney", "Money=-1.7976931348623157e308", "field Money: the game cannot hold"},
    {"HighestLevel", "PenLevel=2147483647", ""},
    {"NegativeLevel", "RewardLevel=-1", "field RewardLevel: expected an integer from 0"},
    {"CarriedFieldAtItsLowest", "LastSeenPicture=-2147483648", ""},
    {"HighestCount", "SoldCount={\"cat\":2147483647,\"total_sold_count\":2147483647}", ""},
    {"CountTooHigh", "SoldCount={\"cat\":2147483648}", "field SoldCount[\"cat\"]"},
};

class RecordJsonExtreme : public ::testing::TestWithParam<ExtremeValue> {};

TEST_P(RecordJsonExtreme, ImportWritesWhatTheGameCanHoldAndNamesTheRest) {
    auto json = RecordJson::FromFile(UserProgressCodec::Encode(Sample()));
    const std::string change = GetParam().change;
    // Splits at the first '=': "Money=-0.01" gives the field Money and the JSON text -0.01.
    const size_t eq = change.find('=');
    const std::string field = change.substr(0, eq);
    json[field] = nlohmann::ordered_json::parse(change.substr(eq + 1));
    const std::string refusal = GetParam().refusal;
    try {
        const auto bytes = RecordJson::ToFile(json);
        EXPECT_TRUE(refusal.empty()) << "accepted";
        // What was written reads back as the same JSON.
        EXPECT_EQ(RecordJson::FromFile(bytes)[field], json[field]);
    } catch (const RecordJsonError& e) {
        // Reaching this with an empty refusal means that a value the game can hold was turned
        // away; the message then says why.
        EXPECT_FALSE(refusal.empty()) << e.what();
        EXPECT_NE(std::string(e.what()).find(refusal), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Values, RecordJsonExtreme, ::testing::ValuesIn(kExtremeValues),
                         [](const auto& c) { return std::string(c.param.name); });

struct BadJson {
    const char* name;
    // An entry without '=' removes the field instead, as "Money" does in the Missing row.
    const char* change;  // replaces the sample's value of a field: "Field=json"
    const char* message;
};
void PrintTo(const BadJson& c, std::ostream* os) {
    *os << c.name;
}

// The fragments run up to the part that matters, so a row checks the path to the fault, down to
// the key in SoldCount["cat"], without fixing the rest of the wording.
const BadJson kBadJson[] = {
    {"WrongType", "PenLevel=\"4\"", "field PenLevel: expected an integer"},
    {"Fraction", "PenLevel=4.5", "field PenLevel: expected an integer"},
    {"TooBig", "SellLevel=2147483648", "field SellLevel: expected an integer from 0"},
    {"TooSmall", "SellLevel=-2147483649", "field SellLevel"},
    {"Missing", "Money", "field Money: missing"},
    {"MoneyText", "Money=\"lots\"", "field Money: expected a number"},
    {"BadTime", "LastClosedTime={\"iso\":\"2025-02-30T00:00:00.0000000\",\"kind\":\"Local\"}",
     "field LastClosedTime.iso"},
    {"BadKind", "LastClosedTime={\"iso\":\"2025-01-01T00:00:00.0000000\",\"kind\":\"Mars\"}",
     "field LastClosedTime.kind"},
    {"ZWithoutUtc", "LastClosedTime={\"iso\":\"2025-01-01T00:00:00.0000000Z\",\"kind\":\"Local\"}",
     "ends in Z exactly when"},
    {"SoldCountValue", "SoldCount={\"cat\":true}", "field SoldCount[\"cat\"]: expected an integer"},
    {"SoldCountList", "SoldCount=[1]", "field SoldCount: expected an object"},
    {"PicStartedValue", "PicStarted={\"cat\":1}",
     "field PicStarted[\"cat\"]: expected true or false"},
};

class RecordJsonFault : public ::testing::TestWithParam<BadJson> {};

TEST_P(RecordJsonFault, NamesTheField) {
    auto json = RecordJson::FromFile(UserProgressCodec::Encode(Sample()));
    const std::string change = GetParam().change;
    const size_t eq = change.find('=');
    if (eq == std::string::npos)
        json.erase(change);
    else
        json[change.substr(0, eq)] = nlohmann::ordered_json::parse(change.substr(eq + 1));
    try {
        RecordJson::ToFile(json);
        // FAIL records the failure and returns from the test; it is reached only if ToFile
        // accepted the JSON.
        FAIL() << "accepted";
    } catch (const RecordJsonError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Fields, RecordJsonFault, ::testing::ValuesIn(kBadJson),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(RecordJson, KeysInMessagesCannotBreakTheLine) {
    try {
        // In the raw string \n is a JSON escape, so the parsed key holds a real line break. The
        // message must show it as the four characters \x0a to stay on one line.
        RecordJson::ToFile(RecordJson::Parse(R"({"LongValues": {"a\nb": "x"}})"));
        FAIL() << "accepted";
    } catch (const RecordJsonError& e) {
        EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("a\\x0ab"), std::string::npos) << e.what();
    }
}

TEST(RecordJson, StrictParsing) {
    // The JSON library by itself keeps one of two equal keys without a word, so refusing them
    // takes a check of its own, in nested objects too.
    EXPECT_THROW(RecordJson::Parse("{\"a\": 1, \"a\": 2}"), RecordJsonError);
    EXPECT_THROW(RecordJson::Parse("{\"LongValues\": {\"x\": 1, \"x\": 2}}"), RecordJsonError);
    EXPECT_THROW(RecordJson::Parse("{"), RecordJsonError);
    EXPECT_THROW(RecordJson::ToFile(RecordJson::Parse("[]")), RecordJsonError);
    EXPECT_THROW(RecordJson::ToFile(RecordJson::Parse("{\"LongValues\": {}, \"x\": 1}")),
                 RecordJsonError);
    // 1e3 equals 1000 but is written as a floating-point number, and that is enough to refuse it.
    // The next value is 2^63, one past the largest int64.
    EXPECT_THROW(RecordJson::ToFile(RecordJson::Parse("{\"LongValues\": {\"x\": 1e3}}")),
                 RecordJsonError);
    EXPECT_THROW(
        RecordJson::ToFile(RecordJson::Parse("{\"LongValues\": {\"x\": 9223372036854775808}}")),
        RecordJsonError);
}

}  // namespace
}  // namespace facet
