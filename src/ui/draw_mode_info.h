#pragma once
// The drawing screen's money line ("金币:" and the money with thousands grouped), the label that
// counts the pictures left before the next chapter, and the speed-up gauge. The money line is
// rebuilt only every 3rd frame while the speed-up runs (else every 5th) and only on a change of
// at least 1; the chapter label only when its number changes.

#include <string>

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
    static constexpr const char* kMoneyPrefix = "金币:";

    DrawModeInfo() = default;
    DrawModeInfo(const DrawModeInfo&) = default;

    // Set by the scene.
    engine::RectTransform* rectTransform = nullptr;
    engine::Text* moneyFull = nullptr;
    engine::LocalizedLabel* chapterUnlock = nullptr;
    Speed2x* speed2x = nullptr;

    void UpdateNewChapterUnlockText();

    // The money line for an amount: the prefix and the nearest whole number, commas between
    // thousands; 0 shows the prefix alone.
    static void FormatMoneyLine(std::string& out, double money);

    double lastShownMoney() const { return _lastShownMoney; }
    int lastShownN() const { return lastShownN_; }

  protected:
    void Update() override;

  private:
    double _lastShownMoney = -1.0;
    std::string _strBuilder;
    int lastShownN_ = -1;
};

}  // namespace facet
