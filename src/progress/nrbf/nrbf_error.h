#pragma once
// A stream that is not a well-formed record file: one line naming the byte offset and the record
// being read when the fault was found.

#include <cstddef>
#include <stdexcept>
#include <string>

namespace facet::nrbf {

// `text` with control characters shown as \xNN, so that names and keys from a file cannot break
// a message over lines or drive a terminal.
inline std::string Printable(const std::string& text) {
    static const char* kHex = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            out += "\\x";
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            out += c;
        }
    }
    return out;
}

class NrbfError : public std::runtime_error {
  public:
    NrbfError(size_t offset, const std::string& record, const std::string& fault)
        : std::runtime_error(Printable("at byte " + std::to_string(offset) +
                                       (record.empty() ? "" : " (" + record + ")") + ": " + fault)),
          offset_(offset) {}

    size_t offset() const { return offset_; }

  private:
    size_t offset_;
};

}  // namespace facet::nrbf
