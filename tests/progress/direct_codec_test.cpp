// The direct writer and reader of the two records against the general object-graph ones: the
// same bytes for every record, the same record from every file, and files in any other layout
// still read (by the general reader).

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>

#include "progress/analytics_progress_codec.h"
#include "progress/direct_record_codec.h"
#include "progress/nrbf/nrbf_error.h"
#include "progress/nrbf/nrbf_writer.h"
#include "progress/record_file.h"
#include "progress/user_progress_codec.h"

namespace facet {
namespace {

// Holds a function instead of a finished record, so the record is built when the test runs,
// through the same calls a game would make.
struct ProgressShape {
    const char* name;
    std::function<UserProgress()> make;
};
// GoogleTest finds this overload by argument type and uses it to show the parameter by name;
// otherwise it would print the struct's raw bytes.
void PrintTo(const ProgressShape& c, std::ostream* os) {
    *os << c.name;
}

const ProgressShape kShapes[] = {
    {"New", [] { return UserProgress(); }},
    {"NullPicStarted",
     [] {
         UserProgress r;
         // An absent dictionary is a different state from an empty one, and the difference must
         // survive the file.
         r.PicStarted.reset();
         r.setIntForKey("cat", 1);
         return r;
     }},
    {"FieldsAtTheirLimits",
     [] {
         UserProgress r;
         r.PenLevel = std::numeric_limits<int32_t>::max();
         r.LastSeenPicture = std::numeric_limits<int32_t>::min();
         r.Money = std::numeric_limits<double>::max();
         r.LastClosedTime = {DateTime::kMaxTicks, DateTime::Kind::Local};
         r.setIntForKey("total_sold_count", std::numeric_limits<int32_t>::min());
         return r;
     }},
    {"ClearedWithBucketsLeft",
     [] {
         UserProgress r;
         r.setIntForKey("a", 1);
         r.setIntForKey("a", 2);
         r.clear();
         return r;
     }},
    {"StartedFlagsSharingSoldKeys",
     [] {
         // "cat" and "owl" are in both dictionaries but in opposite order, and "fox" is only in
         // the second. A writer that matched keys by position, or took every started key to be a
         // sold one, would fail here.
         UserProgress r;
         r.setIntForKey("cat", 1);
         r.setIntForKey("owl", 2);
         r.PicStarted->Set("owl", true);
         r.PicStarted->Set("fox", false);
         r.PicStarted->Set("cat", true);
         return r;
     }},
    {"StartedFlagsWithoutSoldCounts",
     [] {
         UserProgress r;
         r.PicStarted->Set("owl", true);
         return r;
     }},
    {"LongAndUnicodeKeys",
     [] {
         UserProgress r;
         // The format stores string lengths seven bits at a time, so any length above 127 needs a
         // second byte: 300 is written as AC 02. The next key is one character but three bytes in
         // UTF-8, and the last has length 0.
         r.setIntForKey(std::string(300, 'k'), 3);
         r.setIntForKey("猫", 4);
         r.setIntForKey("", 5);
         return r;
     }},
    {"ThousandKeys",
     [] {
         UserProgress r;
         for (int i = 0; i < 1000; ++i)
             r.setIntForKey("picture_" + std::to_string(i), i * 7);
         r.PicStarted->Set("started_3", true);
         return r;
     }},
};

class DirectCodec : public ::testing::TestWithParam<ProgressShape> {};

// The general writer's output is the reference. The record then goes back through the direct
// reader, the graph reader and the Decode entry point, and all must agree on both the record and
// the notes.
TEST_P(DirectCodec, WritesTheGeneralWritersBytesAndReadsThemBack) {
    const UserProgress record = GetParam().make();
    const auto direct = DirectRecordCodec::Encode(record);
    EXPECT_EQ(direct, nrbf::Writer::Write(UserProgressCodec::ToObject(record)));
    const auto read = DirectRecordCodec::DecodeProgress(direct);
    // Must stop the test here, because the lines below dereference the optional.
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, record);
    // The modification counter and the bucket count must come back too, as the file's bytes depend
    // on them and not just on the entries.
    EXPECT_EQ(read->SoldCount.modifications(), record.SoldCount.modifications());
    EXPECT_EQ(read->SoldCount.buckets(), record.SoldCount.buckets());
    const DecodedUserProgress general = UserProgressCodec::DecodeThroughGraph(direct);
    const DecodedUserProgress either = UserProgressCodec::Decode(direct);
    EXPECT_EQ(either.record, general.record);
    EXPECT_EQ(either.notes, general.notes);
    // Loading a record and saving it again must leave the file unchanged byte for byte.
    EXPECT_EQ(UserProgressCodec::Encode(either.record), direct);
}

// The shape names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Records, DirectCodec, ::testing::ValuesIn(kShapes),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(DirectCodecAnalytics, WritesTheGeneralWritersBytesAndReadsThemBack) {
    // The first record stays as constructed, the second takes the limits of a 64-bit value, and
    // the third gets 300 extra keys to make the dictionary grow.
    std::vector<AnalyticsProgress> records(3);
    records[1].PensUseNumber(std::numeric_limits<int64_t>::min());
    records[1].ShopButtonUseNumber(std::numeric_limits<int64_t>::max());
    for (int i = 0; i < 300; ++i)
        records[2].setLongForKey("k" + std::to_string(i), i);
    for (const AnalyticsProgress& a : records) {
        const auto bytes = DirectRecordCodec::Encode(a);
        EXPECT_EQ(bytes, AnalyticsProgressCodec::EncodeThroughGraph(a));
        const auto read = DirectRecordCodec::DecodeAnalytics(bytes);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, a);
        EXPECT_EQ(AnalyticsProgressCodec::DecodeThroughGraph(bytes).record, a);
    }
}

// Every stored file (the fuzzing seeds hold the runtime's own files and odd layouts) reads the
// same either way, or fails the same way.
TEST(DirectCodecFiles, EveryStoredFileReadsTheSameAsThroughTheGraph) {
    int files = 0;
    for (const auto& e :
         std::filesystem::directory_iterator(FACET_SOURCE_DIR "/fuzz/corpus/nrbf")) {
        const auto bytes = RecordFile::ReadAll(e.path());
        ++files;
        // Each way of reading is reduced to one text, either the notes followed by the size of the
        // re-encoded record, or the error message. A single comparison at the end then covers both
        // outcomes.
        std::string general;
        std::string either;
        try {
            general = ::testing::PrintToString(UserProgressCodec::DecodeThroughGraph(bytes).notes);
            general += std::to_string(
                UserProgressCodec::Encode(UserProgressCodec::DecodeThroughGraph(bytes).record)
                    .size());
        } catch (const nrbf::NrbfError& err) {
            // Assigned, not appended, so notes stored before the exception do not stay in front of
            // the message.
            general = std::string("error ") + err.what();
        }
        try {
            const auto d = UserProgressCodec::Decode(bytes);
            either = ::testing::PrintToString(d.notes);
            either += std::to_string(UserProgressCodec::Encode(d.record).size());
            EXPECT_EQ(d.record, UserProgressCodec::DecodeThroughGraph(bytes).record) << e.path();
        } catch (const nrbf::NrbfError& err) {
            either = std::string("error ") + err.what();
        }
        EXPECT_EQ(either, general) << e.path();
    }
    // Without this, an empty corpus directory would let the loop pass having compared nothing.
    EXPECT_GT(files, 3);
}

// Any change to the usual layout sends the file to the general reader, which still reads it.
TEST(DirectCodecFiles, AnyOtherLayoutIsLeftToTheGeneralReader) {
    UserProgress r;
    r.setIntForKey("cat", 2);
    auto bytes = DirectRecordCodec::Encode(r);
    bytes.push_back(0x42);  // a byte after the end
    EXPECT_FALSE(DirectRecordCodec::DecodeProgress(bytes).has_value());
    const auto d = UserProgressCodec::Decode(bytes);
    EXPECT_EQ(d.record, r);
    EXPECT_EQ(d.notes,
              std::vector<std::string>{"1 bytes after the end of the record were ignored"});
    // The list still has the extra byte, so a record of n bytes makes it n + 1 long and the
    // condition keeps cut below n. The whole record, which would decode, is therefore never tried.
    // The first cut is 0, an empty input.
    for (size_t cut = 0; cut + 1 < bytes.size(); cut += 7) {
        const std::span<const uint8_t> part(bytes.data(), cut);
        EXPECT_FALSE(DirectRecordCodec::DecodeProgress(part).has_value()) << cut;
    }
}

}  // namespace
}  // namespace facet
