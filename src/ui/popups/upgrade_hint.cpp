#include "ui/popups/upgrade_hint.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "catalogue/picture_def.h"
#include "drawing/poly_picture.h"
#include "economy/upgrades.h"
#include "engine/core/time.h"
#include "engine/l10n/localized_label.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/game_controller.h"
#include "ui/common/text_keys.h"
#include "ui/hud/hud.h"
#include "ui/hud/upgrades_panel.h"

namespace facet {

void UpgradeHint::OnEnable() {
    if (text == nullptr)
        return;
    const GameController* game = GameController::Instance();
    const PolyPicture* picture = game != nullptr ? game->picture : nullptr;
    const bool speedPicture =
        picture != nullptr && picture->PicDef != nullptr && picture->PicDef->IndexInGame == 2;
    const bool oneBought = Upgrades::Instance().Speed.CurrentLevel == 1;
    text->SetKey(std::string(speedPicture && oneBought ? ui::text_keys::kTutorialUpgradeAgain
                                                       : ui::text_keys::kTutorialUpgrade));
}

void UpgradeHint::LateUpdate() {
    KeepPillOnScreen();
    PointHandAtButton();
}

void UpgradeHint::PointHandAtButton() {
    const GameController* game = GameController::Instance();
    const HUD* hud = HUD::Instance();
    if (hand == nullptr || game == nullptr || game->picture == nullptr ||
        game->picture->PicDef == nullptr || hud == nullptr || hud->upgradesPanel == nullptr)
        return;
    const int index = game->picture->PicDef->IndexInGame;
    const engine::Button* button = index == 1   ? hud->upgradesPanel->pensUpgradeButton
                                   : index == 2 ? hud->upgradesPanel->speedUpgradeButton
                                                : nullptr;
    const auto* rect = button ? button->node()->GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr || hand->node()->parent() == nullptr)
        return;
    // The button's right edge, in the space the hand is placed in.
    const engine::Rect r = rect->rect();
    const engine::Vec3 edge = hand->node()->parent()->InverseTransformPoint(
        button->node()->TransformPoint({r.x + r.width, r.y + 0.5f * r.height, 0.0f}));
    // Turned a quarter to the left, the fingertip (a third in from the sprite's left, at its
    // top) lies half a height left of the sprite's centre and a sixth of its width below it.
    const engine::Rect h = hand->rect();
    _time += engine::Time::deltaTime();
    const float push = kNudge * 0.5f * (1.0f + std::sin(_time * 6.2831853f / kNudgePeriod));
    hand->SetAnchoredPosition({edge.x + 0.5f * h.height + push, edge.y + (1.0f / 6.0f) * h.width});
}

void UpgradeHint::KeepPillOnScreen() {
    if (pill == nullptr || node()->parent() == nullptr)
        return;
    const auto* layer = node()->parent()->GetComponent<engine::RectTransform>();
    if (layer == nullptr)
        return;
    // The layer's origin is its centre; the hint's own place moves with the value it points at.
    const float half = 0.5f * layer->rect().width;
    const float room = half - 0.5f * pill->rect().width - kEdgeMargin;
    const float at = node()->localPosition().x;
    const float x = room > 0.0f ? std::clamp(at + pillX, -room, room) - at : pillX;
    engine::Vec2 p = pill->anchoredPosition();
    if (p.x != x) {
        p.x = x;
        pill->SetAnchoredPosition(p);
    }
}

void UpgradeHint::RemapReferences(const engine::CloneMap& map) {
    map.Remap(pill);
    map.Remap(hand);
    map.Remap(text);
}

}  // namespace facet
