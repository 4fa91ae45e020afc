#pragma once
// The slide-in settings: sound and vibration switches, a shortcut to the chapters screen and a
// restore button that only plays its sound.

#include "engine/scene/component.h"

namespace facet::engine {
class Node;
}

namespace facet {

class SettingsPanel : public engine::Component {
  public:
    SettingsPanel() = default;
    SettingsPanel(const SettingsPanel&) = delete;

    bool IsOpen = false;
    engine::Node* icon = nullptr;
    engine::Node* iconOpened = nullptr;
    // soundOn is the look shown while sound is off (it offers to turn it on); likewise vibroOn.
    engine::Node* soundOn = nullptr;
    engine::Node* soundOff = nullptr;
    engine::Node* vibroOn = nullptr;
    engine::Node* vibroOff = nullptr;

    void OnOpenClick();
    void OnCloseClick();
    void OnShowOrHide();
    void OnSoundTap();
    void OnVibroTap();
    void OnChaptersTap();
    void OnRestoreTap();

  private:
    void ShowSwitches();
};

}  // namespace facet
