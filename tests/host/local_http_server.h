/*
 * Opens a listening socket in the constructor and hands it to one worker thread, which accepts a
 * connection, reads the request, sends the whole answer and closes it before taking the next. The
 * page table is filled before that thread starts and only read afterwards, so it needs no lock.
 * The stop flag and the request counter change while both threads run, so both are atomic.
 */
#pragma once
// A tiny HTTP/1.0 server on 127.0.0.1 (a port the system picks) that answers from a table of
// paths and counts the requests it got. It exists only for the length of one test.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <utility>

namespace facet::test {

class LocalHttpServer {
  public:
    struct Page {
        std::string status = "200 OK";
        std::string body;
    };

    explicit LocalHttpServer(std::map<std::string, Page> pages) : pages_(std::move(pages)) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        auto* raw = reinterpret_cast<sockaddr*>(&address);
        // A failure leaves port_ at 0 and no thread started, which Running() reports as false.
        if (bind(listener_, raw, sizeof address) != 0 || listen(listener_, 8) != 0)
            return;
        socklen_t length = sizeof address;
        // The socket was bound to port 0, so the port really given is known only after asking for
        // it here.
        getsockname(listener_, raw, &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LocalHttpServer() {
        // The order matters: the flag ends the loop, the join waits for an answer in progress, and
        // only then may the socket the worker polls be closed.
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        close(listener_);
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    bool Running() const { return port_ != 0; }
    int requests() const { return requests_.load(); }

  private:
    void Serve() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            // The 20 ms limit lets an idle loop look at stop_ again; a blocking accept would hang
            // the destructor.
            if (poll(&p, 1, 20) <= 0)
                continue;
            const int client = accept(listener_, nullptr, nullptr);
            if (client < 0)
                continue;
            // Counted before the answer goes out, so a client that has its answer is already
            // included, a 404 too.
            ++requests_;
            Answer(client, ReadPath(client));
            close(client);
        }
    }

    static std::string ReadPath(int client) {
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
        // For "GET /icon.png HTTP/1.0" the spaces are at 3 and 13, so nine characters from 4 are
        // taken: "/icon.png".
        const std::size_t start = request.find(' ');
        const std::size_t end = request.find(' ', start + 1);
        if (start == std::string::npos || end == std::string::npos)
            return {};
        return request.substr(start + 1, end - start - 1);
    }

    static void Send(int client, const std::string& data) {
        std::size_t sent = 0;
        while (sent < data.size()) {
            // send may take only part of the data, hence the loop; MSG_NOSIGNAL turns a closed
            // peer into an error return instead of a SIGPIPE that ends the test program.
            const ssize_t n = send(client, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return;
            sent += static_cast<std::size_t>(n);
        }
    }

    void Answer(int client, const std::string& path) const {
        const auto found = pages_.find(path);
        const Page page = found != pages_.end() ? found->second : Page{"404 Not Found", "none"};
        Send(client, "HTTP/1.0 " + page.status + "\r\nConnection: close\r\nContent-Length: " +
                         std::to_string(page.body.size()) + "\r\n\r\n" + page.body);
    }

    std::map<std::string, Page> pages_;
    int listener_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

}  // namespace facet::test
