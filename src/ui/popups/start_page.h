#pragma once
// The page shown over the last finished picture when the game opens: the level to play next
// and "tap to play". A new player, who has sold nothing, never sees it. A CanvasGroup on the
// page's node, when present, is how the page steps aside for the offline earnings popup.

#include "engine/scene/component.h"

namespace facet::engine {
class LocalizedLabel;
class Node;
}  // namespace facet::engine

namespace facet {

class StartPage : public engine::Component {
  public:
    StartPage() = default;
    StartPage(const StartPage&) = default;

    engine::LocalizedLabel* levelNumber = nullptr;
    engine::Node* tapToPlay = nullptr;

    // The page's full-screen button: draw the next picture.
    void OnTap();
    // Also called by the chapters screen when a level is chosen.
    void Hide();

  protected:
    void Start() override;
    void Update() override;

  private:
    int shownNumber_ = -1;
};

}  // namespace facet
