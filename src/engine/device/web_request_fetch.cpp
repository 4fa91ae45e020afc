// Downloads in the browser: the page's own fetch (emscripten_fetch), which never holds up the
// frame and needs no worker thread. The limits are the desktop's: only http and https (checked
// before anything is sent; the browser follows redirects only to those), a size limit (the
// transfer is dropped as soon as more arrives) and a time limit.

#include <emscripten/fetch.h>
#include <fmt/format.h>

#include <cstring>

#include "engine/device/web_request.h"

namespace facet::engine {

namespace {

// The fetch outlives nothing: the request it reports to is found through this record, which the
// request clears when it goes first.
struct FetchLink {
    WebRequest* request = nullptr;
    std::size_t maxBytes = 0;
    std::chrono::milliseconds timeout{};
    bool tooLarge = false;
};

}  // namespace

struct WebRequestFetchCallbacks {
    static void Done(emscripten_fetch_t* fetch, bool succeeded) {
        auto* link = static_cast<FetchLink*>(fetch->userData);
        if (link->request != nullptr) {
            WebRequest& r = *link->request;
            WebResponse response;
            response.status = fetch->status;
            std::string fault;
            if (link->tooLarge) {
                fault =
                    fmt::format("the data is larger than the limit of {} bytes", link->maxBytes);
            } else if (fetch->numBytes > link->maxBytes) {
                fault =
                    fmt::format("the data is larger than the limit of {} bytes", link->maxBytes);
            } else if (!succeeded && fetch->status == 0) {
                fault = fmt::format(
                    "no complete answer within {} ms (or the page may not "
                    "read it)",
                    link->timeout.count());
            } else if (fetch->status >= 400) {
                fault = fmt::format("the server answered HTTP {}", fetch->status);
            } else if (!succeeded) {
                fault = fetch->statusText[0] != '\0' ? std::string(fetch->statusText)
                                                     : std::string("the transfer failed");
            }
            if (fault.empty()) {
                response.ok = true;
                const auto* data = reinterpret_cast<const uint8_t*>(fetch->data);
                response.bytes.assign(data, data + fetch->numBytes);
            } else {
                response.error = fmt::format("download of {}: {}", r.Url(), fault);
            }
            r.fetch_ = nullptr;
            r.Finish(std::move(response));
        }
        delete link;
        emscripten_fetch_close(fetch);
    }
    static void Succeeded(emscripten_fetch_t* fetch) { Done(fetch, true); }
    static void Failed(emscripten_fetch_t* fetch) { Done(fetch, false); }
    static void Progress(emscripten_fetch_t* fetch) {
        auto* link = static_cast<FetchLink*>(fetch->userData);
        if (fetch->dataOffset + fetch->numBytes > link->maxBytes ||
            fetch->totalBytes > link->maxBytes)
            link->tooLarge = true;
    }
};

std::unique_ptr<WebRequest> WebRequest::Get(std::string url, WebRequestLimits limits) {
    std::unique_ptr<WebRequest> request(new WebRequest(std::move(url), limits));
    if (auto refusal = CheckDownloadUrl(request->url_)) {
        WebResponse response;
        response.error = fmt::format("download of {}: {}", request->url_, *refusal);
        request->Finish(std::move(response));
        return request;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(limits.timeout.count());
    auto* link = new FetchLink{request.get(), limits.maxBytes, limits.timeout};
    attr.userData = link;
    attr.onsuccess = WebRequestFetchCallbacks::Succeeded;
    attr.onerror = WebRequestFetchCallbacks::Failed;
    attr.onprogress = WebRequestFetchCallbacks::Progress;
    request->fetch_ = link;
    emscripten_fetch(&attr, request->url_.c_str());
    return request;
}

WebRequest::WebRequest(std::string url, WebRequestLimits limits)
    : url_(std::move(url)), limits_(limits) {}

WebRequest::~WebRequest() {
    // The fetch may still answer; it then finds no request to report to.
    if (fetch_ != nullptr)
        static_cast<FetchLink*>(fetch_)->request = nullptr;
}

const WebResponse& WebRequest::Response() const {
    static const WebResponse kNotFinished{false, 0, {}, "download not finished"};
    return IsDone() ? response_ : kNotFinished;
}

bool WebRequest::WaitFor(std::chrono::milliseconds) {
    // The page cannot block for an answer; callers in the browser poll IsDone() instead.
    return IsDone();
}

void WebRequest::Finish(WebResponse response) {
    response_ = std::move(response);
    done_.store(true, std::memory_order_release);
}

void WebRequest::Run() {}

}  // namespace facet::engine
