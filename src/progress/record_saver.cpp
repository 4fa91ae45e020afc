#include "progress/record_saver.h"

#include <system_error>
#include <utility>

#include "engine/core/log.h"

namespace facet {

namespace {

bool SaveWithRecordFile(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                        RecordFile::SaveError* error, std::vector<std::string>* lines) {
    return RecordFile(path).Save(bytes, error, lines);
}

// A browser build without threads has no second thread to write on.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreadsAvailable = false;
#else
constexpr bool kThreadsAvailable = true;
#endif

}  // namespace

RecordSaver& RecordSaver::Instance() {
    static RecordSaver saver;
    return saver;
}

RecordSaver::RecordSaver(Writer writer, bool threaded)
    : writer_(writer ? std::move(writer) : Writer(SaveWithRecordFile)) {
    if (!threaded || !kThreadsAvailable)
        return;
    try {
        thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // No thread to be had: saves are written at once, as they were before.
    }
}

RecordSaver::~RecordSaver() {
    if (!thread_.joinable())
        return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_.notify_one();
    thread_.join();
}

void RecordSaver::Submit(std::filesystem::path path, std::vector<uint8_t> bytes) {
    if (!thread_.joinable()) {
        Write({std::move(path), std::move(bytes)});
        Poll();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // The job being written has left the queue: only a waiting one is replaced.
        if (!queue_.empty() && queue_.back().path == path)
            queue_.back().bytes = std::move(bytes);
        else
            queue_.push_back({std::move(path), std::move(bytes)});
    }
    work_.notify_one();
}

bool RecordSaver::SaveAndWait(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                              RecordFile::SaveError* error) {
    Wait();
    // Nothing else is queued now (only this thread asks for saves): written here, in order.
    RecordFile::SaveError failure;
    std::vector<std::string> lines;
    const bool saved = writer_(path, bytes, &failure, &lines);
    Record(path, saved, failure, std::move(lines));
    if (!saved && error != nullptr)
        *error = failure;
    Poll();
    return saved;
}

void RecordSaver::Wait() {
    if (thread_.joinable()) {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return queue_.empty() && !writing_; });
    }
    Poll();
}

RecordSaver::Health RecordSaver::Poll() {
    std::vector<std::string> lines;
    Health health;
    {
        std::lock_guard lock(mutex_);
        lines.swap(lines_);
        health = health_;
    }
    for (const std::string& line : lines)
        engine::Log::Error(line);
    return health;
}

void RecordSaver::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty())
            return;  // stopping, and everything asked for is written
        Job job = std::move(queue_.front());
        queue_.pop_front();
        writing_ = true;
        lock.unlock();
        Write(job);
        lock.lock();
        writing_ = false;
        idle_.notify_all();
    }
}

bool RecordSaver::Write(const Job& job) {
    RecordFile::SaveError error;
    std::vector<std::string> lines;
    const bool saved = writer_(job.path, job.bytes, &error, &lines);
    Record(job.path, saved, error, std::move(lines));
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
    if (!health_.failing)
        ++health_.failureStretches;
    health_.failing = true;
    health_.file = path;
    health_.error = error;
}

}  // namespace facet
