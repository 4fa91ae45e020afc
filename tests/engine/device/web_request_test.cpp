/*
 * Runs downloads against a small HTTP server inside the test process and checks the results and
 * the error texts. Each test starts a request, waits until it is done and then reads the response.
 * The pages cover plain success, redirects, a missing page, oversized bodies and a stalled
 * transfer. Addresses that are refused up front are tested without the server.
 */
#include "engine/device/web_request.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "support/local_http_server.h"

namespace facet::engine {
namespace {

using namespace std::chrono_literals;
using test::LocalHttpServer;

// The body is empty and the Location header carries the target, which may be a path on this server
// or a full address.
LocalHttpServer::Page Redirect(const std::string& location) {
    return {"302 Found", "", "Location: " + location + "\r\n"};
}

// Polls as the game's frames do, until the request is done.
const WebResponse& AwaitResponse(WebRequest& request) {
    while (!request.IsDone())
        request.WaitFor(50ms);
    return request.Response();
}

// googletest builds a new fixture for each test, so every test has its own server. SetUp checks
// that it runs, because a server that failed to start would otherwise look like a download error.
class WebDownload : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(server_.Running()); }
    LocalHttpServer server_{{
        {"/hello", {"200 OK", "hello facet", "Content-Type: text/plain\r\n"}},
        {"/big", {"200 OK", std::string(100000, 'x')}},
        {"/big-unannounced", {"200 OK", std::string(100000, 'x'), "", false}},
        // Promises 100 bytes, sends five, then goes quiet for far longer than any time limit.
        {"/slow", {"200 OK", "start", "Content-Length: 100\r\n", false, 5000ms}},
        {"/redirect-hello", Redirect("/hello")},
        {"/redirect-file", Redirect("file:///etc/hostname")},
        {"/redirect-ftp", Redirect("ftp://127.0.0.1/x")},
    }};
};

TEST_F(WebDownload, FetchesTheBytesOfAPage) {
    auto request = WebRequest::Get(server_.Url("/hello"));
    // The response is a reference obtained from the request, so the request must be kept while it
    // is read.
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

// No page is set up for this path, so the server answers 404. The status is still reported, but
// the request fails and carries no body.
TEST_F(WebDownload, ReportsAnHttpErrorStatus) {
    auto request = WebRequest::Get(server_.Url("/missing"));
    const auto& response = AwaitResponse(*request);
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.status, 404);
    EXPECT_TRUE(response.bytes.empty());
    EXPECT_NE(response.error.find("HTTP 404"), std::string::npos) << response.error;
}

// The body is 100000 bytes against a limit of 1000. When the size is not announced, the limit can
// only be noticed while the bytes arrive. Either way the part already received is not handed out.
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
    // Far below the 5 seconds for which the page goes quiet, so the limit has to end the transfer.
    // The error text repeats the limit.
    limits.timeout = 200ms;
    auto request = WebRequest::Get(server_.Url("/slow"), limits);
    const auto& response = AwaitResponse(*request);
    EXPECT_FALSE(response.ok);
    EXPECT_NE(response.error.find("within 200 ms"), std::string::npos) << response.error;
}

// The first address is plain HTTP and passes the check, so the scheme has to be checked again when
// the redirect arrives.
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

// Besides other schemes, the list holds malformed addresses: no scheme, a single slash, an empty
// host and a space in the path. The request is already done when Get returns, and its error quotes
// the address.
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
    // An accepted address gives an empty result and a refused one gives the reason. The scheme is
    // matched without regard to case.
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
