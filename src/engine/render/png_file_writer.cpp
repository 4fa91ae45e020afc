#include "engine/render/png_file_writer.h"

#include <system_error>
#include <utility>

#include "engine/core/log.h"

namespace facet::engine {
namespace {

// A browser build without threads has no second thread to write on.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreadsAvailable = false;
#else
constexpr bool kThreadsAvailable = true;
#endif

}  // namespace

PngFileWriter& PngFileWriter::Instance() {
    static PngFileWriter writer;
    return writer;
}

PngFileWriter::PngFileWriter(Writer writer, bool threaded)
    : writer_(writer ? std::move(writer) : Writer(WritePngFileAtomically)),
      threaded_(threaded && kThreadsAvailable) {}

PngFileWriter::~PngFileWriter() {
    if (!thread_.joinable())
        return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_.notify_one();
    thread_.join();
}

void PngFileWriter::StartThread() {
    if (thread_.joinable() || !threaded_)
        return;
    try {
        thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        threaded_ = false;  // no thread to be had: files are written at once, as before
    }
}

void PngFileWriter::Submit(std::filesystem::path path, Texture image, Prepare prepare) {
    StartThread();
    Job job{std::move(path), std::move(image), std::move(prepare)};
    if (!threaded_) {
        Write(job);
        Poll();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // The job being written has left the queue: only a waiting one is replaced.
        auto waiting = queue_.begin();
        while (waiting != queue_.end() && waiting->path != job.path)
            ++waiting;
        if (waiting != queue_.end())
            *waiting = std::move(job);
        else
            queue_.push_back(std::move(job));
    }
    work_.notify_one();
}

bool PngFileWriter::Pending(const std::filesystem::path& path) const {
    if (writing_ == path)
        return true;
    for (const Job& job : queue_)
        if (job.path == path)
            return true;
    return false;
}

void PngFileWriter::WaitFor(const std::filesystem::path& path) {
    // Only the queue is looked at, under the lock: readers on other threads (a simulation's
    // players) never touch what the game's thread changes.
    if (path.empty())
        return;
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return !Pending(path); });
}

void PngFileWriter::Wait() {
    if (thread_.joinable()) {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return queue_.empty() && writing_.empty(); });
    }
    Poll();
}

int PngFileWriter::Poll() {
    std::vector<std::string> errors;
    int failures = 0;
    {
        std::lock_guard lock(mutex_);
        errors.swap(errors_);
        failures = failures_;
    }
    for (const std::string& error : errors)
        Log::Error("{}", error);
    return failures;
}

void PngFileWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty())
            return;  // stopping, and everything asked for is written
        Job job = std::move(queue_.front());
        queue_.pop_front();
        writing_ = job.path;
        lock.unlock();
        Write(job);
        lock.lock();
        writing_.clear();
        idle_.notify_all();
    }
}

void PngFileWriter::Write(Job& job) {
    if (job.prepare)
        job.image = job.prepare(std::move(job.image));
    const PngResult result = writer_(job.path, job.image);
    if (result)
        return;
    std::lock_guard lock(mutex_);
    ++failures_;
    errors_.push_back(result.error);
}

}  // namespace facet::engine
