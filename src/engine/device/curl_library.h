#pragma once
// The download library (libcurl), opened the first time something is downloaded rather than
// linked: with its TLS and protocol libraries it is five megabytes resident from the start of
// every game, and only a cross-promotion's icon is ever fetched, by few players and seldom.

#include <curl/curl.h>

namespace facet::engine {

struct CurlLibrary {
    CURLcode (*global_init)(long flags) = nullptr;
    CURL* (*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL* curl, CURLoption option, ...) = nullptr;
    CURLcode (*easy_perform)(CURL* curl) = nullptr;
    CURLcode (*easy_getinfo)(CURL* curl, CURLINFO info, ...) = nullptr;
    void (*easy_cleanup)(CURL* curl) = nullptr;
    const char* (*easy_strerror)(CURLcode code) = nullptr;

    // The library, opened and initialised once for the whole process (any thread may ask
    // first); null when it is not installed or lacks a function, which the log says once.
    static const CurlLibrary* Get();
};

}  // namespace facet::engine
