#pragma once
// A bounded little-endian cursor that answers false instead of throwing: the direct reader of
// the record files gives up on any surprise and leaves the file to the general reader, which
// names the fault.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "progress/nrbf/nrbf_types.h"

namespace facet::nrbf {

class DirectCursor {
  public:
    explicit DirectCursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    bool ok = true;  // false from the first read past the end or malformed length on

    bool AtEnd() const { return pos_ == bytes_.size(); }
    size_t remaining() const { return bytes_.size() - pos_; }
    uint8_t U8() { return Need(1) ? bytes_[pos_++] : 0; }
    // 1, 4 or 8 bytes, little-endian on every machine the game runs on: copied as they are.
    uint64_t Bits(int size) {
        static_assert(std::endian::native == std::endian::little);
        uint64_t v = 0;
        if (Need(static_cast<size_t>(size))) {
            std::memcpy(&v, bytes_.data() + pos_, static_cast<size_t>(size));
            pos_ += static_cast<size_t>(size);
        }
        return v;
    }
    int32_t I32() { return static_cast<int32_t>(static_cast<uint32_t>(Bits(4))); }
    // A string with its 7-bit varint length; a view into the bytes.
    std::string_view String();
    void Skip(size_t n) {
        if (Need(n))
            pos_ += n;
    }
    void SkipStrings(int n) {
        for (int i = 0; i < n; ++i)
            String();
    }

    bool Expect(uint8_t v) { return U8() == v && ok; }
    bool Expect(RecordType t) { return Expect(static_cast<uint8_t>(t)); }
    bool ExpectString(std::string_view s) { return String() == s && ok; }

  private:
    bool Need(size_t n) {
        if (!ok || remaining() < n)
            ok = false;
        return ok;
    }
    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};

}  // namespace facet::nrbf
