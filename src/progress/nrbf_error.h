#pragma once
// A stream that is not a well-formed record file: one line naming the byte offset and the record
// being read when the fault was found.

#include <cstddef>
#include <stdexcept>
#include <string>

namespace facet::nrbf {

class NrbfError : public std::runtime_error {
  public:
    NrbfError(size_t offset, const std::string& record, const std::string& fault)
        : std::runtime_error("at byte " + std::to_string(offset) +
                             (record.empty() ? "" : " (" + record + ")") + ": " + fault),
          offset_(offset) {}

    size_t offset() const { return offset_; }

  private:
    size_t offset_;
};

}  // namespace facet::nrbf
