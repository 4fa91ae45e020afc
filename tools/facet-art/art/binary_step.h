#pragma once
// The last step of a conversion: the picture text file becomes the binary picture resource the
// game loads, read and written the way the game itself reads and writes pictures.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace facet::art {

// Throws std::runtime_error naming the file and the fault.
void TextToBinaryPicture(const std::filesystem::path& textFile, bool enableXYOffsets,
                         const std::filesystem::path& binaryFile);

// A binary picture resource as plain values, for previews and checks.
struct StoredTriangle {
    uint8_t r, g, b, a;
    int32_t layer, figure;
    float ax, ay, bx, by, cx, cy;
    bool offsetA, offsetB, offsetC;
};

struct StoredPicture {
    int32_t width = 0, height = 0;
    uint8_t bg[4]{};
    std::vector<StoredTriangle> triangles;
};

StoredPicture ReadBinaryPicture(const std::filesystem::path& binaryFile);

}  // namespace facet::art
