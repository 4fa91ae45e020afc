// Sharing in the browser: the system's share sheet (navigator.share with the file) where the
// browser offers one for files, otherwise the file is handed over as a download.

#include <emscripten/emscripten.h>

#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/device/share.h"

namespace facet::engine {

namespace {

Share::Observer& observer() {
    static Share::Observer o;
    return o;
}

// clang-format off
EM_JS(void, facet_share_file, (const char* name, const unsigned char* bytes, int size), {
    const fileName = UTF8ToString(name);
    const data = HEAPU8.slice(bytes, bytes + size);
    const type = fileName.endsWith(".png") ? "image/png" : "application/octet-stream";
    const download = () => {
        const url = URL.createObjectURL(new Blob([data], {type}));
        const a = document.createElement("a");
        a.href = url;
        a.download = fileName;
        document.body.appendChild(a);
        a.click();
        a.remove();
        setTimeout(() => URL.revokeObjectURL(url), 10000);
    };
    try {
        // The File is built inside the try because this or canShare may throw; the empty catch
        // then lets control reach the download.
        const file = new File([data], fileName, {type});
        if (navigator.canShare && navigator.canShare({files: [file]})) {
            // The promise settles after this function has returned. AbortError means the player
            // closed the sheet, so nothing more happens; another error falls back to the download.
            navigator.share({files: [file]}).catch((e) => {
                if (e && e.name !== "AbortError")
                    download();
            });
            // Without this return the file would be offered in the sheet and downloaded as well.
            return;
        }
    } catch (e) {
    }
    download();
});
// clang-format on

}  // namespace

bool Share::ShowsWhereItWent() {
    return true;
}

bool Share::ShareFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::Error("share: there is no file at {}", file.string());
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    // The whole file is read into memory, since the script takes a pointer and a length.
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>()};
    Log::Info("share: {} ({} bytes)", file.string(), bytes.size());
    // Just the last path component is passed on, so "shots/a.png" arrives as "a.png" and gets the
    // type image/png. The script copies the bytes out of the heap with slice before it returns, so
    // the vector may be freed while the share sheet is still open.
    facet_share_file(file.filename().string().c_str(), bytes.data(),
                     static_cast<int>(bytes.size()));
    // The observer runs once the bytes are handed over; neither it nor the returned true says that
    // the player completed the share.
    if (observer())
        observer()(file);
    return true;
}

Share::Observer Share::SetObserver(Observer o) {
    std::swap(observer(), o);
    return o;
}

}  // namespace facet::engine
