// Only the two record shapes are accepted; anything else names what it found.

#include <gtest/gtest.h>

#include "progress/analytics_progress_codec.h"
#include "progress/nrbf_error.h"
#include "progress/nrbf_out_object.h"
#include "progress/nrbf_writer.h"
#include "progress/record_codec.h"
#include "progress/user_progress_codec.h"

namespace facet {
namespace {

using namespace nrbf;

// A game-library class with the given Int32 members.
std::vector<uint8_t> ClassFile(const std::string& name, std::vector<std::string> members) {
    OutObject root;
    root.className = name;
    root.library = kGameLibrary;
    for (auto& m : members)
        root.members.push_back(
            {m, PrimitiveMember(PrimitiveType::Int32), OutValue::Of(Int32Value(1))});
    return Writer::Write(root);
}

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
    EXPECT_THROW(AnalyticsProgressCodec::Decode(UserProgressCodec::Encode(UserProgress())),
                 NrbfError);
}

TEST(RecordShape, AMissingMemberIsNamed) {
    EXPECT_NE(
        DecodeError(ClassFile("UserProgress", {"PenLevel"})).find("member SpeedLevel is missing"),
        std::string::npos);
}

TEST(RecordShape, AMemberOfTheWrongTypeIsNamed) {
    OutObject root;
    root.className = "UserProgress";
    root.library = kGameLibrary;
    root.members.push_back(
        {"PenLevel", PrimitiveMember(PrimitiveType::Double), OutValue::Of(DoubleValue(1.5))});
    EXPECT_NE(DecodeError(Writer::Write(root)).find("PenLevel is Double, not Int32"),
              std::string::npos);
}

TEST(RecordShape, ADictionaryOfTheWrongValueTypeIsNamed) {
    // SoldCount's dictionary renamed to one of 64-bit values.
    UserProgress r;
    r.PicStarted->Set("a", true);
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
        if (seen.empty() || seen.back() != d.buckets())
            seen.push_back(d.buckets());
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{3, 7, 17, 37, 89, 197, 431, 919, 1931}));
}

}  // namespace
}  // namespace facet
