#pragma once
// Holds the adapters through which the cross-promotion widget fills the interface's icon image
// and text line; it lives on the widget's node so the adapters live as long as the widget.

#include <memory>

#include "engine/scene/component.h"
#include "host/promote_qv_parts.h"

namespace facet::engine {
class Image;
class Text;
}  // namespace facet::engine

namespace facet {

class PromoteQVManager;

class PromoteQVElements : public engine::Component {
  public:
    PromoteQVElements() = default;
    PromoteQVElements(const PromoteQVElements&) = delete;

    // Makes the adapters for `icon` and `text` and hands them to `widget`.
    void Connect(PromoteQVManager& widget, engine::Image& icon, engine::Text& text);

  private:
    std::unique_ptr<PromoIcon> icon_;
    std::unique_ptr<PromoText> text_;
};

}  // namespace facet
