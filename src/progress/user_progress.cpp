#include "progress/user_progress.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/device/folders.h"
#include "progress/record_file.h"
#include "progress/record_saver.h"
#include "progress/saturating.h"
#include "progress/user_progress_codec.h"

namespace facet {

namespace {

std::unique_ptr<UserProgress>& instance() {
    static std::unique_ptr<UserProgress> record;
    return record;
}

}  // namespace

UserProgress& UserProgress::Instance() {
    auto& record = instance();
    if (!record) {
        // A save still on its way to the disk is what the file holds.
        RecordSaver::Instance().Wait();
        // An unreadable file is set aside and the backup or a new record used, so the game
        // always starts; the log says what happened.
        auto loaded = std::make_unique<UserProgress>();
        const RecordFile file(FilePath());
        file.Load([&](std::span<const uint8_t> bytes) {
            DecodedUserProgress d = UserProgressCodec::Decode(bytes);
            for (const auto& note : d.notes)
                engine::Log::Error("{}: {}", file.path().string(), note);
            *loaded = std::move(d.record);
        });
        record = std::move(loaded);
    }
    return *record;
}

void UserProgress::ResetInstance() {
    RecordSaver::Instance().Wait();  // nothing of the forgotten record is written later
    instance().reset();
}

std::filesystem::path UserProgress::FilePath() {
    return engine::Folders::PersistentData() / kFileName;
}

bool UserProgress::SaveToDisk() {
    return RecordSaver::Instance().SaveAndWait(FilePath(), UserProgressCodec::Encode(*this));
}

void UserProgress::SaveSoon() {
    // Encoded now, while the record is this thread's alone; written on the saver's thread.
    RecordSaver::Instance().Submit(FilePath(), UserProgressCodec::Encode(*this));
}

void UserProgress::incrementSoldCount(std::string_view name) {
    addToIntForKey(name, 1);
}

int32_t UserProgress::getSoldCount(std::string_view name) const {
    return SoldCount.Get(name);
}

int32_t UserProgress::getIntForKey(std::string_view key) const {
    return SoldCount.Get(key);
}

void UserProgress::setIntForKey(std::string_view key, int32_t value) {
    SoldCount.Set(key, value);
}

void UserProgress::addToIntForKey(std::string_view key, int32_t delta) {
    SoldCount.Set(key, SaturatingAdd(SoldCount.Get(key), delta));
}

bool UserProgress::getBoolForKey(std::string_view key) const {
    return SoldCount.Get(key) > 0;
}

void UserProgress::setBoolForKey(std::string_view key, bool value) {
    SoldCount.Set(key, value ? 1 : 0);
}

bool UserProgress::getIsStarted(std::string_view name) {
    if (!PicStarted)
        PicStarted.emplace();
    return PicStarted->Get(name);
}

void UserProgress::setIsStarted(std::string_view name, bool value) {
    if (!PicStarted)
        PicStarted.emplace();
    PicStarted->Set(name, value);
}

void UserProgress::clear() {
    PenLevel = SpeedLevel = WidthLevel = RewardLevel = SellLevel = 0;
    CurrentLevel = CurrentLevelValue = LastSeenPicture = 0;
    Money = 0.0;
    LastClosedTime = DateTime::MinValue();
    SoldCount.Clear();
}

}  // namespace facet
