/*
 * Hands each write to one background thread through a queue guarded by mutex_. Submit adds or
 * replaces a waiting job and signals work_; Run takes jobs from the front, writes them with the
 * lock released, and signals idle_ after each, which is what WaitFor and Wait sleep on. Without a
 * thread, Submit runs the write itself and the queue stays empty.
 */
#include "engine/core/file_write_queue.h"

#include <system_error>
#include <utility>

namespace facet::engine {
namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreadsAvailable = false;
#else
constexpr bool kThreadsAvailable = true;
#endif

}  // namespace

FileWriteQueue::FileWriteQueue(bool threaded, Replace replace)
    : threaded_(threaded && kThreadsAvailable), replace_(replace) {}

FileWriteQueue::~FileWriteQueue() {
    // No thread was ever started, so no job can be waiting.
    if (!thread_.joinable())
        return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_.notify_one();
    thread_.join();
}

void FileWriteQueue::StartThread() {
    // Called by every Submit; does nothing once the thread runs or threading is off.
    if (thread_.joinable() || !threaded_)
        return;
    try {
        thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        threaded_ = false;  // no thread to be had: files are written at once
    }
}

void FileWriteQueue::Submit(std::filesystem::path path, Write write) {
    StartThread();
    if (!threaded_) {
        write();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // The job being written has left the queue: only a waiting one is replaced.
        auto same = queue_.end();
        // With A and B waiting, a new A gives A, B under AnyOfSameFile, the new contents taking
        // the old place, but A, B, A under LastIfSameFile.
        if (replace_ == Replace::AnyOfSameFile) {
            for (auto it = queue_.begin(); it != queue_.end() && same == queue_.end(); ++it)
                if (it->path == path)
                    same = it;
        } else if (!queue_.empty() && queue_.back().path == path) {
            same = std::prev(queue_.end());
        }
        if (same != queue_.end())
            same->write = std::move(write);
        else
            queue_.push_back({std::move(path), std::move(write)});
    }
    work_.notify_one();
}

bool FileWriteQueue::Pending(const std::filesystem::path& path) const {
    if (busy_ && writing_ == path)
        return true;
    for (const Job& job : queue_)
        if (job.path == path)
            return true;
    return false;
}

void FileWriteQueue::WaitFor(const std::filesystem::path& path) {
    if (path.empty())
        return;
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return !Pending(path); });
}

void FileWriteQueue::Wait() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void FileWriteQueue::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Stopping alone does not end the loop: an empty queue here means stopping_ woke it, while
        // waiting jobs are still written first.
        if (queue_.empty())
            return;  // going, and everything asked for is written
        Job job = std::move(queue_.front());
        queue_.pop_front();
        // The job has left the queue, so writing_ and busy_ must be set before unlocking, or
        // Pending would miss it and WaitFor return early.
        writing_ = job.path;
        busy_ = true;
        lock.unlock();
        job.write();
        lock.lock();
        busy_ = false;
        // Waiters may watch different paths, so all of them must check again.
        idle_.notify_all();
    }
}

}  // namespace facet::engine
