// The record files in a data folder that was tampered with or left half way by a killed save:
// links at the names the game writes, pipes and folders where files belong, temporaries and a
// backup that shares the file's inode. Whatever is found, nothing outside the folder is written
// or read through, nothing blocks, and the newest complete generation is what loads.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>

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

// Plants a data folder in an awkward state, loads the progress record from it, saves twice and
// then checks on the disk what became of the names. SetUp must point the game at the temporary
// folder and reset both records before a row of kHostileFolders is prepared, so that the first
// Instance() call in the test meets the planted files. Pen levels serve as generation numbers:
// Saved(n) gives both the bytes to plant and the bytes to expect later. The RecordRotation tests
// leave the singletons aside and drive RecordFile directly in a fresh folder.
std::vector<uint8_t> Saved(int32_t penLevel) {
    UserProgress r;
    r.PenLevel = penLevel;
    return UserProgressCodec::Encode(r);
}

// A plain stream follows a link at p, so the rows write through names that are not links. The
// stream is a temporary and closes at the end of the statement, so the bytes are in the file on
// return.
void WriteBytes(const fs::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened gives an empty string, so a deleted victim.txt shows up as changed
// text.
std::string Text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Folder {
  public:
    explicit Folder(const test::TempDir& dir) : dir_(dir) {}
    fs::path operator/(const std::string& name) const { return dir_ / name; }
    // A file outside the data folder that a link in it points at.
    fs::path Outside() const { return dir_ / "outside" / "victim.txt"; }
    void Link(const std::string& name, const fs::path& target) const {
        fs::create_symlink(target, dir_ / name);
    }
    // ASSERT_EQ needs a function returning void, and on failure it leaves this function only, not
    // the row's lambda that called it.
    void Fifo(const std::string& name) const {
        ASSERT_EQ(::mkfifo((dir_ / name).c_str(), 0600), 0);
    }
    // Names other than the record, its backup and what was set aside.
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> found;
        for (const auto& e : fs::directory_iterator(dir_ / "data")) {
            const std::string n = e.path().filename().string();
            // A folder the game did not make is not the game's to remove.
            if (e.is_directory())
                continue;
            // The exact names and the ".corrupt-" mark are what a save may leave:
            // "progress5.gd.bak" is skipped, while "progress5.gd.tmp-Ab12Cd" matches none of the
            // three and is reported.
            if (n != "progress5.gd" && n != "progress5.gd.bak" && n.find(".corrupt-") == n.npos)
                found.push_back(n);
        }
        return found;
    }

  private:
    const test::TempDir& dir_;
};

struct HostileFolder {
    const char* name;
    std::function<void(const Folder&)> prepare;  // in "data", with "outside/victim.txt"
    int32_t loads;                               // the pen level read at start (0: a new record)
};
void PrintTo(const HostileFolder& c, std::ostream* os) {
    *os << c.name;
}

// The main file decides the level whenever it can be read; the backup's level is expected only
// where the main name holds something unusable, as in FileIsANamedPipeWithABackup.
const HostileFolder kHostileFolders[] = {
    {"TemporaryNameLinksOutside",
     [](const Folder& f) {
         WriteBytes(f / "data/progress5.gd", Saved(2));
         // A writer that simply opened this name and truncated it would empty victim.txt through
         // the link.
         f.Link("data/progress5.gd.tmp", f.Outside());
     },
     2},
    {"BackupTemporaryNameLinksOutside",
     [](const Folder& f) {
         WriteBytes(f / "data/progress5.gd", Saved(2));
         f.Link("data/progress5.gd.bak.tmp", f.Outside());
     },
     2},
    {"DanglingLinkAtTheTemporaryName",
     [](const Folder& f) {
         WriteBytes(f / "data/progress5.gd", Saved(2));
         f.Link("data/progress5.gd.tmp", f / "outside/nothing-yet");
     },
     2},
    {"BackupLinksToAGoodSaveOutsideAndTheFileIsDamaged",
     [](const Folder& f) {
         WriteBytes(f / "data/progress5.gd", {'b', 'a', 'd'});
         WriteBytes(f / "outside/good.gd", Saved(9));
         // A result of 9 would mean that the link was followed. A backup that is a link does not
         // count, so with a damaged main file the game starts a new record.
         f.Link("data/progress5.gd.bak", f / "outside/good.gd");
     },
     0},
    {"FileLinksOutside",
     [](const Folder& f) {
         WriteBytes(f / "outside/linked.gd", Saved(4));
         // Unlike the backup, the main name may be read through a link, hence 4. The saves that
         // follow must still put a regular file here and leave linked.gd as it was.
         f.Link("data/progress5.gd", f / "outside/linked.gd");
     },
     4},
    {"FileIsANamedPipe", [](const Folder& f) { f.Fifo("data/progress5.gd"); }, 0},
    {"FileIsANamedPipeWithABackup",
     [](const Folder& f) {
         // Opening a pipe for reading normally waits for a writer, and none ever comes here, so
         // the loader has to notice the file type and turn to the backup.
         f.Fifo("data/progress5.gd");
         WriteBytes(f / "data/progress5.gd.bak", Saved(5));
     },
     5},
    {"BackupIsANamedPipeAndTheFileIsDamaged",
     [](const Folder& f) {
         WriteBytes(f / "data/progress5.gd", {'b', 'a', 'd'});
         f.Fifo("data/progress5.gd.bak");
     },
     0},
    {"AnalyticsFileIsANamedPipe",
     [](const Folder& f) {
         WriteBytes(f / "data/progress5.gd", Saved(3));
         f.Fifo("data/a_progress.gd");
     },
     3},
    {"FileIsAFolder", [](const Folder& f) { fs::create_directory(f / "data/progress5.gd"); }, 0},
    {"TemporaryNameIsAFolder",
     [](const Folder& f) {
         WriteBytes(f / "data/progress5.gd", Saved(2));
         // A folder can be neither opened for writing nor unlinked like a file, so the save has to
         // succeed without this name.
         fs::create_directory(f / "data/progress5.gd.tmp");
     },
     2},
    // What the earlier order of a save left when it was killed between keeping the backup and
    // writing the new file: the backup is a second name of the file and its temporary remains.
    {"BackupIsTheFileItselfWithItsTemporaryLeft",
     [](const Folder& f) {
         WriteBytes(f / "data/progress5.gd", Saved(6));
         // Three names now share one inode: writing in place through one of them would change them
         // all. After the saves the file and the backup must be separate again.
         fs::create_hard_link(f / "data/progress5.gd", f / "data/progress5.gd.bak");
         fs::create_hard_link(f / "data/progress5.gd", f / "data/progress5.gd.bak.tmp");
     },
     6},
    {"TemporariesOfAKilledSave",
     [](const Folder& f) {
         WriteBytes(f / "data/progress5.gd", Saved(7));
         // Level 8 is newer than the main file's 7 but must not load: a temporary may be
         // incomplete, so it is never taken for a generation.
         WriteBytes(f / "data/progress5.gd.tmp-Ab12Cd", Saved(8));
         WriteBytes(f / "data/progress5.gd.bak.tmp-Xy34Zw", Saved(6));
         WriteBytes(f / "data/progress5.gd.tmp", {'h', 'a', 'l', 'f'});
     },
     7},
};

class HostileDataFolder : public ::testing::TestWithParam<HostileFolder> {
  protected:
    void SetUp() override {
        fs::create_directories(dir_ / "data");
        fs::create_directories(dir_ / "outside");
        std::ofstream(dir_ / "outside" / "victim.txt") << "not the game's";
        // The override comes before the resets, so that the next Instance() looks in this folder
        // and not in the real one.
        engine::Folders::OverridePersistentData(dir_ / "data");
        UserProgress::ResetInstance();
        AnalyticsProgress::ResetInstance();
        // A read that blocks would hang the suite: end it loudly instead.
        ::alarm(20);
    }
    void TearDown() override {
        ::alarm(0);
        // Reset while the override still stands, so that no record loaded from this folder lives
        // on into the next test.
        UserProgress::ResetInstance();
        AnalyticsProgress::ResetInstance();
        engine::Folders::OverridePersistentData(std::nullopt);
    }
    test::TempDir dir_;
};

TEST_P(HostileDataFolder, NothingOutsideIsTouchedAndTheNewestGenerationLoads) {
    const Folder folder(dir_);
    GetParam().prepare(folder);
    // Listed after prepare, so that files a row adds, such as good.gd, are compared as well as
    // victim.txt.
    const auto outsideBefore = fs::directory_iterator(dir_ / "outside");
    std::vector<std::pair<std::string, std::string>> outside;
    for (const auto& e : outsideBefore)
        outside.emplace_back(e.path().filename().string(), Text(e.path()));

    UserProgress& p = UserProgress::Instance();
    EXPECT_EQ(p.PenLevel, GetParam().loads);
    AnalyticsProgress::Instance().PensUseNumber(1);
    // Two saves: the second rotates the first into the backup.
    p.PenLevel = 20;
    // This save moves the planted generation along and the next one pushes it out: level 20 goes
    // to the main file, then to the backup when 21 arrives. Both names thus end with content known
    // for every row.
    ASSERT_TRUE(p.SaveToDisk());
    p.PenLevel = 21;
    ASSERT_TRUE(p.SaveToDisk());
    ASSERT_TRUE(AnalyticsProgress::Instance().SaveToDisk());

    for (const auto& [name, text] : outside)
        EXPECT_EQ(Text(dir_ / "outside" / name), text) << name;
    const fs::path file = dir_ / "data" / "progress5.gd";
    const fs::path backup = dir_ / "data" / "progress5.gd.bak";
    // symlink_status looks at the name itself; status would follow a link and report its target as
    // a regular file.
    EXPECT_EQ(fs::symlink_status(file).type(), fs::file_type::regular);
    EXPECT_EQ(fs::symlink_status(backup).type(), fs::file_type::regular);
    EXPECT_FALSE(fs::equivalent(file, backup));
    EXPECT_EQ(RecordFile::ReadAll(file), Saved(21));
    EXPECT_EQ(RecordFile::ReadAll(backup), Saved(20));
    const auto left = folder.Leftovers();
    for (const auto& name : left)
        EXPECT_TRUE(name == "a_progress.gd" || name == "a_progress.gd.bak") << name;

    // Dropping the instance makes the next line read level 21 from the disk rather than from
    // memory.
    UserProgress::ResetInstance();
    EXPECT_EQ(UserProgress::Instance().PenLevel, 21);
}

INSTANTIATE_TEST_SUITE_P(States, HostileDataFolder, ::testing::ValuesIn(kHostileFolders),
                         [](const auto& c) { return std::string(c.param.name); });

class RecordRotation : public ::testing::Test {
  protected:
    fs::path Path(const std::string& name) const { return dir_ / name; }
    test::TempDir dir_;
};

TEST_F(RecordRotation, EverySaveKeepsTheGenerationBeforeAsADistinctBackup) {
    const RecordFile file(Path("progress5.gd"));
    for (int32_t generation = 1; generation <= 4; ++generation) {
        ASSERT_TRUE(file.Save(Saved(generation)));
        EXPECT_EQ(RecordFile::ReadAll(Path("progress5.gd")), Saved(generation));
        if (generation > 1) {
            EXPECT_EQ(RecordFile::ReadAll(Path("progress5.gd.bak")), Saved(generation - 1));
            EXPECT_FALSE(fs::equivalent(Path("progress5.gd"), Path("progress5.gd.bak")));
        }
        // Counting all names catches a temporary left under any name: one file after the first
        // save, the file and its backup from then on.
        size_t names = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_.path()))
            ++names;
        EXPECT_EQ(names, generation > 1 ? 2u : 1u);
    }
}

TEST_F(RecordRotation, AFullDiskLeavesBothGenerationsAndNoTemporary) {
    const RecordFile file(Path("progress5.gd"));
    ASSERT_TRUE(file.Save(Saved(1)));
    ASSERT_TRUE(file.Save(Saved(2)));
    RecordFile::SaveError error;
    {
        test::FullDisk full;
        EXPECT_FALSE(file.Save(Saved(3), &error));
    }
    // The simulated full disk fails the write with EFBIG, not ENOSPC.
    EXPECT_EQ(error.code, EFBIG);
    EXPECT_NE(error.message.find("cannot write"), std::string::npos) << error.message;
    // The failed third save must not have rotated anything: had the backup been replaced before
    // the new bytes were written, it would hold generation 2 and generation 1 would be lost.
    EXPECT_EQ(RecordFile::ReadAll(Path("progress5.gd")), Saved(2));
    EXPECT_EQ(RecordFile::ReadAll(Path("progress5.gd.bak")), Saved(1));
    size_t names = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_.path()))
        ++names;
    EXPECT_EQ(names, 2u);
}

TEST_F(RecordRotation, ADurableWriteDoesNotFollowALinkAtItsTemporaryName) {
    std::ofstream(Path("victim.txt")) << "keep";
    fs::create_symlink(Path("victim.txt"), Path("out.json.tmp"));
    const std::vector<uint8_t> json = {'{', '}'};
    RecordFile::WriteDurably(Path("out.json"), json);
    EXPECT_EQ(Text(Path("victim.txt")), "keep");
    EXPECT_EQ(Text(Path("out.json")), "{}");
}

}  // namespace
}  // namespace facet
