#pragma once
// The drawing screen's money line (the money with thousands grouped, after "金币:" in Chinese),
// the label that counts the pictures left before the next chapter, and the speed-up gauge. The
// money line is rebuilt only every 3rd frame while the speed-up runs (else every 5th) and only on
// a change of at least 1, or when the language changes; the chapter label only when its number
// changes.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace facet::engine {
class LocalizedLabel;
class RectTransform;
class Text;
}  // namespace facet::engine

namespace facet {

class Speed2x;

class DrawModeInfo : public engine::Component {
  public:
    // From this amount on the line shows the coin counter's short form ("1000MB"): nineteen
    // grouped digits are as many as the line's plate holds at a readable size.
    static constexpr double kFullDigitsBelow = 1e15;

    DrawModeInfo() = default;
    DrawModeInfo(const DrawModeInfo&) = default;

    // Set by the scene.
    engine::RectTransform* rectTransform = nullptr;
    engine::Text* moneyFull = nullptr;
    engine::LocalizedLabel* chapterUnlock = nullptr;
    Speed2x* speed2x = nullptr;

    void UpdateNewChapterUnlockText();

    // The money line for an amount in the line's text with its {money} parameter ("金币:{money}"
    // in Chinese): the nearest whole number, commas between thousands (0 writes no digits, so
    // the Chinese line shows its prefix alone); from kFullDigitsBelow on the short form; what is
    // not a finite number counts as 0. A line that would be empty reads "0".
    static void FormatMoneyLine(std::string& out, std::string_view lineText, double money);

    double lastShownMoney() const { return _lastShownMoney; }
    int lastShownN() const { return lastShownN_; }

  protected:
    void Update() override;

  private:
    double _lastShownMoney = -1.0;
    std::string _strBuilder;
    std::string lineText_;           // the current language's money line, read on a change
    uint64_t lineRevision_ = ~0ull;  // the localization revision `lineText_` was read at
    int lastShownN_ = -1;
};

}  // namespace facet
