/*
 * Assembles input for the picture reader by appending fields to one byte vector; each call returns
 * the object, so calls can be chained.
 */
#pragma once
// Builds binary picture bytes field by field, independently of the writer under test.

#include <bit>
#include <cstdint>
#include <vector>

namespace facet::test {

struct PictureBytes {
    std::vector<uint8_t> bytes;

    PictureBytes& U8(uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    PictureBytes& I32(int32_t v) {
        // Bytes go out lowest first, so 1 becomes 01 00 00 00 and -2 becomes FE FF FF FF.
        const auto u = static_cast<uint32_t>(v);
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<uint8_t>(u >> shift));
        return *this;
    }
    PictureBytes& F32(float v) { return I32(std::bit_cast<int32_t>(v)); }

    // Appends 16 bytes. The count is not tied to the records that follow, which lets tests promise
    // more than they supply.
    PictureBytes& Header(int32_t count, int32_t width, int32_t height, uint8_t r, uint8_t g,
                         uint8_t b, uint8_t a) {
        return I32(count).I32(width).I32(height).U8(r).U8(g).U8(b).U8(a);
    }
    // Appends 4 + 8 + 24 + 3 = 39 bytes.
    PictureBytes& Record(uint8_t r, uint8_t g, uint8_t b, uint8_t a, int32_t z, int32_t figure,
                         float ax, float ay, float bx, float by, float cx, float cy,
                         uint8_t offsetA, uint8_t offsetB, uint8_t offsetC) {
        U8(r).U8(g).U8(b).U8(a).I32(z).I32(figure);
        F32(ax).F32(ay).F32(bx).F32(by).F32(cx).F32(cy);
        return U8(offsetA).U8(offsetB).U8(offsetC);
    }
};

}  // namespace facet::test
