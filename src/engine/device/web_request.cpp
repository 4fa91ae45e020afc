/*
 * Downloads one address on a worker thread, with curl's functions reached through CurlLibrary. Get
 * finishes the request on the spot if the address is refused or the library is missing; otherwise
 * Run performs the transfer while curl calls WriteBody and Progress. Each path ends in Finish,
 * which publishes the response to the thread that polls or waits. Cancellation travels the other
 * way, through an atomic flag.
 */
#include "engine/device/web_request.h"

#include <fmt/format.h>

#include "engine/device/curl_library.h"

namespace facet::engine {

namespace {

// Lives on Run's stack and points into its response and at the request's cancel flag, so it is
// valid only during that one transfer. tooLarge is needed because curl reports a refused chunk as
// a general write error.
struct Transfer {
    std::vector<uint8_t>* bytes;
    std::size_t maxBytes;
    bool tooLarge = false;
    const std::atomic<bool>* cancelled;
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // Checking before the insert keeps the buffer within maxBytes: with 90 of 100 bytes filled, a
    // chunk of 10 is kept and one of 11 ends the transfer.
    if (transfer->bytes->size() + n > transfer->maxBytes) {
        transfer->tooLarge = true;
        return 0;  // any short count makes curl abort the transfer
    }
    transfer->bytes->insert(transfer->bytes->end(), data, data + n);
    return n;
}

// A nonzero result makes curl stop with CURLE_ABORTED_BY_CALLBACK. Relaxed order is enough, since
// the flag announces no other data.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* transfer = static_cast<Transfer*>(user);
    return transfer->cancelled->load(std::memory_order_relaxed) ? 1 : 0;
}

}  // namespace

std::unique_ptr<WebRequest> WebRequest::Get(std::string url, WebRequestLimits limits) {
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<WebRequest> request(new WebRequest(std::move(url), limits));
    if (auto refusal = CheckDownloadUrl(request->url_)) {
        WebResponse response;
        response.error = fmt::format("download of {}: {}", request->url_, *refusal);
        request->Finish(std::move(response));
        return request;
    }
    if (CurlLibrary::Get() == nullptr) {
        WebResponse response;
        response.error =
            fmt::format("download of {}: the download library is missing", request->url_);
        request->Finish(std::move(response));
        return request;
    }
    // The worker holds a plain pointer to the request. It stays valid because the object does not
    // move when the unique_ptr does, and the destructor joins the thread before the members go.
    request->worker_ = std::thread([r = request.get()] { r->Run(); });
    return request;
}

WebRequest::WebRequest(std::string url, WebRequestLimits limits)
    : url_(std::move(url)), limits_(limits) {}

WebRequest::~WebRequest() {
    // Cancelling first matters: join alone could wait until the transfer's time limit. A request
    // that finished inside Get has no thread to join.
    Cancel();
    if (worker_.joinable())
        worker_.join();
}

const WebResponse& WebRequest::Response() const {
    static const WebResponse kNotFinished{false, 0, {}, "download not finished"};
    return IsDone() ? response_ : kNotFinished;
}

bool WebRequest::WaitFor(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    // The predicate is tested before sleeping, so a finished request returns at once, and again
    // after each wake-up.
    return finished_.wait_for(lock, limit, [this] { return IsDone(); });
}

void WebRequest::Finish(WebResponse response) {
    {
        std::lock_guard lock(mutex_);
        response_ = std::move(response);
        // The release store pairs with the acquire load in IsDone, so a thread that sees true also
        // sees the complete response_ without locking. Storing it under the mutex keeps WaitFor
        // from missing the notification between its test and its sleep.
        done_.store(true, std::memory_order_release);
    }
    finished_.notify_all();
}

void WebRequest::Run() {
    const CurlLibrary& lib = *CurlLibrary::Get();  // opened before the transfer was started
    WebResponse response;
    CURL* curl = lib.easy_init();
    if (curl == nullptr) {
        response.error = fmt::format("download of {}: could not start a transfer", url_);
        Finish(std::move(response));
        return;
    }
    Transfer transfer{&response.bytes, limits_.maxBytes, false, &cancelled_};
    char curlError[CURL_ERROR_SIZE] = {};

    lib.easy_setopt(curl, CURLOPT_URL, url_.c_str());
    lib.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lib.easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    lib.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    lib.easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(limits_.maxRedirects));
    lib.easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(limits_.timeout.count()));
    // Lets curl give up early when the server announces too large a size; WriteBody covers answers
    // that announce none.
    lib.easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBytes));
    // Keeps curl from using signals, which do not suit a transfer on a worker thread.
    lib.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // The loopback address is never sent through a proxy.
    lib.easy_setopt(curl, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    lib.easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    lib.easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Curl calls the progress function only when this is 0; otherwise Cancel could not stop a
    // running transfer.
    lib.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    lib.easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    lib.easy_setopt(curl, CURLOPT_ERRORBUFFER, curlError);
    lib.easy_setopt(curl, CURLOPT_USERAGENT, "facet");

    const CURLcode code = lib.easy_perform(curl);
    // The status has to be read before cleanup frees the handle.
    lib.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    lib.easy_cleanup(curl);

    std::string fault;
    // The order counts: tooLarge comes before the curl codes because its own code would read as a
    // write error. The HTTP status comes last, since curl reports a completed 404 as CURLE_OK
    // here.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        fault = fmt::format("the data is larger than the limit of {} bytes", limits_.maxBytes);
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        fault = fmt::format("no complete answer within {} ms", limits_.timeout.count());
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        fault = "cancelled";
    } else if (code == CURLE_UNSUPPORTED_PROTOCOL) {
        // The first address was checked before starting, so this is a redirect's target.
        fault = "refused a redirect to a scheme other than http or https";
    } else if (code == CURLE_TOO_MANY_REDIRECTS) {
        fault = fmt::format("more than {} redirects", limits_.maxRedirects);
    } else if (code != CURLE_OK) {
        fault = curlError[0] != '\0' ? std::string(curlError) : lib.easy_strerror(code);
    } else if (response.status >= 400) {
        fault = fmt::format("the server answered HTTP {}", response.status);
    }

    if (fault.empty()) {
        response.ok = true;
    } else {
        // Drops a partial body or the server's error page, so a failed response carries no bytes;
        // the status is kept.
        response.bytes.clear();
        response.error = fmt::format("download of {}: {}", url_, fault);
    }
    Finish(std::move(response));
}

}  // namespace facet::engine
