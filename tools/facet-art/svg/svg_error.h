#pragma once
// The one failure of SVG reading: what could not be read, and why.

#include <stdexcept>
#include <string>

namespace facet::art {

class SvgError : public std::runtime_error {
  public:
    explicit SvgError(const std::string& reason) : std::runtime_error(reason) {}
};

}  // namespace facet::art
