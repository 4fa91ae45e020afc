/*
 * Passes saves through a file write queue and gathers their outcome for the thread that asks for
 * them. Submit queues a write and SaveAndWait drains the queue and writes in place; both end in
 * Record, which stores log lines and health under the mutex. Poll takes the lines out and logs
 * them.
 */
#include "progress/record_saver.h"

#include <utility>

#include "engine/core/log.h"

namespace facet {

namespace {

bool SaveWithRecordFile(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                        RecordFile::SaveError* error, std::vector<std::string>* lines) {
    return RecordFile(path).Save(bytes, error, lines);
}

}  // namespace

RecordSaver& RecordSaver::Instance() {
    static RecordSaver saver;
    return saver;
}

RecordSaver::RecordSaver(Writer writer, bool threaded)
    : writer_(writer ? std::move(writer) : Writer(SaveWithRecordFile)),
      queue_(threaded, engine::FileWriteQueue::Replace::LastIfSameFile) {}

// The queue, the last member, finishes its saves before the writer and the reports go.
RecordSaver::~RecordSaver() = default;

void RecordSaver::Submit(std::filesystem::path path, std::vector<uint8_t> bytes) {
    // A separate copy, because the path itself is moved into the queue in the same call that
    // builds the closure.
    std::filesystem::path file = path;
    queue_.Submit(std::move(path),
                  [this, file = std::move(file), bytes = std::move(bytes)] { Write(file, bytes); });
    // Without a thread the write has already run, so its lines can be logged now.
    if (!queue_.threaded())
        Poll();
}

bool RecordSaver::SaveAndWait(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                              RecordFile::SaveError* error) {
    Wait();
    // Nothing else is queued now (only this thread asks for saves): written here, in order.
    RecordFile::SaveError failure;
    std::vector<std::string> lines;
    // Called without the mutex held, so a slow disk does not block Poll.
    const bool saved = writer_(path, bytes, &failure, &lines);
    Record(path, saved, failure, std::move(lines));
    if (!saved && error != nullptr)
        *error = failure;
    Poll();
    return saved;
}

void RecordSaver::Wait() {
    queue_.Wait();
    Poll();
}

RecordSaver::Health RecordSaver::Poll() {
    std::vector<std::string> lines;
    Health health;
    {
        std::lock_guard lock(mutex_);
        // Swapped out under the lock and logged after it, so a write never waits for the log.
        lines.swap(lines_);
        health = health_;
    }
    for (const std::string& line : lines)
        engine::Log::Error(line);
    return health;
}

bool RecordSaver::Write(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    RecordFile::SaveError error;
    std::vector<std::string> lines;
    const bool saved = writer_(path, bytes, &error, &lines);
    Record(path, saved, error, std::move(lines));
    return saved;
}

void RecordSaver::Record(const std::filesystem::path& path, bool saved,
                         const RecordFile::SaveError& error, std::vector<std::string> lines) {
    std::lock_guard lock(mutex_);
    for (std::string& line : lines)
        lines_.push_back(std::move(line));
    if (saved) {
        health_.failing = false;
        return;
    }
    // Only a change from working to failing counts: fail, fail, success, fail gives 2. A success
    // leaves the file and error of the last failure in place.
    if (!health_.failing)
        ++health_.failureStretches;
    health_.failing = true;
    health_.file = path;
    health_.error = error;
}

}  // namespace facet
