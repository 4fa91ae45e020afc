#pragma once
// One builder per part of the scene. Each makes its nodes and components under the layer it
// belongs to and registers what it made in the HUD (see docs/scene.md). A screen's builder stands
// beside its components (ui/<screen>/, selling/); the builders here make the parts that are no
// screen of their own.

#include "selling/selling_builders.h"
#include "ui/chapters/chapters_builders.h"
#include "ui/common/common_builders.h"
#include "ui/hud/hud_builders.h"
#include "ui/overlays/overlays_builders.h"
#include "ui/popups/popups_builders.h"
#include "ui/settings/settings_builders.h"
#include "ui/shop/shop_builders.h"
#include "ui/tools/tools_builders.h"

namespace facet::scene {

struct BuildContext;

// The main camera, the picture with its pen template and material, the particle pool, and the
// icon camera with its render target.
void BuildWorldObjects(BuildContext& ctx);
// The full-screen drawing area with the touch controls.
void BuildTouchArea(BuildContext& ctx);
// The bridge to the host application.
void BuildHostBridge(BuildContext& ctx);
// The panels and popups of their own parts (upgrades, sell screen, rewards, offline earnings,
// bonus, tools, chapters, settings, shop); each registers itself in the HUD.
void BuildPanels(BuildContext& ctx);
// The sponsor break's canvas above everything, hidden until the desktop host starts a break.
void BuildSponsorBreak(BuildContext& ctx);

}  // namespace facet::scene
