#pragma once
// A bounded little-endian cursor over untrusted bytes. Every read checks that the bytes are
// there first; a short read or a malformed string throws NrbfError naming the offset and the
// record being read.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace facet::nrbf {

// The record being read, for messages; its name is only built when a fault is reported.
struct RecordContext {
    int code = -1;                           // -1: between records
    const std::string* className = nullptr;  // once the record's class is known
    std::string Name() const;
};

class ByteReader {
  public:
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    size_t offset() const { return pos_; }
    size_t remaining() const { return bytes_.size() - pos_; }
    bool AtEnd() const { return pos_ == bytes_.size(); }

    // The record named in messages from here on.
    void SetRecord(RecordContext record) { record_ = record; }
    RecordContext record() const { return record_; }

    uint8_t U8();
    int32_t I32();
    uint64_t Bits(int size);  // 1, 2, 4 or 8 bytes, little-endian
    // A string with a 7-bit varint length prefix counting UTF-8 bytes.
    std::string String();
    // One UTF-8 encoded character (a Char primitive).
    std::string Utf8Char();

    [[noreturn]] void Fail(const std::string& fault) const;
    [[noreturn]] void FailAt(size_t offset, const std::string& fault) const;

  private:
    void Need(size_t n, const char* what);

    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
    RecordContext record_;
};

// True when `text` is well-formed UTF-8 (no overlongs, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view text);

}  // namespace facet::nrbf
