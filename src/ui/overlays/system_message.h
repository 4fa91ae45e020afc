#pragma once
// The system message overlay: a spinner while something loads, a one-line message, or a note
// that goes by itself after a few seconds (or at a tap).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
    // A text by key with its parameters, hidden after `seconds` or at a tap on the shade.
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    void ShowNote(const std::string& key, const Parameters& parameters, float seconds);
    bool IsNoteVisible() const { return node()->activeSelf() && noting_; }
    // The shade's tap: only a note gives way to it.
    void OnShadeTap();
    void Hide();

  protected:
    void Update() override;

  private:
    engine::Routine HideNoteAfter(float seconds, int note);
    bool noting_ = false;
    int notes_ = 0;  // a later note keeps an earlier note's timer from hiding it
};

}  // namespace facet
