// Saves written off the game's thread: in the order asked for, a waiting one replaced by a newer
// one of the same file, the game's thread never waiting for the disk except when it asks to,
// what the writes report logged on the game's thread, and failures told once per stretch.

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "engine/device/folders.h"
#include "progress/record_file.h"
#include "progress/record_saver.h"
#include "progress/user_progress.h"
#include "progress/user_progress_codec.h"
#include "support/full_disk.h"
#include "support/held_disk.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace facet {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

// A writer on a held disk (the disk at its slowest) that records what it was given and fails
// the writes it is told to.
class HeldWriter {
  public:
    RecordSaver::Writer Get() {
        return [this](const fs::path& path, std::span<const uint8_t> bytes,
                      RecordFile::SaveError* error, std::vector<std::string>* lines) {
            disk_.Write(path.filename().string() + "=" + std::string(bytes.begin(), bytes.end()));
            std::lock_guard lock(mutex_);
            const bool fail = !failures_.empty() && failures_.front();
            if (!failures_.empty())
                failures_.erase(failures_.begin());
            if (fail) {
                *error = {28, "no space left"};
                lines->push_back(path.filename().string() + ": not saved: no space left");
            }
            return !fail;
        };
    }
    void WaitForStart(int n) { disk_.WaitForStart(n); }
    void Hold(bool held) { disk_.Hold(held); }
    void FailNext(std::vector<bool> failures) {
        std::lock_guard lock(mutex_);
        failures_ = std::move(failures);
    }
    std::vector<std::string> written() { return disk_.written(); }

  private:
    test::HeldDisk disk_;
    std::mutex mutex_;
    std::vector<bool> failures_;
};

TEST(RecordSaver, AskingReturnsWhileTheDiskIsBusyAndSavesLandInOrder) {
    HeldWriter disk;
    disk.Hold(true);
    RecordSaver saver(disk.Get());
    saver.Submit("p.gd", Bytes("1"));
    disk.WaitForStart(1);  // the first is being written, and stays so
    // None of these waits for the disk (the test would stop here if one did).
    saver.Submit("p.gd", Bytes("2"));
    saver.Submit("p.gd", Bytes("3"));  // replaces 2, which has not started
    saver.Submit("a.gd", Bytes("x"));
    saver.Submit("p.gd", Bytes("4"));  // after another file's: kept apart, in order
    EXPECT_TRUE(disk.written().empty());
    disk.Hold(false);
    saver.Wait();
    EXPECT_EQ(disk.written(), (std::vector<std::string>{"p.gd=1", "p.gd=3", "a.gd=x", "p.gd=4"}));
}

TEST(RecordSaver, SavingAndWaitingComesAfterEverySaveAskedBefore) {
    test::TempDir dir;
    RecordSaver saver;
    const fs::path file = dir / "progress5.gd";
    saver.Submit(file, Bytes("one"));
    saver.Submit(file, Bytes("two"));
    ASSERT_TRUE(saver.SaveAndWait(file, Bytes("three")));
    EXPECT_EQ(RecordFile::ReadAll(file), Bytes("three"));
    // The generation before is the backup, whether or not "one" reached the disk.
    EXPECT_EQ(RecordFile::ReadAll(RecordFile(file).BackupPath()), Bytes("two"));
}

TEST(RecordSaver, WhatIsStillWaitingIsWrittenBeforeTheSaverGoes) {
    test::TempDir dir;
    {
        RecordSaver saver;
        for (int i = 0; i < 20; ++i)
            saver.Submit(dir / "progress5.gd", Bytes("generation " + std::to_string(i)));
    }
    EXPECT_EQ(RecordFile::ReadAll(dir / "progress5.gd"), Bytes("generation 19"));
}

// The game's thread logs (the log is not shared between threads) and tells the player once for
// each stretch of failing saves.
TEST(RecordSaver, FailuresAreLoggedOnTheGameThreadAndCountedOncePerStretch) {
    struct Step {
        bool fails;
        bool failing;
        uint64_t stretches;
    };
    const Step steps[] = {
        {false, false, 0}, {true, true, 1}, {true, true, 1}, {false, false, 1}, {true, true, 2}};
    for (const bool threaded : {true, false}) {
        HeldWriter disk;
        std::vector<bool> failures;
        for (const Step& s : steps)
            failures.push_back(s.fails);
        disk.FailNext(failures);
        RecordSaver saver(disk.Get(), threaded);
        int n = 0;
        for (const Step& s : steps) {
            test::LogCapture log;
            saver.Submit("progress5.gd", Bytes(std::to_string(n++)));
            saver.Wait();
            const RecordSaver::Health health = saver.Poll();
            EXPECT_EQ(health.failing, s.failing) << n << (threaded ? " threaded" : "");
            EXPECT_EQ(health.failureStretches, s.stretches) << n;
            EXPECT_EQ(log.ContainsError("progress5.gd: not saved: no space left"), s.fails) << n;
            if (s.fails) {
                EXPECT_EQ(health.error.code, 28);
                EXPECT_EQ(health.file, fs::path("progress5.gd"));
            }
        }
    }
}

TEST(RecordSaver, AFullDiskIsReportedWithTheSystemsReasonAndTheOldFileKept) {
    test::TempDir dir;
    RecordSaver saver;
    const fs::path file = dir / "progress5.gd";
    ASSERT_TRUE(saver.SaveAndWait(file, Bytes("kept")));
    test::LogCapture log;
    {
        test::FullDisk full;
        saver.Submit(file, Bytes("lost"));
        saver.Wait();
    }
    const RecordSaver::Health health = saver.Poll();
    EXPECT_TRUE(health.failing);
    EXPECT_EQ(health.error.code, EFBIG);
    EXPECT_TRUE(log.ContainsError("not saved"));
    EXPECT_EQ(RecordFile::ReadAll(file), Bytes("kept"));
    saver.Submit(file, Bytes("next"));  // the next save moment tries again
    saver.Wait();
    EXPECT_FALSE(saver.Poll().failing);
    EXPECT_EQ(RecordFile::ReadAll(file), Bytes("next"));
}

// A purchase's save need not have reached the disk for the record read again to hold it.
TEST(RecordSaver, AProgressSaveOnItsWayIsWhatTheNextLoadReads) {
    test::TempDir dir;
    engine::Folders::OverridePersistentData(dir.path());
    UserProgress::ResetInstance();
    for (int level = 1; level <= 30; ++level) {
        UserProgress::Instance().PenLevel = level;
        UserProgress::Instance().SaveSoon();
    }
    UserProgress::ResetInstance();
    EXPECT_EQ(UserProgress::Instance().PenLevel, 30);
    UserProgress::ResetInstance();
    engine::Folders::OverridePersistentData(std::nullopt);
}

}  // namespace
}  // namespace facet
