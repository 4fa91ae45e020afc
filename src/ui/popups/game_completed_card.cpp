/*
 * Shows the end-of-game card at most once per player and closes it again. ShowOnce tests and sets
 * a saved mark, fills in the numbers, switches the node on and starts the animation; OnClose plays
 * the way out and switches the node off after a delay. Both leave a delayed call behind, so each
 * call checks that the card still exists.
 */
#include "ui/popups/game_completed_card.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/l10n/localized_label.h"
#include "engine/scene/component_ref.h"
#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"
#include "game/game_controller.h"
#include "game/scene_services.h"
#include "progress/user_progress.h"
#include "ui/common/ui_effects.h"
#include "ui/popups/play_clock.h"

namespace facet {

bool GameCompletedCard::ShowOnce() {
    UserProgress& progress = UserProgress::Instance();
    if (progress.getBoolForKey(kShownKey))
        return false;
    progress.setBoolForKey(kShownKey, true);
    // The mark must outlive a closed game: written now (off the frame), not at the next upgrade.
    progress.SaveSoon();
    if (stats != nullptr) {
        const int32_t seconds = PlayClock::PlayedSeconds();
        stats->SetParameter("sold", std::to_string(progress.TotalSoldModelsCount()));
        stats->SetParameter("hours", std::to_string(seconds / 3600));
        // Minutes left over after the hours: 7384 seconds make 2 hours and 123 % 60 = 3 minutes,
        // and the last 4 seconds are dropped.
        stats->SetParameter("minutes", std::to_string(seconds / 60 % 60));
    }
    node()->SetActive(true);
    // The animation grows the card from nothing; at full size it could flash before the first
    // animated frame.
    if (content != nullptr)
        content->SetLocalScale({0.0f, 0.0f, 0.0f});
    if (animator != nullptr)
        animator->Play("popup_show");
    SceneServices::Current().PlaySound("reward");
    engine::ComponentRef<GameCompletedCard> self(this);
    SceneServices::WaitAndCall(kConfettiSeconds, [self] {
        GameCompletedCard* card = self.get();
        GameController* game = GameController::Instance();
        if (card == nullptr || card->content == nullptr || game == nullptr ||
            game->Effects == nullptr)
            return;
        game->Effects->PlayEffect("Confetti", card->content->GetComponent<engine::RectTransform>());
    });
    return true;
}

void GameCompletedCard::OnClose() {
    if (animator != nullptr)
        animator->Play("popup_hide");
    engine::ComponentRef<GameCompletedCard> self(this);
    // The node stays on while the hide animation plays, so IsShown still answers true for this
    // half second.
    SceneServices::WaitAndCall(kCloseSeconds, [self] {
        if (GameCompletedCard* card = self.get())
            card->node()->SetActive(false);
    });
}

bool GameCompletedCard::IsShown() const {
    return node()->activeSelf();
}

void GameCompletedCard::RemapReferences(const engine::CloneMap& map) {
    map.Remap(stats);
    map.Remap(animator);
    map.Remap(content);
}

}  // namespace facet
