/*
 * Reads a string whose length comes in seven-bit groups, lowest first: 0xAC 0x02 means 44 + 2 *
 * 128 = 300. A fifth byte that still announces another fails the cursor.
 */
#include "progress/direct_cursor.h"

namespace facet::nrbf {

std::string_view DirectCursor::String() {
    uint32_t n = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        const uint8_t b = U8();
        if (!ok)
            return {};
        n |= static_cast<uint32_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0) {
            if (!Need(n))
                return {};
            const std::string_view s(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
            pos_ += n;
            return s;
        }
    }
    ok = false;
    return {};
}

}  // namespace facet::nrbf
