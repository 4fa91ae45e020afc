#pragma once
// Reads the numbers and flags of SVG attribute text: separators are white space and commas,
// and numbers may run together ("1.5.5-2" is 1.5, .5, -2).

#include <optional>
#include <string_view>

namespace facet::art {

class NumberScanner {
  public:
    explicit NumberScanner(std::string_view text) : text_(text) {}

    void SkipSeparators();
    bool AtEnd();
    // The next character after separators, or 0 at the end.
    char Peek();
    void Advance() { ++pos_; }
    // A number; nothing (and no progress) when none starts here.
    std::optional<double> Number();
    // An arc flag: a single 0 or 1, which may run into the next number ("a1 1 0 011 1").
    std::optional<bool> Flag();
    size_t Position() const { return pos_; }

  private:
    std::string_view text_;
    size_t pos_ = 0;
};

}  // namespace facet::art
