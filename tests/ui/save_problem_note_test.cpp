// A save that cannot be written is told to the player once, with the reason, while saving goes
// on trying at each save moment; a later failure after a save that worked is told again.

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "engine/device/folders.h"
#include "engine/l10n/localized_label.h"
#include "engine/ui/image.h"
#include "progress/record_saver.h"
#include "support/full_disk.h"
#include "support/log_capture.h"
#include "ui/common/text_keys.h"
#include "ui/overlays/save_problem_note.h"
#include "ui/overlays/system_message.h"
#include "ui_world_fixture.h"

namespace facet {
namespace {

TEST(SaveProblemNoteText, NamesTheReasonTheSystemGave) {
    const struct {
        int code;
        std::string_view key;
    } cases[] = {
        {EROFS, ui::text_keys::kSaveFailedReadOnly},
        {EACCES, ui::text_keys::kSaveFailedReadOnly},
        {EPERM, ui::text_keys::kSaveFailedReadOnly},
        {ENOSPC, ui::text_keys::kSaveFailedDiskFull},
        {EDQUOT, ui::text_keys::kSaveFailedDiskFull},
        {EFBIG, ui::text_keys::kSaveFailedDiskFull},
        {ENOTDIR, ui::text_keys::kSaveFailed},
        {EIO, ui::text_keys::kSaveFailed},
        {0, ui::text_keys::kSaveFailed},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SaveProblemNote::TextKeyFor(c.code), c.key) << c.code;
}

class SaveProblemNoteTest : public test::UiWorldTest {
  protected:
    SaveProblemNoteTest() {
        engine::Node* root = Node("SystemMessage");
        message = root->AddComponent<SystemMessage>();
        message->popup = Node("Popup", root);
        message->text = Node("Text", message->popup)->AddComponent<engine::LocalizedLabel>();
        message->loading = Node("Loading", root)->AddComponent<engine::Image>();
        root->SetActive(false);
        Node("Overlays")->AddComponent<SaveProblemNote>()->message = message;
        // Whatever earlier saves did, the game starts from one that worked.
        EXPECT_TRUE(UserProgress::Instance().SaveToDisk());
        Frames(1);
    }
    // A purchase's save, written off the frame, with the disk full or not.
    void Purchase(bool diskFull) {
        UserProgress::Instance().PenLevel += 1;
        if (diskFull) {
            test::FullDisk full;
            UserProgress::Instance().SaveSoon();
            RecordSaver::Instance().Wait();
        } else {
            UserProgress::Instance().SaveSoon();
            RecordSaver::Instance().Wait();
        }
        Frames(1);
    }
    bool Told() const { return message->IsNoteVisible(); }

    SystemMessage* message = nullptr;
};

TEST_F(SaveProblemNoteTest, TellsOnceWhySavingFailsAndAgainAfterASaveWorked) {
    test::LogCapture log;
    Purchase(true);
    ASSERT_TRUE(Told());
    EXPECT_EQ(message->text->key(), ui::text_keys::kSaveFailedDiskFull);
    EXPECT_TRUE(log.ContainsError("not saved"));  // logged on the game's thread
    message->OnShadeTap();
    Purchase(true);  // tried again at the next save moment, and not told again
    EXPECT_FALSE(Told());
    Purchase(false);
    EXPECT_FALSE(Told());
    UserProgress::ResetInstance();
    EXPECT_EQ(UserProgress::Instance().PenLevel, 3);  // the save that worked holds them all
    Purchase(true);
    EXPECT_TRUE(Told());
}

TEST_F(SaveProblemNoteTest, WaitsForAMessageAlreadyUpAndGoesByItself) {
    message->ShowLoading();  // a purchase in progress
    Purchase(true);
    EXPECT_TRUE(message->IsLoadingVisible());
    message->Hide();
    Frames(1);
    ASSERT_TRUE(Told());
    Seconds(SaveProblemNote::kNoteSeconds + 0.5f);
    EXPECT_FALSE(message->node()->activeSelf());
    Purchase(false);
}

// A folder the game cannot write into: read-only by its mode for a player, or (where the tests
// run as root, whom modes do not stop) a read-only file system mounted over it.
class ReadOnlyFolder {
  public:
    explicit ReadOnlyFolder(const std::filesystem::path& folder) : folder_(folder) {
        if (::geteuid() != 0) {
            std::filesystem::permissions(
                folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
            ready_ = true;
        } else {
            mounted_ = ::mount("facet-test", folder.c_str(), "tmpfs", MS_RDONLY, "size=64k") == 0;
            ready_ = mounted_;
        }
    }
    ~ReadOnlyFolder() {
        if (mounted_)
            ::umount(folder_.c_str());
        else if (ready_)
            std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    bool ready() const { return ready_; }

  private:
    std::filesystem::path folder_;
    bool ready_ = false;
    bool mounted_ = false;
};

TEST_F(SaveProblemNoteTest, AReadOnlySaveFolderIsToldAsSuch) {
    const std::filesystem::path folder = dir() / "read-only";
    std::filesystem::create_directory(folder);
    engine::Folders::OverridePersistentData(folder);
    {
        ReadOnlyFolder readOnly(folder);
        if (!readOnly.ready())
            GTEST_SKIP() << "no read-only folder can be made here";
        UserProgress::Instance().SaveSoon();
        RecordSaver::Instance().Wait();
        Frames(1);
        ASSERT_TRUE(Told());
        EXPECT_EQ(message->text->key(), ui::text_keys::kSaveFailedReadOnly);
    }
    engine::Folders::OverridePersistentData(dir().path());
    message->Hide();
    EXPECT_TRUE(UserProgress::Instance().SaveToDisk());
}

}  // namespace
}  // namespace facet
