#pragma once
// A picture that cannot be read or written: the message names the file or resource and where in
// it the fault lies.

#include <stdexcept>
#include <string>

namespace facet {

class PictureFileError : public std::runtime_error {
  public:
    explicit PictureFileError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace facet
