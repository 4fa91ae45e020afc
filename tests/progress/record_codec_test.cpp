// Only the two record shapes are accepted; anything else names what it found.

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "progress/analytics_progress_codec.h"
#include "progress/nrbf/nrbf_error.h"
#include "progress/nrbf/nrbf_out_object.h"
#include "progress/nrbf/nrbf_writer.h"
#include "progress/record_codec.h"
#include "progress/user_progress_codec.h"

namespace facet {
namespace {

using namespace nrbf;

// A game-library class with the given Int32 members.
std::vector<uint8_t> ClassFile(const std::string& name, std::vector<std::string> members) {
    // Each member is an Int32 holding 1. An empty list gives a class with no members at all, which
    // the missing-member test uses for AnalyticsProgress.
    OutObject root;
    root.className = name;
    root.library = kGameLibrary;
    for (auto& m : members)
        root.members.push_back(
            {m, PrimitiveMember(PrimitiveType::Int32), OutValue::Of(Int32Value(1))});
    return Writer::Write(root);
}

// "no error" contains none of the messages searched for, so a file that is wrongly accepted fails
// the test.
std::string DecodeError(const std::vector<uint8_t>& bytes) {
    try {
        UserProgressCodec::Decode(bytes);
    } catch (const NrbfError& e) {
        return e.what();
    }
    return "no error";
}

TEST(RecordShape, AnotherClassIsRejectedByName) {
    EXPECT_NE(DecodeError(ClassFile("Settings", {"Volume"}))
                  .find("holds a 'Settings', not a 'UserProgress'"),
              std::string::npos);
    // The reverse mix-up: a well-formed UserProgress file is refused by the analytics codec.
    EXPECT_THROW(AnalyticsProgressCodec::Decode(UserProgressCodec::Encode(UserProgress())),
                 NrbfError);
}

// A version of the record class without one of the fields writes the file without that member;
// the runtime reads it with the field at its default, and so do we, saying which was missing.
TEST(RecordShape, EachMissingMemberReadsAsItsDefault) {
    // Every field is set away from its default, since otherwise a dropped member could not be told
    // from one that was read.
    UserProgress full;
    full.PenLevel = 1;
    full.SpeedLevel = 2;
    full.WidthLevel = 3;
    full.RewardLevel = 4;
    full.SellLevel = 5;
    full.CurrentLevel = 6;
    full.CurrentLevelValue = 7;
    full.LastSeenPicture = 8;
    full.Money = 9.5;
    full.LastClosedTime = {638'700'000'000'000'000, DateTime::Kind::Utc};
    full.setIntForKey("cat", 2);
    full.PicStarted->Set("cat", true);
    // Entry i must be the default for member i of ToObject, so a new field needs its entry at the
    // same position. The last two differ: a missing SoldCount reads as empty, a missing PicStarted
    // as null.
    const std::vector<std::function<void(UserProgress&)>> defaulted = {
        [](UserProgress& r) { r.PenLevel = 0; },
        [](UserProgress& r) { r.SpeedLevel = 0; },
        [](UserProgress& r) { r.WidthLevel = 0; },
        [](UserProgress& r) { r.RewardLevel = 0; },
        [](UserProgress& r) { r.SellLevel = 0; },
        [](UserProgress& r) { r.CurrentLevel = 0; },
        [](UserProgress& r) { r.CurrentLevelValue = 0; },
        [](UserProgress& r) { r.LastSeenPicture = 0; },
        [](UserProgress& r) { r.Money = 0; },
        [](UserProgress& r) { r.LastClosedTime = DateTime::MinValue(); },
        [](UserProgress& r) { r.SoldCount = {}; },
        [](UserProgress& r) { r.PicStarted.reset(); },
    };
    const OutObject shape = UserProgressCodec::ToObject(full);
    // This catches a field added to the record but not to the list; a wrong order shows up as
    // unequal records in the loop.
    ASSERT_EQ(shape.members.size(), defaulted.size());
    for (size_t i = 0; i < shape.members.size(); ++i) {
        // Each pass starts from the full shape, so exactly one member is missing. At i = 7,
        // LastSeenPicture is expected as 0 instead of 8 while the rest stay as set.
        OutObject without = shape;
        // The name is copied before the erase, because afterwards position i holds the next member
        // or none.
        const std::string name = without.members[i].name;
        without.members.erase(without.members.begin() + static_cast<std::ptrdiff_t>(i));
        const DecodedUserProgress d = UserProgressCodec::Decode(Writer::Write(without));
        UserProgress expected = full;
        defaulted[i](expected);
        EXPECT_EQ(d.record, expected) << name;
        // Stops the test if there is no note, as the next line reads the first one.
        ASSERT_EQ(d.notes.size(), 1u) << name;
        EXPECT_EQ(d.notes[0], "member " + name + " is missing; read as its default");
    }
    const auto analytics = AnalyticsProgressCodec::Decode(ClassFile("AnalyticsProgress", {}));
    EXPECT_TRUE(analytics.record.LongValues.empty());
    EXPECT_EQ(analytics.notes,
              std::vector<std::string>{"member LongValues is missing; read as empty"});
}

// Money that the game cannot hold starts again from nothing, and the log says so.
TEST(RecordShape, MoneyThatIsNotAnAmountReadsAsZero) {
    // The -0.5 row shows that any negative amount is refused, not just values that are not finite.
    // The notes print the number as it was found, up to the 17 digits of the largest double.
    const std::pair<double, const char*> cases[] = {
        {std::numeric_limits<double>::quiet_NaN(), "Money was nan; read as 0"},
        {std::numeric_limits<double>::infinity(), "Money was inf; read as 0"},
        {-std::numeric_limits<double>::infinity(), "Money was -inf; read as 0"},
        {-0.5, "Money was -0.5; read as 0"},
        {-std::numeric_limits<double>::max(), "Money was -1.7976931348623157e+308; read as 0"},
    };
    for (const auto& [money, note] : cases) {
        UserProgress r;
        r.Money = money;
        const DecodedUserProgress d = UserProgressCodec::Decode(UserProgressCodec::Encode(r));
        EXPECT_EQ(d.record.Money, 0.0) << note;
        EXPECT_EQ(d.notes, std::vector<std::string>{note});
    }
    // The accepted range runs from zero to the largest double, and 5e-324 is the smallest value
    // above zero. Negative zero is not less than zero, so it passes without a note.
    for (const double money : {0.0, -0.0, 5e-324, std::numeric_limits<double>::max()}) {
        UserProgress r;
        r.Money = money;
        const DecodedUserProgress d = UserProgressCodec::Decode(UserProgressCodec::Encode(r));
        EXPECT_EQ(d.record.Money, money);
        EXPECT_TRUE(d.notes.empty());
    }
}

TEST(RecordShape, AMemberOfTheWrongTypeIsNamed) {
    OutObject root;
    root.className = "UserProgress";
    root.library = kGameLibrary;
    // The other members are missing, which is no error in itself, so the wrong type is what gets
    // reported. The value 1.5 must not be quietly converted.
    root.members.push_back(
        {"PenLevel", PrimitiveMember(PrimitiveType::Double), OutValue::Of(DoubleValue(1.5))});
    EXPECT_NE(DecodeError(Writer::Write(root)).find("PenLevel is Double, not Int32"),
              std::string::npos);
}

TEST(RecordShape, ADictionaryOfTheWrongValueTypeIsNamed) {
    // SoldCount's dictionary renamed to one of 64-bit values.
    UserProgress r;
    r.PicStarted->Set("a", true);
    // Only the type name inside the brackets changes. It is found wherever it occurs, while the
    // Boolean dictionary of PicStarted has another name and stays as it was.
    auto bytes = UserProgressCodec::Encode(r);
    const std::string intName = "[System.Int32, ";
    const std::string longName = "[System.Int64, ";
    // Same length, so the stream stays well-formed.
    for (auto it = bytes.begin();
         (it = std::search(it, bytes.end(), intName.begin(), intName.end())) != bytes.end();)
        it = std::copy(longName.begin(), longName.end(), it);
    EXPECT_NE(
        DecodeError(bytes).find("SoldCount: expected a dictionary from string to System.Int32"),
        std::string::npos)
        << DecodeError(bytes);
}

TEST(RecordShape, LastClosedTimeKindAndTicksComeBackExactly) {
    for (const auto kind :
         {DateTime::Kind::Unspecified, DateTime::Kind::Utc, DateTime::Kind::Local}) {
        UserProgress r;
        // In the runtime's binary form the kind shares one 64-bit value with the ticks. The
        // largest tick count is therefore the hardest case for keeping the two apart.
        r.LastClosedTime = {DateTime::kMaxTicks, kind};
        EXPECT_EQ(
            UserProgressCodec::Decode(UserProgressCodec::Encode(r)).record.LastClosedTime.kind,
            kind);
        EXPECT_EQ(
            UserProgressCodec::Decode(UserProgressCodec::Encode(r)).record.LastClosedTime.ticks,
            DateTime::kMaxTicks);
    }
}

TEST(RecordShape, VersionAndBucketsSurviveARoundTrip) {
    UserProgress r;
    // Twenty sets over five keys make 5 inserts and 15 overwrites. The fourth key outgrows 3
    // buckets and takes the dictionary to 7, and clearing keeps that size. One entry in 7 buckets
    // is thus something only the stored count can explain: a new dictionary would have 3.
    for (int i = 0; i < 20; ++i)
        r.setIntForKey("k" + std::to_string(i % 5), i);  // overwrites count as changes
    r.clear();
    r.setIntForKey("after", 1);
    const UserProgress back = UserProgressCodec::Decode(UserProgressCodec::Encode(r)).record;
    EXPECT_EQ(back.SoldCount.modifications(), r.SoldCount.modifications());
    EXPECT_EQ(back.SoldCount.buckets(), 7);
    EXPECT_EQ(UserProgressCodec::Encode(back), UserProgressCodec::Encode(r));
}

TEST(RuntimeBuckets, GrowThroughTheRuntimePrimes) {
    OrderedDictionary<int> d;
    std::vector<int32_t> seen;
    for (int i = 0; i < 1000; ++i) {
        d.Set(std::to_string(i), i);
        // A count is noted when it differs from the last one, so the list holds each size once, in
        // order. The empty check must come first, as back() needs an element.
        if (seen.empty() || seen.back() != d.buckets())
            seen.push_back(d.buckets());
    }
    // A full table grows to a prime above twice its size: 3 gives 7, 7 gives 17, and 919 gives
    // 1931, which is enough for the thousand keys.
    EXPECT_EQ(seen, (std::vector<int32_t>{3, 7, 17, 37, 89, 197, 431, 919, 1931}));
}

}  // namespace
}  // namespace facet
