#include "engine/device/web_request.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace facet::engine {
namespace {

using namespace std::chrono_literals;

// A tiny HTTP/1.0 server on 127.0.0.1 (a port the system picks), answering one connection at a
// time from a fixed set of paths. It exists only for the length of one test.
class LocalHttpServer {
  public:
    LocalHttpServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        auto* raw = reinterpret_cast<sockaddr*>(&address);
        if (bind(listener_, raw, sizeof address) != 0 || listen(listener_, 8) != 0)
            return;
        socklen_t length = sizeof address;
        getsockname(listener_, raw, &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LocalHttpServer() {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        close(listener_);
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    bool Running() const { return port_ != 0; }

  private:
    void Serve() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0)
                continue;
            const int client = accept(listener_, nullptr, nullptr);
            if (client < 0)
                continue;
            Answer(client, ReadPath(client));
            close(client);
        }
    }

    std::string ReadPath(int client) {
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
            pollfd p{client, POLLIN, 0};
            if (poll(&p, 1, 1000) <= 0)
                break;
            const ssize_t n = recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        const std::size_t start = request.find(' ');
        const std::size_t end = request.find(' ', start + 1);
        if (start == std::string::npos || end == std::string::npos)
            return {};
        return request.substr(start + 1, end - start - 1);
    }

    static void Send(int client, const std::string& data) {
        std::size_t sent = 0;
        while (sent < data.size()) {
            const ssize_t n = send(client, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return;
            sent += static_cast<std::size_t>(n);
        }
    }

    void Answer(int client, const std::string& path) {
        const auto reply = [client](const std::string& status, const std::string& headers,
                                    const std::string& body, bool withLength = true) {
            std::string head = "HTTP/1.0 " + status + "\r\nConnection: close\r\n" + headers;
            if (withLength)
                head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
            Send(client, head + "\r\n" + body);
        };
        if (path == "/hello") {
            reply("200 OK", "Content-Type: text/plain\r\n", "hello facet");
        } else if (path == "/big") {
            reply("200 OK", "", std::string(100000, 'x'));
        } else if (path == "/big-unannounced") {
            reply("200 OK", "", std::string(100000, 'x'), false);
        } else if (path == "/slow") {
            Send(client, "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nstart");
            for (int i = 0; i < 250 && !stop_; ++i)
                std::this_thread::sleep_for(20ms);
        } else if (path == "/redirect-hello") {
            reply("302 Found", "Location: /hello\r\n", "");
        } else if (path == "/redirect-file") {
            reply("302 Found", "Location: file:///etc/hostname\r\n", "");
        } else if (path == "/redirect-ftp") {
            reply("302 Found", "Location: ftp://127.0.0.1/x\r\n", "");
        } else {
            reply("404 Not Found", "", "no such page");
        }
    }

    int listener_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Polls as the game's frames do, until the request is done.
const WebResponse& AwaitResponse(WebRequest& request) {
    while (!request.IsDone())
        request.WaitFor(50ms);
    return request.Response();
}

class WebDownload : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(server_.Running()); }
    LocalHttpServer server_;
};

TEST_F(WebDownload, FetchesTheBytesOfAPage) {
    auto request = WebRequest::Get(server_.Url("/hello"));
    const auto& response = AwaitResponse(*request);
    ASSERT_TRUE(response.ok) << response.error;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(std::string(response.bytes.begin(), response.bytes.end()), "hello facet");
}

TEST_F(WebDownload, FollowsARedirectToAnotherHttpAddress) {
    auto request = WebRequest::Get(server_.Url("/redirect-hello"));
    const auto& response = AwaitResponse(*request);
    ASSERT_TRUE(response.ok) << response.error;
    EXPECT_EQ(std::string(response.bytes.begin(), response.bytes.end()), "hello facet");
}

TEST_F(WebDownload, ReportsAnHttpErrorStatus) {
    auto request = WebRequest::Get(server_.Url("/missing"));
    const auto& response = AwaitResponse(*request);
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.status, 404);
    EXPECT_TRUE(response.bytes.empty());
    EXPECT_NE(response.error.find("HTTP 404"), std::string::npos) << response.error;
}

TEST_F(WebDownload, StopsAtTheSizeLimitWhetherOrNotTheSizeIsAnnounced) {
    for (const char* path : {"/big", "/big-unannounced"}) {
        WebRequestLimits limits;
        limits.maxBytes = 1000;
        auto request = WebRequest::Get(server_.Url(path), limits);
        const auto& response = AwaitResponse(*request);
        EXPECT_FALSE(response.ok) << path;
        EXPECT_TRUE(response.bytes.empty()) << path;
        EXPECT_NE(response.error.find("larger than the limit of 1000 bytes"), std::string::npos)
            << path << ": " << response.error;
    }
}

TEST_F(WebDownload, GivesUpAtTheTimeLimit) {
    WebRequestLimits limits;
    limits.timeout = 200ms;
    auto request = WebRequest::Get(server_.Url("/slow"), limits);
    const auto& response = AwaitResponse(*request);
    EXPECT_FALSE(response.ok);
    EXPECT_NE(response.error.find("within 200 ms"), std::string::npos) << response.error;
}

TEST_F(WebDownload, RefusesARedirectToAnotherScheme) {
    for (const char* path : {"/redirect-file", "/redirect-ftp"}) {
        auto request = WebRequest::Get(server_.Url(path));
        const auto& response = AwaitResponse(*request);
        EXPECT_FALSE(response.ok) << path;
        EXPECT_TRUE(response.bytes.empty()) << path;
        EXPECT_NE(response.error.find("refused a redirect"), std::string::npos)
            << path << ": " << response.error;
    }
}

TEST(WebDownloadAddress, RefusesOtherSchemesBeforeSendingAnything) {
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/file", "FILE:///etc/passwd",
                            "gopher://127.0.0.1/", "/etc/hostname", "http:/no-host", "http:///x",
                            "http://127.0.0.1/a b"}) {
        auto request = WebRequest::Get(url);
        ASSERT_TRUE(request->IsDone()) << url;
        EXPECT_FALSE(request->Response().ok) << url;
        EXPECT_NE(request->Response().error.find(url), std::string::npos)
            << request->Response().error;
    }
    EXPECT_FALSE(CheckDownloadUrl("HTTPS://127.0.0.1/icon.jpg"));
    EXPECT_NE(CheckDownloadUrl("file:///x")->find("\"file\" is refused"), std::string::npos);
}

TEST_F(WebDownload, DroppingARunningRequestCancelsIt) {
    auto request = WebRequest::Get(server_.Url("/slow"));
    request.reset();  // must return promptly and leave nothing running
    SUCCEED();
}

}  // namespace
}  // namespace facet::engine
