#pragma once
// The end of the game: once the last picture of the gallery is sold, a card says that every
// picture is painted, how many pictures the player sold and for how long they played, and that
// any picture can be painted again from the chapters screen. It shows once per player; the
// record keeps the mark.

#include <string_view>

#include "engine/scene/component.h"

namespace facet::engine {
class Animator;
class LocalizedLabel;
}  // namespace facet::engine

namespace facet {

class GameCompletedCard : public engine::Component {
  public:
    static constexpr std::string_view kShownKey = "GameCompletedShown";
    static constexpr float kCloseSeconds = 0.5f;
    static constexpr float kConfettiSeconds = 0.5f;

    GameCompletedCard() = default;
    GameCompletedCard(const GameCompletedCard&) = default;

    engine::LocalizedLabel* stats = nullptr;  // {sold} {hours} {minutes}
    engine::Animator* animator = nullptr;     // "popup_show", "popup_hide"
    engine::Node* content = nullptr;          // the card, grown by the animator

    // Shows the card unless this player has seen it; true when it was shown now.
    bool ShowOnce();
    void OnClose();
    bool IsShown() const;

    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace facet
