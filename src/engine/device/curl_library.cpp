/*
 * Loads libcurl at run time and fills a table of function pointers from it. Get runs Open on the
 * first call: open the library, look up each function, then run curl's global start-up. The table
 * is handed out only if all three steps succeed; otherwise the reason is logged and callers get
 * null.
 */
#include "engine/device/curl_library.h"

#include <dlfcn.h>

#include "engine/core/log.h"

namespace facet::engine {
namespace {

// The soname of the library Debian's libcurl4 installs (the one the game is built against).
constexpr const char* kLibrary = "libcurl.so.4";

// Takes the pointer's type from the field passed in, so each name must be paired with the field of
// matching signature.
template <typename Function>
bool Resolve(void* handle, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

const CurlLibrary* Open() {
    // RTLD_NOW makes unresolved symbols fail here rather than in a later call, and RTLD_LOCAL
    // keeps curl's symbols from resolving those of libraries loaded afterwards.
    void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        Log::Error("downloads are off: cannot open {} ({})", kLibrary, dlerror());
        return nullptr;
    }
    // Kept open for the rest of the process, as a linked library would be.
    static CurlLibrary curl;
    const bool complete = Resolve(handle, "curl_global_init", curl.global_init) &&
                          Resolve(handle, "curl_easy_init", curl.easy_init) &&
                          Resolve(handle, "curl_easy_setopt", curl.easy_setopt) &&
                          Resolve(handle, "curl_easy_perform", curl.easy_perform) &&
                          Resolve(handle, "curl_easy_getinfo", curl.easy_getinfo) &&
                          Resolve(handle, "curl_easy_cleanup", curl.easy_cleanup) &&
                          Resolve(handle, "curl_easy_strerror", curl.easy_strerror);
    if (!complete) {
        Log::Error("downloads are off: {} lacks a function the game calls", kLibrary);
        return nullptr;
    }
    if (curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        Log::Error("downloads are off: {} did not start", kLibrary);
        return nullptr;
    }
    return &curl;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
    // Initialising a local static is thread-safe and happens once. A null result is kept too, so a
    // failed open is not tried again in this process.
    static const CurlLibrary* const library = Open();
    return library;
}

}  // namespace facet::engine
