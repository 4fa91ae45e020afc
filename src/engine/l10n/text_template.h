#pragma once
// Texts with named parameters: "Sell for {price}" with price = "1.5K" reads "Sell for 1.5K".
// A parameter name is made of letters, digits and '_'. A {name} with no value given stays as
// written, so a missing value is visible instead of silently blank.

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace facet::engine {

using TextParameters = std::map<std::string, std::string, std::less<>>;

std::string FillTemplate(std::string_view text, const TextParameters& parameters);

// The parameter names a text uses, e.g. {"n1", "n2"} for "{n1} / {n2}".
std::set<std::string> TemplateParameterNames(std::string_view text);

}  // namespace facet::engine
