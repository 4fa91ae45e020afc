#pragma once
// The slide-in tools panel with its pens and pigments tabs, opened by the main screen's toggle
// button and by the sell screen to present a pen or pigment that was just unlocked.

#include "engine/scene/component.h"

namespace facet::engine {
class Animator;
class Node;
}  // namespace facet::engine

namespace facet {

class PenDecorator;
class PensTab;
class PigmentDecorator;
class PigmentsTab;

class ToolsPanel : public engine::Component {
  public:
    ToolsPanel() = default;
    ToolsPanel(const ToolsPanel&) = delete;

    engine::Node* icon = nullptr;
    engine::Node* iconOpened = nullptr;
    engine::Node* pensButtonOpened = nullptr;
    engine::Node* pensButtonClosed = nullptr;
    engine::Node* pigmentsButtonOpened = nullptr;
    engine::Node* pigmentsButtonClosed = nullptr;
    PensTab* pens = nullptr;
    PigmentsTab* pigments = nullptr;
    engine::Node* currentTab = nullptr;

    bool isOpen() const { return _isOpen; }

    void Open();
    void Close();
    void OnShowOrHide();
    void OnOpenClick();
    void OnCloseClick();
    void OpenPens(bool isAds);
    void OpenPigments();
    // Bound to the pens-tab button of the scene, which counts as the player's own choice.
    void OnPensTabClick() { OpenPens(true); }
    void ShowPenUnlock(PenDecorator* pen);
    void ShowPenUnlock(PenDecorator& pen) { ShowPenUnlock(&pen); }
    void ShowPigmentUnlock(PigmentDecorator* pigment);
    void ShowPigmentUnlock(PigmentDecorator& pigment) { ShowPigmentUnlock(&pigment); }

  protected:
    void Start() override;

  private:
    engine::Animator* Anim() const;
    void SetTabLooks();

    bool _isOpen = false;
};

}  // namespace facet
