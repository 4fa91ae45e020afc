#include "app/scene/builders.h"
#include "ui/common/build_context.h"

namespace facet::scene {

// One line per panel builder; a panel not built here leaves its HUD field null, which every
// caller treats as "not shown".
void BuildPanels(BuildContext& ctx) {
    BuildToolsPanel(ctx);
    BuildUpgradesPanel(ctx);
    BuildSellScreen(ctx);
    BuildRewardPopup(ctx);
    BuildAwayPopup(ctx);
    BuildUIEffects(ctx);
    BuildShopPanel(ctx);
    BuildSettingsPanel(ctx);
    BuildBonus(ctx);
    BuildChaptersScreen(ctx);
    BuildGameCompleted(ctx);
    BuildOverlays(ctx);
}

}  // namespace facet::scene
