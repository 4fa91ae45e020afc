#pragma once
// The system message overlay: a spinner while something loads, or a one-line message.

#include "engine/scene/component.h"

namespace facet::engine {
class Image;
class LocalizedLabel;
class Node;
}  // namespace facet::engine

namespace facet {

class SystemMessage : public engine::Component {
  public:
    enum class Message { NO_INTERNET = 0, PURCHASE_FAILED = 1 };
    static constexpr float kSpinDegreesPerSecond = -90.0f;

    SystemMessage() = default;
    SystemMessage(const SystemMessage&) = default;

    engine::Node* popup = nullptr;
    engine::LocalizedLabel* text = nullptr;
    engine::Image* loading = nullptr;

    bool IsLoadingVisible() const;
    void ShowLoading();
    void ShowMessage(Message msg);
    void Hide();

  protected:
    void Update() override;
};

}  // namespace facet
