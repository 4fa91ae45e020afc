/*
 * Shows one pen as locked or unlocked, marks it while it is in use and turns a tap into a change
 * of pen. PensTab calls InitWithPen for each cell, and the stored pen then drives the refresh, the
 * selection frame and the tap. The current pen is kept in Decorators and compared every frame, so
 * icons need not notify each other.
 */
#include "ui/tools/pen_icon.h"

#include <string>

#include "catalogue/decorators.h"
#include "catalogue/pen_decorator.h"
#include "drawing/poly_picture.h"
#include "engine/l10n/localized_label.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "game/game_controller.h"
#include "progress/analytics_progress.h"
#include "ui/common/ui_sprites.h"
#include "ui/hud/hud.h"
#include "ui/tools/tools_panel.h"

namespace facet {

namespace {
void SetShown(engine::Image* image, bool shown) {
    if (image != nullptr)
        image->node()->SetActive(shown);
}
}  // namespace

// Keeps a pointer, so the pen must outlive the icon. Calling it again is fine, as it sets every
// part anew.
void PenIcon::InitWithPen(PenDecorator& pen) {
    node()->SetName(pen.IconName);
    _pen = &pen;
    const bool unlocked = pen.IsUnlocked();
    if (info != nullptr) {
        if (unlocked) {
            info->SetKey(pen.TitleKey);
        } else {
            info->SetKey("LEVEL_NAME");
            info->SetParameter("number", std::to_string(pen.UnlockLevel));
        }
    }
    SetShown(unlockedFrame, unlocked);
    SetShown(unlockedIcon, unlocked);
    SetShown(locked, !unlocked);
    // If no sprite is found, the previous picture stays.
    if (unlockedIcon != nullptr)
        if (engine::SpritePtr sprite = LoadUiSprite("pen_icons/" + pen.IconName))
            unlockedIcon->SetSprite(std::move(sprite));
}

void PenIcon::OnEnable() {
    // A pen unlocked while the page was hidden shows as unlocked the next time.
    if (_pen != nullptr)
        InitWithPen(*_pen);
}

void PenIcon::Update() {
    SetShown(selectedFrame, _pen != nullptr && _pen == Decorators::Instance().CurrentPen());
}

void PenIcon::OnClick() {
    if (_pen == nullptr || !_pen->IsUnlocked())
        return;
    GameController* game = GameController::Instance();
    if (game != nullptr && game->picture != nullptr)
        game->picture->SetPenType(*_pen);
    Decorators::Instance().CurrentPen(_pen);
    // This toggles the panel, which closes it, since the tapped icon is on the open panel.
    if (game != nullptr && game->DrawingPictureRightNow())
        if (HUD* hud = HUD::Instance(); hud != nullptr && hud->toolsPanel != nullptr)
            hud->toolsPanel->OnShowOrHide();
    AnalyticsProgress& counters = AnalyticsProgress::Instance();
    counters.AddToPensUseNumber(1);
}

// _pen is left out because it points to the catalogue, not into the cloned cell.
void PenIcon::RemapReferences(const engine::CloneMap& map) {
    map.Remap(info);
    map.Remap(locked);
    map.Remap(unlockedFrame);
    map.Remap(selectedFrame);
    map.Remap(unlockedIcon);
}

}  // namespace facet
