/*
 * Reads numbers, strings and characters from a byte span, moving one shared position forward. Each
 * read first passes through Need, so a short file ends in an exception and not in a read past the
 * end. Strings and characters are also checked by IsValidUtf8 before they are returned.
 */
#include "progress/nrbf/nrbf_byte_reader.h"

#include "progress/nrbf/nrbf_error.h"
#include "progress/nrbf/nrbf_types.h"

namespace facet::nrbf {

std::string RecordContext::Name() const {
    if (code < 0)
        return {};
    std::string name = RecordTypeName(static_cast<uint8_t>(code));
    if (className != nullptr)
        name += " '" + *className + "'";
    return name;
}

void ByteReader::Fail(const std::string& fault) const {
    throw NrbfError(pos_, record_.Name(), fault);
}

void ByteReader::FailAt(size_t offset, const std::string& fault) const {
    throw NrbfError(offset, record_.Name(), fault);
}

void ByteReader::Need(size_t n, const char* what) {
    // Compared with what is left, not as position plus n, so a huge n cannot wrap around.
    if (remaining() < n) {
        Fail(std::string("the file ends inside ") + what + " (" + std::to_string(n) +
             " bytes needed, " + std::to_string(remaining()) + " left)");
    }
}

uint8_t ByteReader::U8() {
    Need(1, "a byte");
    return bytes_[pos_++];
}

int32_t ByteReader::I32() {
    return static_cast<int32_t>(static_cast<uint32_t>(Bits(4)));
}

uint64_t ByteReader::Bits(int size) {
    Need(static_cast<size_t>(size), "a number");
    uint64_t v = 0;
    // Put together by shifts, so the result does not depend on the machine's byte order: 2C 01
    // gives 0x2C + 0x100 = 300.
    for (int i = 0; i < size; ++i)
        v |= static_cast<uint64_t>(bytes_[pos_ + static_cast<size_t>(i)]) << (8 * i);
    pos_ += static_cast<size_t>(size);
    return v;
}

std::string ByteReader::String() {
    const size_t start = pos_;
    uint32_t length = 0;
    for (int i = 0;; ++i) {
        if (i == 5)
            FailAt(start, "string length prefix longer than 5 bytes");
        const uint8_t b = U8();
        // Four bytes have already filled 28 bits, so the fifth may add just three more; a larger
        // value would pass 2^31-1 or announce a sixth byte.
        if (i == 4 && b > 0x07)
            FailAt(start, "string length above 2^31-1");
        length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
        if ((b & 0x80) == 0)
            break;
    }
    // Checked before the string is built, so a false length in the file cannot cause a large
    // allocation.
    Need(length, "a string");
    std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    if (!IsValidUtf8(text))
        Fail("string is not valid UTF-8");
    pos_ += length;
    return text;
}

std::string ByteReader::Utf8Char() {
    // At the end of the data a zero lead asks for one byte, which makes Need report the short
    // file.
    const uint8_t lead = bytes_.empty() || AtEnd() ? 0 : bytes_[pos_];
    // The length comes from the lead byte alone, such as 3 for 0xE2. A stray continuation byte
    // such as 0x80 is taken as 2 and then refused by the UTF-8 check.
    const size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    Need(n, "a character");
    std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
    if (!IsValidUtf8(text))
        Fail("character is not valid UTF-8");
    pos_ += n;
    return text;
}

bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<uint8_t>(text[i]);
        size_t n = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            n = 1;
            cp = c & 0x1Fu;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2;
            cp = c & 0x0Fu;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3;
            cp = c & 0x07u;
        } else {
            return false;
        }
        for (size_t k = 1; k <= n; ++k) {
            if (i + k >= text.size())
                return false;
            const auto cc = static_cast<uint8_t>(text[i + k]);
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        // Indexed by the number of continuation bytes: the smallest code point that needs them. C0
        // 80 decodes to 0, below 0x80 for one continuation byte, and is refused as overlong.
        static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

}  // namespace facet::nrbf
