#pragma once
// What the catalogue needs from parts of the game built on top of it: the level number of the
// picture being drawn (the game controller's `CurrentLevelNumber`: the entry's position + 1, 0
// when no picture is loaded) and the localized text of a key (the localization component).
// Those parts install their sources at start-up; until then the level number is 0 and a key's
// text is the key itself. Tests set the sources directly.

#include <functional>
#include <string>
#include <string_view>

namespace facet {

class CatalogueSeams {
  public:
    using LevelNumberSource = std::function<int()>;
    using Translator = std::function<std::string(std::string_view key)>;

    // An empty function restores the default.
    static void SetCurrentLevelNumberSource(LevelNumberSource source);
    static void SetTranslator(Translator translator);
    // Both defaults again.
    static void Reset();

    static int CurrentLevelNumber();
    static std::string Translate(std::string_view key);
};

}  // namespace facet
