// Both directions against the runtime's own binary formatter: what it writes we read field for
// field, what we write it reads with the same values, and for the same record the bytes match.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/device/folders.h"
#include "mono_peer.h"
#include "progress/analytics_progress_codec.h"
#include "progress/direct_record_codec.h"
#include "progress/nrbf/nrbf_writer.h"
#include "progress/record_file.h"
#include "progress/user_progress_codec.h"
#include "support/temp_dir.h"

namespace facet {
namespace {

using test::MonoPeer;

std::vector<uint8_t> Bytes(const std::filesystem::path& p) {
    return RecordFile::ReadAll(p);
}

// The name becomes the test's suffix, and `make` builds a fresh record for each test, so no test
// sees another's changes.
struct ProgressCase {
    const char* name;
    std::function<UserProgress()> make;
};
void PrintTo(const ProgressCase& c, std::ostream* os) {
    *os << c.name;
}

// The level fields hold different values, so two swapped fields would show. SellLevel and
// CurrentLevelValue sit at the two ends of Int32; the lower end is written as a subtraction
// because 2147483648 does not fit an int literal.
UserProgress Full() {
    UserProgress r;
    r.PenLevel = 12;
    r.SpeedLevel = 7;
    r.WidthLevel = 3;
    r.RewardLevel = 40;
    r.SellLevel = 2147483647;
    r.CurrentLevel = -1;
    r.CurrentLevelValue = -2147483647 - 1;
    r.LastSeenPicture = 308;
    r.Money = 123456789.123456789;
    // The tick count does not end in zeros, so any rounding to a coarser unit would be noticed.
    r.LastClosedTime = {638'700'000'001'234'567, DateTime::Kind::Utc};
    r.incrementSoldCount("cat");
    r.incrementSoldCount("owl");
    r.TotalSoldModelsCount(2);
    r.CrystalsCount(55);
    r.SoundOff(true);
    r.setBoolForKey("pen_brush_unlocked", true);
    r.setIntForKey("pigment_gold_pieces", 4);
    r.PicStarted->Set("cat", true);
    // A key holding false is an entry of its own and must not come back as a missing key.
    r.PicStarted->Set("fox", false);
    return r;
}

UserProgress NonAscii() {
    UserProgress r;
    // The keys mix characters of two, three and four UTF-8 bytes (é, 猫, 🎨), so byte lengths and
    // character counts differ. The peer's text form stays plain because it carries keys as hex.
    r.setIntForKey("猫咪", 3);
    r.setIntForKey("café-crème", 1);
    r.setIntForKey("🎨 palette", -5);
    r.PicStarted->Set("猫咪", true);  // the same string in both dictionaries: one object
    r.LastClosedTime = {630'000'000'000'000'000, DateTime::Kind::Local};
    return r;
}

UserProgress ThousandKeys() {
    UserProgress r;
    // A thousand inserts take the dictionary through many growths, and the bucket count it ends
    // with is stored in the file.
    for (int i = 0; i < 1000; ++i)
        r.setIntForKey("picture_" + std::to_string(i), i * 7);
    r.Money = 1e300;
    return r;
}

UserProgress NullPicStarted() {
    UserProgress r = Full();
    // A null dictionary and an empty one are different things in the file, so this case differs
    // from one whose PicStarted has no entries.
    r.PicStarted.reset();
    return r;
}

UserProgress OnlyPicStarted() {
    UserProgress r;
    r.PicStarted->Set("a", true);
    return r;
}

UserProgress SoldCountOnlyPicStartedEmpty() {
    UserProgress r;
    r.setIntForKey("a", 1);
    return r;
}

// Keys met a second time are references to the first string, in any position.
UserProgress SharedKeys() {
    // SoldCount is written before PicStarted, so a, b and c are defined there. In PicStarted, b
    // and a are then references at positions 1 and 3, with the new strings x, y and z around them.
    UserProgress r;
    for (const char* k : {"a", "b", "c"})
        r.setIntForKey(k, 1);
    for (const char* k : {"x", "b", "y", "a", "z"})
        r.PicStarted->Set(k, true);
    return r;
}

// Each row runs through all four ProgressPeer tests, so one new row adds four tests.
const ProgressCase kProgressCases[] = {
    {"Empty", [] { return UserProgress(); }},
    {"Full", Full},
    {"NonAsciiKeys", NonAscii},
    {"ThousandKeys", ThousandKeys},
    {"NullPicStarted", NullPicStarted},
    {"OnlyPicStarted", OnlyPicStarted},
    {"SoldCountOnly", SoldCountOnlyPicStartedEmpty},
    {"SharedKeysInTheMiddle", SharedKeys},
};

class ProgressPeer : public ::testing::TestWithParam<ProgressCase> {
  protected:
    void SetUp() override {
        // A skip raised in SetUp also keeps the test body from running, so the tests below can
        // take the peer for granted.
        if (const std::string why = MonoPeer::MissingReason(); !why.empty())
            GTEST_SKIP() << "peer tests need mono: " << why;
    }
    test::TempDir dir_;
};

TEST_P(ProgressPeer, WhatTheRuntimeWritesWeReadFieldForField) {
    const UserProgress expected = GetParam().make();
    const auto file = dir_ / "progress5.gd";
    // No value means that the peer reported no error. The assertion stops the test here, as there
    // would be no useful file to read.
    ASSERT_EQ(MonoPeer::Write(MonoPeer::Describe(expected), file), std::nullopt);
    const DecodedUserProgress read = UserProgressCodec::Decode(Bytes(file));
    EXPECT_FALSE(read.soldCountWasNull);
    // The descriptions are compared first because they show a mismatch as readable text; the next
    // line then compares the records themselves.
    EXPECT_EQ(MonoPeer::Describe(read.record), MonoPeer::Describe(expected));
    EXPECT_EQ(read.record, expected);
    // The change count and bucket count do not show in the entries, yet both are stored in the
    // file. If reading lost them, writing the record again would give different bytes.
    EXPECT_EQ(read.record.SoldCount.modifications(), expected.SoldCount.modifications());
    EXPECT_EQ(read.record.SoldCount.buckets(), expected.SoldCount.buckets());
}

TEST_P(ProgressPeer, WhatWeWriteTheRuntimeReadsWithTheSameValues) {
    const UserProgress record = GetParam().make();
    const auto file = dir_ / "progress5.gd";
    RecordFile::WriteDurably(file, UserProgressCodec::Encode(record));
    // If the peer cannot read our file, its answer starts with "error: ", so the comparison fails
    // and shows the reason.
    EXPECT_EQ(MonoPeer::Read(file), MonoPeer::Describe(record));
}

TEST_P(ProgressPeer, OurBytesAreTheRuntimeBytes) {
    const UserProgress record = GetParam().make();
    const auto file = dir_ / "progress5.gd";
    ASSERT_EQ(MonoPeer::Write(MonoPeer::Describe(record), file), std::nullopt);
    // This asks for more than equal values: the order of records, the object ids and the
    // references to shared strings must agree too.
    EXPECT_EQ(UserProgressCodec::Encode(record), Bytes(file));
}

// The runtime's file is in the layout the direct reader takes, and reads the same as through
// the general reader's object graph.
TEST_P(ProgressPeer, TheRuntimesFileIsReadDirectlyAsThroughTheGraph) {
    const UserProgress record = GetParam().make();
    const auto file = dir_ / "progress5.gd";
    ASSERT_EQ(MonoPeer::Write(MonoPeer::Describe(record), file), std::nullopt);
    const auto bytes = Bytes(file);
    const auto direct = DirectRecordCodec::DecodeProgress(bytes);
    // This must be an assertion that stops the test, because the lines below dereference the
    // result.
    ASSERT_TRUE(direct.has_value());
    EXPECT_EQ(*direct, UserProgressCodec::DecodeThroughGraph(bytes).record);
    // The counts are compared with the original record, not with the graph reader's result, so a
    // mistake shared by both readers would still show.
    EXPECT_EQ(direct->SoldCount.modifications(), record.SoldCount.modifications());
    EXPECT_EQ(direct->SoldCount.buckets(), record.SoldCount.buckets());
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgressPeer, ::testing::ValuesIn(kProgressCases),
                         [](const auto& c) { return std::string(c.param.name); });

// Overwrites and clears are remembered by the file (Version, HashSize): the peer replays the
// same history line by line and must write the bytes we write.
class PeerHistory : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const std::string why = MonoPeer::MissingReason(); !why.empty())
            GTEST_SKIP() << "peer tests need mono: " << why;
    }
    test::TempDir dir_;
};

TEST_F(PeerHistory, OverwritesAndClearsGiveTheRuntimeBytes) {
    UserProgress r;
    r.setIntForKey("a", 1);
    r.setIntForKey("b", 2);
    r.setIntForKey("a", 3);
    r.clear();
    for (int i = 0; i < 5; ++i)
        r.setIntForKey("k" + std::to_string(i), i);
    r.PicStarted->Set("k1", true);
    r.PicStarted->Set("k1", false);
    // Keys are hex: 61 is "a" and 6b30 is "k0". The number after a dictionary's name counts the
    // lines that follow, not the entries left at the end: SoldCount has three sets, one clear and
    // five sets, so 9, though five keys remain. The lines must stay in step with the calls above,
    // overwrites included.
    const std::string history =
        "progress\nPenLevel 0\ndict SoldCount 9\n61 1\n62 2\n61 3\nclear 0\n"
        "6b30 0\n6b31 1\n6b32 2\n6b33 3\n6b34 4\ndict PicStarted 2\n6b31 1\n6b31 0\n";
    const auto file = dir_ / "progress5.gd";
    ASSERT_EQ(MonoPeer::Write(history, file), std::nullopt);
    EXPECT_EQ(UserProgressCodec::Encode(r), Bytes(file));
    // Decoding has to restore the change and bucket counts as well as the entries, or encoding the
    // result again would not give the file's bytes.
    const UserProgress back = UserProgressCodec::Decode(Bytes(file)).record;
    EXPECT_EQ(back, r);
    EXPECT_EQ(UserProgressCodec::Encode(back), Bytes(file));
}

TEST_F(PeerHistory, AClearedDictionaryBeforeAnotherGivesTheRuntimeBytes) {
    UserProgress r;
    r.setIntForKey("a", 1);
    r.clear();
    r.PicStarted->Set("b", true);
    const auto file = dir_ / "progress5.gd";
    // The count of 2 covers the set and the clear. SoldCount ends with no entries but with a
    // history, so it is not the same as a dictionary that was never used.
    ASSERT_EQ(MonoPeer::Write("progress\ndict SoldCount 2\n61 1\nclear 0\n"
                              "dict PicStarted 1\n62 1\n",
                              file),
              std::nullopt);
    EXPECT_EQ(UserProgressCodec::Encode(r), Bytes(file));
}

TEST_F(PeerHistory, ANullSoldCountFromTheRuntimeReadsAsEmpty) {
    const auto file = dir_ / "progress5.gd";
    ASSERT_EQ(
        MonoPeer::Write("progress\nPenLevel 4\ndict SoldCount null\ndict PicStarted 0\n", file),
        std::nullopt);
    const DecodedUserProgress read = UserProgressCodec::Decode(Bytes(file));
    // The record itself cannot tell a null from an empty dictionary, so the flag is what reports
    // it.
    EXPECT_TRUE(read.soldCountWasNull);
    EXPECT_TRUE(read.record.SoldCount.empty());
    EXPECT_EQ(read.record.PenLevel, 4);
    // Written back, the runtime reads an empty dictionary where the null was.
    RecordFile::WriteDurably(dir_ / "back.gd", UserProgressCodec::Encode(read.record));
    // The newline in the searched text ends the number, so a longer count starting with 0 could
    // not match.
    EXPECT_NE(MonoPeer::Read(dir_ / "back.gd").find("dict SoldCount 0\n"), std::string::npos);
}

// A save written by the runtime from an earlier version of the record class, one without
// LastSeenPicture: the runtime reads it with that field at 0, and the player keeps the rest.
TEST_F(PeerHistory, AnEarlierRecordClassWithoutAMemberReadsWithItsDefault) {
    const auto file = dir_ / "progress5.gd";
    // The quotes keep each path one shell argument even when it contains spaces.
    const std::string command = std::string("'") + FACET_MONO + "' '" + FACET_MONO_OLDER_WRITER +
                                "' '" + file.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const DecodedUserProgress read = UserProgressCodec::Decode(Bytes(file));
    // LastSeenPicture is deliberately not set: the default of a new record is what the reader must
    // supply.
    UserProgress expected;
    expected.PenLevel = 3;
    expected.SpeedLevel = 4;
    expected.WidthLevel = 5;
    expected.RewardLevel = 6;
    expected.SellLevel = 7;
    expected.CurrentLevel = 8;
    expected.CurrentLevelValue = 9;
    expected.Money = 1234.5;
    expected.LastClosedTime = {638'700'000'000'000'000, DateTime::Kind::Utc};
    expected.setIntForKey("cat", 2);
    expected.setIntForKey("total_sold_count", 2);
    EXPECT_EQ(read.record, expected);
    EXPECT_EQ(read.notes,
              std::vector<std::string>{"member LastSeenPicture is missing; read as its default"});
    // The game starts with that progress rather than setting the file aside.
    engine::Folders::OverridePersistentData(dir_.path());
    // The order matters. The folder is overridden first, and dropping the old instance then makes
    // the next Instance() call start from the file in that folder.
    UserProgress::ResetInstance();
    EXPECT_EQ(UserProgress::Instance(), expected);
    // The instance is dropped again before the override is lifted, so later tests in this process
    // do not inherit this record.
    UserProgress::ResetInstance();
    engine::Folders::OverridePersistentData(std::nullopt);
    // The save is still under its own name, which shows that it was not moved aside.
    EXPECT_TRUE(std::filesystem::exists(file));
}

struct AnalyticsCase {
    const char* name;
    std::function<AnalyticsProgress()> make;
};
void PrintTo(const AnalyticsCase& c, std::ostream* os) {
    *os << c.name;
}

const AnalyticsCase kAnalyticsCases[] = {
    {"Empty", [] { return AnalyticsProgress(); }},
    {"Full",
     [] {
         AnalyticsProgress a;
         a.FirstMoneyBoosterLevel(7);
         a.ShopButtonUseNumber(3);
         // This value and the one below lie near the two ends of Int64, far beyond what 32 bits or
         // the exact integers of a double can hold.
         a.PensUseNumber(-9'000'000'000'000'000'000);
         a.setLongForKey("计数", 9'000'000'000'000'000'000);
         return a;
     }},
    {"ThousandKeys",
     [] {
         AnalyticsProgress a;
         // The widening to 64 bits must come before the shift, since shifting an int by 40 is
         // undefined. From i = 1 on, the values exceed 32 bits: 1 << 40 is 1099511627776.
         for (int i = 0; i < 1000; ++i)
             a.setLongForKey("counter_" + std::to_string(i), int64_t{i} << 40);
         return a;
     }},
};

class AnalyticsPeer : public ::testing::TestWithParam<AnalyticsCase> {
  protected:
    void SetUp() override {
        if (const std::string why = MonoPeer::MissingReason(); !why.empty())
            GTEST_SKIP() << "peer tests need mono: " << why;
    }
    test::TempDir dir_;
};

// One test covers what ProgressPeer splits in four: the peer's file through Decode, then the
// direct reader against the graph reader, then our file through the peer, and last the bytes of
// both files.
TEST_P(AnalyticsPeer, BothDirectionsAndTheSameBytes) {
    const AnalyticsProgress record = GetParam().make();
    const auto theirs = dir_ / "theirs.gd";
    ASSERT_EQ(MonoPeer::Write(MonoPeer::Describe(record), theirs), std::nullopt);
    EXPECT_EQ(AnalyticsProgressCodec::Decode(Bytes(theirs)).record, record);
    const auto direct = DirectRecordCodec::DecodeAnalytics(Bytes(theirs));
    ASSERT_TRUE(direct.has_value());
    EXPECT_EQ(*direct, AnalyticsProgressCodec::DecodeThroughGraph(Bytes(theirs)).record);

    const auto ours = dir_ / "a_progress.gd";
    RecordFile::WriteDurably(ours, AnalyticsProgressCodec::Encode(record));
    EXPECT_EQ(MonoPeer::Read(ours), MonoPeer::Describe(record));
    EXPECT_EQ(Bytes(ours), Bytes(theirs));
}

INSTANTIATE_TEST_SUITE_P(Cases, AnalyticsPeer, ::testing::ValuesIn(kAnalyticsCases),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(AnalyticsPeerNull, ANullDictionaryFromTheRuntimeReadsAsEmpty) {
    // There is no fixture here, so the test makes the check itself.
    if (const std::string why = MonoPeer::MissingReason(); !why.empty())
        GTEST_SKIP() << "peer tests need mono: " << why;
    test::TempDir dir;
    ASSERT_EQ(MonoPeer::Write("analytics\ndict LongValues null\n", dir / "a.gd"), std::nullopt);
    const auto read = AnalyticsProgressCodec::Decode(Bytes(dir / "a.gd"));
    EXPECT_TRUE(read.longValuesWasNull);
    EXPECT_TRUE(read.record.LongValues.empty());
}

}  // namespace
}  // namespace facet

namespace facet {
namespace {

// Forms the runtime's reader accepts beside its writer's own; ours must read them too.
struct Variant {
    // Takes a record and returns a file for it in the altered form. The altered bytes must still
    // stand for the same record.
    const char* name;
    std::function<std::vector<uint8_t>(const UserProgress&)> bytes;
};
void PrintTo(const Variant& v, std::ostream* os) {
    *os << v.name;
}

// Both strings must have the same length. The copy overwrites in place without resizing, so a
// longer text would run over the bytes after it and a shorter one would leave part of the old text
// behind.
std::vector<uint8_t> Replaced(std::vector<uint8_t> bytes, const std::string& from,
                              const std::string& to) {
    // The copy returns the position after the new text, so the search goes on from there and
    // replaces each occurrence once.
    for (auto it = bytes.begin();
         (it = std::search(it, bytes.end(), from.begin(), from.end())) != bytes.end();)
        it = std::copy(to.begin(), to.end(), it);
    return bytes;
}

const Variant kVariants[] = {
    {"OtherCoreLibraryVersion",
     [](const UserProgress& r) {
         return Replaced(UserProgressCodec::Encode(r), "mscorlib, Version=4.0.0.0",
                         "mscorlib, Version=2.0.0.0");
     }},
    {"OtherGameLibraryVersion",
     [](const UserProgress& r) {
         return Replaced(UserProgressCodec::Encode(r), "Assembly-CSharp, Version=0.0.0.0",
                         "Assembly-CSharp, Version=1.2.3.4");
     }},
    {"DictionaryNestedInline",
     [](const UserProgress& r) {
         nrbf::OutObject root = UserProgressCodec::ToObject(r);
         // Index 10 is SoldCount in the order the codec lists its members, so a field added before
         // it would shift this number. The flag is set on a copy, which then takes the original's
         // place in the root.
         auto inlined = std::make_shared<nrbf::OutObject>(*root.members[10].value.object);
         inlined->valueType = true;  // written where it is used
         root.members[10].value = nrbf::OutValue::Obj(inlined);
         return nrbf::Writer::Write(root);
     }},
    {"UnknownExtraMember",
     [](const UserProgress& r) {
         nrbf::OutObject root = UserProgressCodec::ToObject(r);
         // The record has no field of this name, so both readers must pass over the member and
         // still return an equal record. Added at the end, it leaves the other positions
         // unchanged.
         root.members.push_back({"AddedLater", nrbf::PrimitiveMember(nrbf::PrimitiveType::Int64),
                                 nrbf::OutValue::Of(nrbf::Int64Value(99))});
         return nrbf::Writer::Write(root);
     }},
};

class PeerVariant : public ::testing::TestWithParam<Variant> {
  protected:
    test::TempDir dir_;
};

TEST_P(PeerVariant, BothReadersReadTheSameRecord) {
    UserProgress record;
    record.PenLevel = 5;
    // "cat" is a key in both dictionaries, so each form also has to keep a shared string working.
    record.setIntForKey("cat", 2);
    record.PicStarted->Set("cat", true);
    const auto bytes = GetParam().bytes(record);
    // Our own reader is checked before the skip below, so this half runs on machines without mono
    // too. That is why the fixture has no SetUp that skips.
    EXPECT_EQ(UserProgressCodec::Decode(bytes).record, record);
    if (const std::string why = MonoPeer::MissingReason(); !why.empty())
        GTEST_SKIP() << "the peer half needs mono: " << why;
    RecordFile::WriteDurably(dir_ / "variant.gd", bytes);
    EXPECT_EQ(MonoPeer::Read(dir_ / "variant.gd"), MonoPeer::Describe(record));
}

INSTANTIATE_TEST_SUITE_P(Forms, PeerVariant, ::testing::ValuesIn(kVariants),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace facet
