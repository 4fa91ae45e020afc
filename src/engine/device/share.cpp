/*
 * Shares a file by telling the player its path: the path is made absolute, logged, copied to the
 * clipboard when SDL video is running and printed, and then the observer is called.
 */
#include "engine/device/share.h"

#include <SDL.h>

#include <fmt/format.h>

#include <cstdio>
#include <system_error>

#include "engine/core/log.h"

namespace facet::engine {

namespace {

Share::Observer& observer() {
    static Share::Observer o;
    return o;
}

}  // namespace

bool Share::ShowsWhereItWent() {
    return false;
}

bool Share::ShareFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::Error("share: there is no file at {}", file.string());
        return false;
    }
    const std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    const std::string shown = ec ? file.string() : absolute.string();
    Log::Info("share: the file is at {}", shown);
    bool onClipboard = false;
    // SDL's clipboard belongs to the video subsystem, so a run without a window skips it. A failed
    // copy only shortens the printed line; the share still counts as done.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        onClipboard = SDL_SetClipboardText(shown.c_str()) == 0;
        if (!onClipboard)
            Log::Info("share: could not use the clipboard: {}", SDL_GetError());
    }
    // The desktop's share sheet: the player is told where the file is, whatever the log level.
    fmt::print("Shared file: {}{}\n", shown, onClipboard ? " (the path is on the clipboard)" : "");
    std::fflush(stdout);
    if (observer())
        observer()(file);
    return true;
}

Share::Observer Share::SetObserver(Observer o) {
    // After the swap the parameter holds the previous observer, ready to be returned.
    std::swap(observer(), o);
    return o;
}

}  // namespace facet::engine
