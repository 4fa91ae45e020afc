#pragma once
// A tiny HTTP/1.0 server on 127.0.0.1 (a port the system picks) that answers from a table of
// paths, one connection at a time, and counts the requests it got. It exists only for the length
// of one test.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <utility>

namespace facet::test {

class LocalHttpServer {
  public:
    struct Page {
        // `headers` are further header lines, each ending in "\r\n". Without `announceLength`
        // the body ends only when the connection closes, as some servers do. `stall` keeps the
        // connection open that long after the page is sent, like a peer that went quiet.
        Page(std::string pageStatus, std::string pageBody, std::string moreHeaders = {},
             bool withLength = true, std::chrono::milliseconds stallFor = {})
            : status(std::move(pageStatus)),
              body(std::move(pageBody)),
              headers(std::move(moreHeaders)),
              announceLength(withLength),
              stall(stallFor) {}

        std::string status;
        std::string body;
        std::string headers;
        bool announceLength;
        std::chrono::milliseconds stall;
    };

    // Paths missing from `pages` answer "404 Not Found".
    explicit LocalHttpServer(std::map<std::string, Page> pages);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string Url(const std::string& path) const;
    bool Running() const { return port_ != 0; }
    int requests() const { return requests_.load(); }

  private:
    void Serve();
    void Answer(int client, const std::string& path) const;

    std::map<std::string, Page> pages_;
    int listener_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

}  // namespace facet::test
