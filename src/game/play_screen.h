#pragma once
// The objects of the playing screen that the game's spine itself shows, hides, moves and
// presses: the drawing interface's animator and info line, the help card and its button, the
// chapters button, the tutorial hints, the speed-up gauge, the sell screen's node and the
// camera that takes the pictures' icons. They are plain engine objects, so the game controller
// and the touch controls need no panel class. The interface registry (HUD) is this screen plus
// its panels; the builders fill these fields before the canvas wakes.

#include "engine/scene/component.h"

namespace facet::engine {
class Animator;
class Camera;
class Node;
}  // namespace facet::engine

namespace facet {

class Speed2x;

class PlayScreen : public engine::Component {
  public:
    PlayScreen() = default;
    PlayScreen(const PlayScreen&) = delete;

    // The one playing screen of the scene; null before the canvas wakes and after it is gone.
    static PlayScreen* Instance() { return screen_; }

    engine::Animator* animator = nullptr;  // taken from the canvas when it wakes
    engine::Camera* PicturesIconCamera = nullptr;
    engine::Node* drawUI = nullptr;
    engine::Node* drawModeInfoNode = nullptr;
    Speed2x* speed2x = nullptr;
    engine::Node* sellScreen = nullptr;
    engine::Node* help = nullptr;
    engine::Node* helpButton = nullptr;
    engine::Node* chaptersButton = nullptr;
    engine::Node* upgradeTutorial = nullptr;
    engine::Node* tapToSpeedupTutorial = nullptr;
    engine::Node* swipeToRotateTutorial = nullptr;
    engine::Animator* tutorialCompleted = nullptr;
    bool IsIPnoneX = false;  // the tall layout, decided when the canvas wakes

    // A node (or an animator's node) that is active in the hierarchy. Null: false.
    static bool IsUp(const engine::Node* node);
    static bool IsUp(const engine::Animator* animator);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    static PlayScreen* screen_;
};

}  // namespace facet
