/*
 * Wraps the icon and the text in adapters owned here; the widget gets only plain pointers, so this
 * component must live as long as it uses them.
 */
#include "ui/overlays/promote_qv_elements.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "host/promote_qv_manager.h"

namespace facet {

void PromoteQVElements::Connect(PromoteQVManager& widget, engine::Image& icon, engine::Text& text) {
    icon_ = std::make_unique<ForwardingPromoIcon<engine::Image>>(icon);
    text_ = std::make_unique<ForwardingPromoText<engine::Text>>(text);
    widget.IconImg = icon_.get();
    widget.ContentText = text_.get();
}

}  // namespace facet
