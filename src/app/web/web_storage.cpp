/*
 * Decides when the data folder needs writing out by comparing a text signature of its files with
 * the one kept from the last flush; the page's own function does the writing, if it is defined.
 */
#include "app/web/web_storage.h"

#include <emscripten/emscripten.h>

#include <fmt/format.h>

#include <system_error>

namespace facet::app {

namespace {

// clang-format off
EM_JS(void, facet_storage_flush, (), {
    if (typeof Module.facetFlushStorage === "function")
        Module.facetFlushStorage();
});
// clang-format on

}  // namespace

std::string WebStorage::Signature() const {
    std::string signature;
    std::error_code ec;
    // With the error code overloads a missing folder or a failed step ends the walk instead of
    // throwing.
    auto it = std::filesystem::recursive_directory_iterator(folder_, ec);
    for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code entry;
        if (!it->is_regular_file(entry))
            continue;
        const auto size = it->file_size(entry);
        const auto time = it->last_write_time(entry).time_since_epoch().count();
        // A 120-byte file /d/a with time 7 adds "/d/a:120:7;", so removing or renaming a file
        // shows too.
        signature += fmt::format("{}:{}:{};", it->path().string(), size, time);
    }
    return signature;
}

void WebStorage::FlushIfChanged() {
    std::string now = Signature();
    if (now == flushed_)
        return;
    flushed_ = std::move(now);
    facet_storage_flush();
}

void WebStorage::Flush() {
    flushed_ = Signature();
    facet_storage_flush();
}

}  // namespace facet::app
