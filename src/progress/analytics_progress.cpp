/*
 * Holds the process's one analytics record, reads it from disk on first access and writes it back
 * through the shared saver. Loading and resetting both wait for the saver first, so a pending
 * write can neither be missed by a load nor land after a reset. References from Instance() end
 * with ResetInstance().
 */
#include "progress/analytics_progress.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/device/folders.h"
#include "progress/analytics_progress_codec.h"
#include "progress/record_file.h"
#include "progress/record_saver.h"

namespace facet {

namespace {

std::unique_ptr<AnalyticsProgress>& instance() {
    static std::unique_ptr<AnalyticsProgress> record;
    return record;
}

}  // namespace

AnalyticsProgress& AnalyticsProgress::Instance() {
    auto& record = instance();
    if (!record) {
        RecordSaver::Instance().Wait();  // a save still on its way is what the file holds
        // The record is filled in a local and installed only afterwards, so an exception during
        // loading leaves the slot empty and the next call tries again.
        auto loaded = std::make_unique<AnalyticsProgress>();
        const RecordFile file(FilePath());
        file.Load([&](std::span<const uint8_t> bytes) {
            DecodedAnalyticsProgress d = AnalyticsProgressCodec::Decode(bytes);
            for (const auto& note : d.notes)
                engine::Log::Error("{}: {}", file.path().string(), note);
            *loaded = std::move(d.record);
        });
        record = std::move(loaded);
    }
    return *record;
}

void AnalyticsProgress::ResetInstance() {
    RecordSaver::Instance().Wait();  // nothing of the forgotten record is written later
    instance().reset();
}

std::filesystem::path AnalyticsProgress::FilePath() {
    return engine::Folders::PersistentData() / kFileName;
}

bool AnalyticsProgress::SaveToDisk() const {
    return RecordSaver::Instance().SaveAndWait(FilePath(), AnalyticsProgressCodec::Encode(*this));
}

}  // namespace facet
