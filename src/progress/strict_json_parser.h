#pragma once
// JSON text into an order-keeping JSON value in time linear in its size. The library's own
// parser looks every new key up in the object's list of keys, which is quadratic in the number
// of keys of one object (a save with 200,000 sold counts took minutes); this one appends and
// finds a repeated key with a hash set. A key twice in one object is an error, as the runtime's
// dictionary refuses one.

#include <string>

#include <nlohmann/json.hpp>

namespace facet {

class StrictJsonParser {
  public:
    // Throws std::runtime_error with one line ("not valid JSON: ..." or "key \"k\" appears
    // twice in one object").
    static nlohmann::ordered_json Parse(const std::string& text);
};

}  // namespace facet
