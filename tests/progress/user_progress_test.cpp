// The progress record's key store and its life through the file: first start, saving, loading,
// and what happens when the file is damaged or cannot be written.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <limits>

#include "engine/device/folders.h"
#include "progress/analytics_progress.h"
#include "progress/record_file.h"
#include "progress/user_progress.h"
#include "progress/user_progress_codec.h"
#include "support/full_disk.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace facet {
namespace {

namespace fs = std::filesystem;

// Each test runs against its own temporary folder with neither singleton loaded. The next
// Instance() call loads from that folder, so ResetInstance() followed by Instance() plays the part
// of the game ending and starting again.
class ProgressFile : public ::testing::Test {
  protected:
    // The folder is redirected before the instances are dropped, so whichever Instance() call
    // comes next can only read the temporary folder.
    void SetUp() override {
        engine::Folders::OverridePersistentData(dir_.path());
        UserProgress::ResetInstance();
        AnalyticsProgress::ResetInstance();
    }
    // The instances go first, so no record loaded from the temporary folder is still held once the
    // real folder is back in force. dir_ is a member and outlives this call.
    void TearDown() override {
        UserProgress::ResetInstance();
        AnalyticsProgress::ResetInstance();
        engine::Folders::OverridePersistentData(std::nullopt);
    }
    static void WriteBytes(const fs::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    }
    // Gives the expected file bytes for a record that differs from a new one only in PenLevel. A
    // byte comparison with it therefore holds only if the test has changed nothing else in the
    // record.
    static std::vector<uint8_t> Saved(int32_t penLevel) {
        UserProgress r;
        r.PenLevel = penLevel;
        return UserProgressCodec::Encode(r);
    }
    std::vector<fs::path> Aside() const {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(dir_.path())) {
            // rfind with position 0 can match only at the start of the name, so this is a prefix
            // test: "progress5.gd.corrupt-2026..." counts, "progress5.gd.bak" does not.
            if (e.path().filename().string().rfind("progress5.gd.corrupt-", 0) == 0)
                found.push_back(e.path());
        }
        return found;
    }
    test::TempDir dir_;
};

// Loading with no file must not create one: the file appears only with SaveToDisk(), and until
// then the record equals a default one and an absent key reads as 0.
TEST_F(ProgressFile, FirstStartHasNothingAndWritesNothingUntilTheFirstSave) {
    UserProgress& p = UserProgress::Instance();
    EXPECT_EQ(p, UserProgress());
    EXPECT_EQ(p.getIntForKey("crystals_count"), 0);
    EXPECT_FALSE(p.NoAds());
    EXPECT_FALSE(fs::exists(UserProgress::FilePath()));
    EXPECT_TRUE(p.SaveToDisk());
    EXPECT_TRUE(fs::exists(UserProgress::FilePath()));
    EXPECT_EQ(UserProgress::FilePath(), dir_.path() / "progress5.gd");
}

TEST_F(ProgressFile, KeyStoreEdgeCases) {
    UserProgress& p = UserProgress::Instance();
    // incrementSoldCount leaves the total alone, so the caller has to raise both. Two rounds give
    // 2 for "cat" and 2 for the total; if the increment also raised the total, it would be 4.
    p.incrementSoldCount("cat");
    p.TotalSoldModelsCount(p.TotalSoldModelsCount() + 1);
    p.incrementSoldCount("cat");
    p.TotalSoldModelsCount(p.TotalSoldModelsCount() + 1);
    EXPECT_EQ(p.getSoldCount("cat"), 2);
    EXPECT_EQ(p.getIntForKey("total_sold_count"), 2);
    EXPECT_EQ(p.getSoldCount("owl"), 0);

    // Flags and counters share one integer store, and the named accessors read the same keys. A
    // flag is true only for values above zero, so 5 is true while 0 and -3 are false; writing true
    // stores 1.
    p.setIntForKey("flag", 5);
    EXPECT_TRUE(p.getBoolForKey("flag"));
    p.setIntForKey("sound_off", 0);
    EXPECT_FALSE(p.SoundOff());
    p.SoundOff(true);
    EXPECT_EQ(p.getIntForKey("sound_off"), 1);
    p.setBoolForKey("pen_brush_unlocked", true);
    EXPECT_EQ(p.getIntForKey("pen_brush_unlocked"), 1);
    p.setIntForKey("neg", -3);
    EXPECT_FALSE(p.getBoolForKey("neg"));
}

// Counters from a save can sit at the limits of their type; what the game adds to them stops
// there instead of wrapping round (a wrapped sold count reads as unsold, a wrapped total as a
// negative number of sales).
TEST_F(ProgressFile, CountersAtTheirLimitsSaturate) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kLongMax = std::numeric_limits<int64_t>::max();
    // One row is a start value, a change to make and the value to read afterwards; name only
    // labels a failure.
    struct Case {
        const char* name;
        int32_t start;
        std::function<void(UserProgress&)> change;
        std::function<int32_t(const UserProgress&)> read;
        int32_t expected;
    };
    // The interesting sums overshoot by more than one: kMax - 10 plus 500 passes the top by 490
    // and stops at kMax, kMin + 3 minus 40 passes the bottom by 37 and stops at kMin. The last
    // row, 41 plus 1, shows that ordinary sums are left alone.
    const Case cases[] = {
        {"sold count", kMax, [](UserProgress& p) { p.incrementSoldCount("cat"); },
         [](const UserProgress& p) { return p.getSoldCount("cat"); }, kMax},
        {"total sold", kMax, [](UserProgress& p) { p.AddToTotalSoldModelsCount(1); },
         [](const UserProgress& p) { return p.TotalSoldModelsCount(); }, kMax},
        {"pigment pieces counter", kMax, [](UserProgress& p) { p.AddToPigmentPiecesCounter(1); },
         [](const UserProgress& p) { return p.PigmentPiecesCounter(); }, kMax},
        {"free bonuses", kMax, [](UserProgress& p) { p.AddToFreeBonusCount(1); },
         [](const UserProgress& p) { return p.FreeBonusCount(); }, kMax},
        {"crystals bought", kMax - 10, [](UserProgress& p) { p.AddToCrystalsCount(500); },
         [](const UserProgress& p) { return p.CrystalsCount(); }, kMax},
        {"crystals spent", kMin + 3, [](UserProgress& p) { p.AddToCrystalsCount(-40); },
         [](const UserProgress& p) { return p.CrystalsCount(); }, kMin},
        {"an ordinary sale", 41, [](UserProgress& p) { p.AddToTotalSoldModelsCount(1); },
         [](const UserProgress& p) { return p.TotalSoldModelsCount(); }, 42},
    };
    for (const Case& c : cases) {
        UserProgress p;
        // The start value goes under every key the table uses, so a row need not name its own.
        // "cat" belongs here because sold counts are read from the same store. A new key in the
        // table must be added to this list, or its row starts from 0.
        for (const char* key : {"cat", "total_sold_count", "PigmentPiecesCounter", "FreeBonusCount",
                                "crystals_count"})
            p.setIntForKey(key, c.start);
        c.change(p);
        EXPECT_EQ(c.read(p), c.expected) << c.name;
    }
    // The analytics counters are 64-bit and stop at both ends in the same way. A local object is
    // enough, since no file is involved.
    AnalyticsProgress a;
    a.PigmentsUseNumber(kLongMax);
    a.AddToPigmentsUseNumber(1);
    EXPECT_EQ(a.PigmentsUseNumber(), kLongMax);
    a.ShopButtonUseNumber(std::numeric_limits<int64_t>::min());
    a.AddToShopButtonUseNumber(-1);
    EXPECT_EQ(a.ShopButtonUseNumber(), std::numeric_limits<int64_t>::min());
}

TEST_F(ProgressFile, ChangesWithoutASaveAreNotInTheFile) {
    UserProgress::Instance().Money = 10;
    ASSERT_TRUE(UserProgress::Instance().SaveToDisk());
    UserProgress::Instance().Money = 500;  // earned while drawing, then the process ends
    // Dropping the instance must not save it: the 500 exists only in memory, so the reload finds
    // the 10 from the last save.
    UserProgress::ResetInstance();
    EXPECT_EQ(UserProgress::Instance().Money, 10);
}

TEST_F(ProgressFile, ReadingBackGivesTheSameTwelveFields) {
    UserProgress& p = UserProgress::Instance();
    p.PenLevel = 3;
    // In binary this sum is not exactly 0.3 but slightly above it, so a codec that rounded the
    // number on its way through the file would fail the comparison below.
    p.Money = 0.1 + 0.2;
    p.LastClosedTime = DateTime::MinValue();  // as after a resume
    p.setIntForKey("offline_level", 4);
    ASSERT_TRUE(p.SaveToDisk());
    // A copy, because p refers to the instance that the next line drops; p must not be used after
    // that.
    const UserProgress saved = p;
    UserProgress::ResetInstance();
    EXPECT_EQ(UserProgress::Instance(), saved);
    // An empty value and no value are different states of this optional, and the file has to bring
    // back the first.
    ASSERT_TRUE(UserProgress::Instance().PicStarted.has_value());
    EXPECT_TRUE(UserProgress::Instance().PicStarted->empty());
}

TEST_F(ProgressFile, EachSaveKeepsThePreviousFileAsBackup) {
    UserProgress& p = UserProgress::Instance();
    p.PenLevel = 1;
    ASSERT_TRUE(p.SaveToDisk());
    // The first save has no earlier file to keep, so a backup appears only with the second, which
    // holds level 2 while the backup holds level 1.
    EXPECT_FALSE(fs::exists(dir_ / "progress5.gd.bak"));
    p.PenLevel = 2;
    ASSERT_TRUE(p.SaveToDisk());
    EXPECT_EQ(RecordFile::ReadAll(dir_ / "progress5.gd.bak"), Saved(1));
    EXPECT_EQ(RecordFile::ReadAll(dir_ / "progress5.gd"), Saved(2));
    // A finished save leaves no temporary file behind.
    EXPECT_FALSE(fs::exists(dir_ / "progress5.gd.tmp"));
}

TEST_F(ProgressFile, ADamagedFileIsSetAsideAndTheBackupUsed) {
    WriteBytes(dir_ / "progress5.gd", "garbage");
    const auto backup = Saved(7);
    WriteBytes(dir_ / "progress5.gd.bak", std::string(backup.begin(), backup.end()));
    test::LogCapture log;
    EXPECT_EQ(UserProgress::Instance().PenLevel, 7);
    EXPECT_TRUE(log.ContainsError("cannot be read"));
    EXPECT_TRUE(log.ContainsError("restored the previous save from progress5.gd.bak"));
    ASSERT_EQ(Aside().size(), 1u);
    EXPECT_EQ(RecordFile::ReadAll(Aside()[0]),
              std::vector<uint8_t>({'g', 'a', 'r', 'b', 'a', 'g', 'e'}));
    // Recovery loads the backup into memory but does not write a new main file. Until the next
    // save the backup is the only good copy on disk.
    EXPECT_FALSE(fs::exists(dir_ / "progress5.gd"));
}

TEST_F(ProgressFile, AfterARecoveryWithoutASaveTheBackupIsStillUsed) {
    WriteBytes(dir_ / "progress5.gd", "garbage");
    const auto backup = Saved(7);
    WriteBytes(dir_ / "progress5.gd.bak", std::string(backup.begin(), backup.end()));
    EXPECT_EQ(UserProgress::Instance().PenLevel, 7);
    UserProgress::ResetInstance();  // the process ends before any save
    test::LogCapture log;
    // The main file was set aside by the first start, so this one finds it missing. That must
    // still lead to the backup, not be taken for a first start, or level 7 would be lost.
    EXPECT_EQ(UserProgress::Instance().PenLevel, 7);
    EXPECT_TRUE(log.ContainsError("missing; restored the previous save"));
    // Still one: a missing file adds nothing to set aside.
    EXPECT_EQ(Aside().size(), 1u);
}

TEST_F(ProgressFile, ADamagedFileWithoutBackupStartsANewRecord) {
    const auto good = Saved(3);
    WriteBytes(dir_ / "progress5.gd", std::string(good.begin(), good.end() - 1));  // truncated
    test::LogCapture log;
    EXPECT_EQ(UserProgress::Instance(), UserProgress());
    EXPECT_TRUE(log.ContainsError("starting a new record"));
    EXPECT_EQ(Aside().size(), 1u);
    // The time in the name varies from run to run, so only its fixed width and the closing Z are
    // checked.
    const std::string name = Aside()[0].filename().string();
    // progress5.gd.corrupt-20261223T101500Z
    EXPECT_EQ(name.size(), std::string("progress5.gd.corrupt-20261223T101500Z").size()) << name;
    EXPECT_EQ(name.back(), 'Z');
}

TEST_F(ProgressFile, AHugeFileIsNotReadButSetAside) {
    WriteBytes(dir_ / "progress5.gd", "");
    // One byte over the limit is enough to be refused. Growing the file this way spares the test
    // from writing that many bytes itself.
    fs::resize_file(dir_ / "progress5.gd", RecordFile::kMaxBytes + 1);
    test::LogCapture log;
    EXPECT_EQ(UserProgress::Instance(), UserProgress());
    EXPECT_TRUE(log.ContainsError("is larger than"));
    EXPECT_EQ(Aside().size(), 1u);
}

TEST_F(ProgressFile, ADamagedBackupToo) {
    // An empty file counts as damaged, not as absent. The backup is then tried and fails as well,
    // which leaves a new record.
    WriteBytes(dir_ / "progress5.gd", "");
    WriteBytes(dir_ / "progress5.gd.bak", "also bad");
    test::LogCapture log;
    EXPECT_EQ(UserProgress::Instance(), UserProgress());
    EXPECT_TRUE(log.ContainsError("the backup cannot be read either"));
}

TEST_F(ProgressFile, ANullSoldCountReadsAsEmptyAndIsReported) {
    // The sold-count member written as a null record.
    auto bytes = UserProgressCodec::Encode(UserProgress());
    const std::vector<uint8_t> ref = {9, 3, 0, 0, 0};
    auto it = std::search(bytes.begin(), bytes.end(), ref.begin(), ref.end());
    // Without a match the edit below would write through the end iterator, so the test has to stop
    // here.
    ASSERT_NE(it, bytes.end());
    *it = 10;
    // The five-byte reference becomes a one-byte null: its first byte is overwritten and the four
    // after it removed, so the rest of the stream moves up by four.
    bytes.erase(it + 1, it + 5);
    // The dictionary it referred to is still in the stream, unreferenced: that is allowed.
    RecordFile::WriteDurably(UserProgress::FilePath(), bytes);
    test::LogCapture log;
    EXPECT_TRUE(UserProgress::Instance().SoldCount.empty());
    EXPECT_TRUE(log.ContainsError("SoldCount was null"));
    // The replacement for the null must also accept new entries, not just read as empty.
    UserProgress::Instance().incrementSoldCount("cat");
    EXPECT_EQ(UserProgress::Instance().getSoldCount("cat"), 1);
}

TEST_F(ProgressFile, BytesAfterTheRecordAreIgnoredAndReported) {
    const auto good = Saved(6);
    WriteBytes(dir_ / "progress5.gd", std::string(good.begin(), good.end()) + "old tail");
    test::LogCapture log;
    EXPECT_EQ(UserProgress::Instance().PenLevel, 6);
    // "old tail" is 8 characters long. The record before it is complete, so it is used and the
    // file stays where it is.
    EXPECT_TRUE(log.ContainsError("8 bytes after the end of the record were ignored"));
    EXPECT_TRUE(Aside().empty());
}

TEST_F(ProgressFile, AFailedSaveKeepsTheRecordUsableAndTheOldFileIntact) {
    UserProgress& p = UserProgress::Instance();
    p.PenLevel = 1;
    ASSERT_TRUE(p.SaveToDisk());
    p.PenLevel = 2;
    test::LogCapture log;
    {
        // The full disk lasts only as long as this block, so the save at the end of the test runs
        // without it.
        test::FullDisk full;
        EXPECT_FALSE(p.SaveToDisk());
    }
    EXPECT_TRUE(log.ContainsError("not saved"));
    EXPECT_EQ(p.PenLevel, 2);
    p.incrementSoldCount("cat");
    // Memory has moved on to level 2 and a sale, yet the file must still hold level 1 byte for
    // byte: a failed save may not touch it.
    EXPECT_EQ(RecordFile::ReadAll(dir_ / "progress5.gd"), Saved(1));
    EXPECT_TRUE(p.SaveToDisk());
}

TEST_F(ProgressFile, AnUnwritableFolderFailsTheSaveButNotTheGame) {
    // A plain file stands where a parent folder is needed, so the data folder beneath it can be
    // neither read nor created.
    WriteBytes(dir_ / "not-a-folder", "x");
    engine::Folders::OverridePersistentData(dir_ / "not-a-folder" / "data");
    UserProgress::ResetInstance();
    test::LogCapture log;
    UserProgress& p = UserProgress::Instance();  // nothing readable there: a first start
    p.Money = 5;
    EXPECT_FALSE(p.SaveToDisk());
    EXPECT_TRUE(log.ContainsError("not saved"));
    EXPECT_EQ(p.Money, 5);
}

TEST_F(ProgressFile, AnalyticsCountersLiveForTheRunUnlessSaved) {
    AnalyticsProgress& a = AnalyticsProgress::Instance();
    for (int i = 0; i < 3; ++i)
        a.ShopButtonUseNumber(a.ShopButtonUseNumber() + 1);
    EXPECT_EQ(a.ShopButtonUseNumber(), 3);
    // Zero means not yet recorded. The first guard lets 7 in and the second then sees 7 and skips
    // the 9; the accessor itself does not protect the first value.
    if (a.FirstMoneyBoosterLevel() == 0)
        a.FirstMoneyBoosterLevel(7);
    if (a.FirstMoneyBoosterLevel() == 0)
        a.FirstMoneyBoosterLevel(9);
    EXPECT_EQ(a.getLongForKey("FirstMoneyBoosterLevel"), 7);
    AnalyticsProgress::ResetInstance();
    // Nothing was saved, so the count of 3 ends with the instance; the 4 set below survives
    // because it is saved first.
    EXPECT_EQ(AnalyticsProgress::Instance().ShopButtonUseNumber(), 0);

    AnalyticsProgress::Instance().PensUseNumber(4);
    ASSERT_TRUE(AnalyticsProgress::Instance().SaveToDisk());
    AnalyticsProgress::ResetInstance();
    EXPECT_EQ(AnalyticsProgress::Instance().PensUseNumber(), 4);
    EXPECT_EQ(AnalyticsProgress::FilePath(), dir_.path() / "a_progress.gd");
}

// The analytics record follows the same rule as the progress record: a file that cannot be decoded
// is renamed, and an empty record takes its place.
TEST_F(ProgressFile, ADamagedAnalyticsFileIsSetAsideToo) {
    WriteBytes(dir_ / "a_progress.gd", "bad");
    test::LogCapture log;
    EXPECT_TRUE(AnalyticsProgress::Instance().LongValues.empty());
    EXPECT_TRUE(log.ContainsError("a_progress.gd: moved aside as a_progress.gd.corrupt-"));
}

}  // namespace
}  // namespace facet
