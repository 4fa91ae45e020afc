#pragma once
// Writes files on a thread of its own, one at a time, in the order they were asked for, so that
// the disk never holds up a frame. A write asked for while an earlier one of the same file still
// waits replaces it (the newer contents hold everything the older did); the write under way
// finishes first. The queue writes whatever is still waiting before it goes.
//
// Only one thread asks for writes; any thread but the writer's may wait for them. Where no
// thread can be started (a browser build without threads) each write is done inside Submit.

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

namespace facet::engine {

class FileWriteQueue {
  public:
    using Write = std::function<void()>;
    // Which waiting write of the same file a new one replaces: only the last one asked for
    // (later writes of other files keep their places after it), or wherever it waits.
    enum class Replace { LastIfSameFile, AnyOfSameFile };

    FileWriteQueue(bool threaded, Replace replace);
    ~FileWriteQueue();
    FileWriteQueue(const FileWriteQueue&) = delete;
    FileWriteQueue& operator=(const FileWriteQueue&) = delete;

    // Runs `write`, which makes the file at `path`, on the writer's thread; returns at once.
    void Submit(std::filesystem::path path, Write write);
    // Returns once no write of `path` waits or is under way.
    void WaitFor(const std::filesystem::path& path);
    // Returns once every write asked for so far has been done.
    void Wait();
    // Whether writes go to a thread of their own (false: each is done inside Submit).
    bool threaded() const { return threaded_; }

  private:
    struct Job {
        std::filesystem::path path;
        Write write;
    };
    void StartThread();
    void Run();
    bool Pending(const std::filesystem::path& path) const;  // with mutex_ held

    bool threaded_;
    Replace replace_;
    mutable std::mutex mutex_;
    std::condition_variable work_;  // a job came, or the queue is going
    std::condition_variable idle_;  // a job ended
    std::deque<Job> queue_;
    std::filesystem::path writing_;  // the file being written, while busy_
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;  // started by the first write
};

}  // namespace facet::engine
