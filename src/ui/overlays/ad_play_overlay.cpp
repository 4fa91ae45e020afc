/*
 * Fades an image to black and back with colour tweens, each starting from a fixed colour. Show
 * switches the node on before its fade, and Hide's tween switches it off at the end. Both put the
 * content away first.
 */
#include "ui/overlays/ad_play_overlay.h"

#include "engine/anim/tween.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "host/ads_manager.h"
#include "ui/common/ui_calls.h"

namespace facet {

namespace {
const engine::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};
const engine::Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
}  // namespace

void AdPlayOverlay::Awake() {
    if (image == nullptr)
        image = GetComponent<engine::Image>();
}

void AdPlayOverlay::Show(float duration) {
    ui_calls::SetActive(content, false);
    node()->SetActive(true);
    // With no image the node still comes on, only without a fade.
    if (image == nullptr)
        return;
    image->SetColor(kClear);
    engine::Image* target = image;
    engine::Tweener::Of(world()).Colour(
        kClear, kBlack, duration, [target](engine::Color c) { target->SetColor(c); }, {}, this);
}

void AdPlayOverlay::Hide(float duration) {
    ui_calls::SetActive(content, false);
    if (image == nullptr)
        return;
    image->SetColor(kBlack);
    engine::Image* target = image;
    engine::Node* self = node();
    engine::Tweener::Of(world()).Colour(
        kBlack, kClear, duration,
        [target, self](engine::Color c) {
            // The last step brings alpha to exactly 0, which switches the node off; at 0.01 it is
            // still on.
            target->SetColor(c);
            self->SetActive(c.a > 0.0f);
        },
        {}, this);
}

void AdPlayOverlay::OnTap() {
    AdsManager::Instance().OnAdClosed();
}

void AdPlayOverlay::RemapReferences(const engine::CloneMap& map) {
    map.Remap(image);
    map.Remap(content);
}

}  // namespace facet
