#pragma once
// A web download that does not hold up the frame: Get() starts it on a worker thread and the
// game polls IsDone() once a frame, then reads Response(). Only http and https are fetched, and
// a redirect to any other scheme is refused, so an address handed in from outside can never
// read local files or talk to other services. Every download has a size limit and a time limit.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace facet::engine {

struct WebRequestLimits {
    std::size_t maxBytes = 4 * 1024 * 1024;
    std::chrono::milliseconds timeout{15000};
    int maxRedirects = 5;
};

struct WebResponse {
    bool ok = false;
    long status = 0;  // the HTTP status of the last response, 0 when none arrived
    std::vector<uint8_t> bytes;
    std::string error;  // set when !ok: "download of <url>: <what went wrong>"
};

// Why an address is refused before anything is sent, or nothing when it may be fetched.
std::optional<std::string> CheckDownloadUrl(std::string_view url);

class WebRequest {
  public:
    static std::unique_ptr<WebRequest> Get(std::string url, WebRequestLimits limits = {});

    // Stops a download still running and waits for the worker to end.
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    bool IsDone() const { return done_.load(std::memory_order_acquire); }
    // Valid once IsDone(); before that it is an empty, failed response.
    const WebResponse& Response() const;
    // Blocks until done or until `limit` passed (tools and tests; the game polls instead).
    bool WaitFor(std::chrono::milliseconds limit);
    void Cancel() { cancelled_.store(true, std::memory_order_relaxed); }

    const std::string& Url() const { return url_; }

  private:
    WebRequest(std::string url, WebRequestLimits limits);
    void Run();
    void Finish(WebResponse response);

    std::string url_;
    WebRequestLimits limits_;
    WebResponse response_;
    std::atomic<bool> done_{false};
    std::atomic<bool> cancelled_{false};
    std::mutex mutex_;
    std::condition_variable finished_;
    std::thread worker_;
#ifdef __EMSCRIPTEN__
    friend struct WebRequestFetchCallbacks;
    void* fetch_ = nullptr;  // the browser's fetch still on its way
#endif
};

}  // namespace facet::engine
