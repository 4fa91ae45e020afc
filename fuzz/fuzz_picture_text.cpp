// Picture text files from anywhere, with and without the XY-offset derivation: the reader either
// fails with a picture error or yields layers numbered without gaps.

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

#include "picture/picture_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const bool xyOffsets = (data[0] & 1) != 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        const facet::PictureFile pic =
            facet::PictureFile::ParsePictureText(text, "fuzz", xyOffsets);
        std::set<int32_t> layers;
        for (const facet::PictureFileTriangle& t : pic.triangles) {
            layers.insert(t.z);
            if (!xyOffsets && (t.offsetA || t.offsetB || t.offsetC))
                std::abort();
        }
        if (!layers.empty() &&
            (*layers.begin() != 0 || *layers.rbegin() != static_cast<int32_t>(layers.size()) - 1))
            std::abort();
    } catch (const facet::PictureFileError&) {
    }
    return 0;
}
