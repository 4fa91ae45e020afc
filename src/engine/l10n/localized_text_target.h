#pragma once
// What a localization label writes its text into: a text component on the same node that
// implements this receives the label's text whenever it changes.

#include <string>

namespace facet::engine {

class LocalizedTextTarget {
  public:
    virtual void SetLocalizedText(const std::string& text) = 0;

  protected:
    ~LocalizedTextTarget() = default;
};

}  // namespace facet::engine
