// Binary pictures from anywhere: the reader either fails cleanly or yields a record that
// writes back to bytes which read as the same record.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "picture/picture_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using facet::PictureFile;
    PictureFile pic;
    try {
        pic = PictureFile::ParseBinary(std::span<const uint8_t>(data, size), "fuzz");
    } catch (const facet::PictureFileError&) {
        return 0;
    }
    // Sizes are quantised on the first write; from then on the bytes must be stable.
    const std::vector<uint8_t> once = pic.ToBinary();
    const std::vector<uint8_t> twice = PictureFile::ParseBinary(once, "fuzz").ToBinary();
    if (once != twice)
        std::abort();
    for (facet::PictureFileTriangle& t : pic.triangles)
        t.calcBB();
    return 0;
}
