#pragma once
// One builder per part of the scene. Each makes its nodes and components under the layer it
// belongs to and registers what it made in the HUD (see docs/scene.md).

namespace facet {
class DrawModeInfo;
}

namespace facet::scene {

struct BuildContext;

// The main camera, the picture with its pen template and material, the particle pool, and the
// icon camera with its render target.
void BuildWorldObjects(BuildContext& ctx);
// The full-screen drawing area with the touch controls.
void BuildTouchArea(BuildContext& ctx);
// The drawing HUD: money line, chapter countdown, speed-up gauge, help and chapters buttons.
void BuildDrawUI(BuildContext& ctx);
// The top bar with the chapter progress and the gift box, on its background "TopPanelBg".
void BuildTopPanel(BuildContext& ctx);
// The help overlay and the four tutorial overlays.
void BuildTutorials(BuildContext& ctx);
// The start page.
void BuildStartPage(BuildContext& ctx);
// The sound player with one child per sound.
void BuildSoundManager(BuildContext& ctx);
// The bridge to the host application.
void BuildHostBridge(BuildContext& ctx);
// The panels and popups of their own parts (upgrades, sell screen, rewards, offline earnings,
// bonus, tools, chapters, settings, shop); each registers itself in the HUD.
void BuildPanels(BuildContext& ctx);
// The slide-in tools panel with its toggle button.
void BuildToolsPanel(BuildContext& ctx);
// The chapters screen with its header and grid templates.
void BuildChaptersScreen(BuildContext& ctx);
// The slide-in shop with its button and badge.
void BuildShopPanel(BuildContext& ctx);
// The slide-in settings with its button.
void BuildSettingsPanel(BuildContext& ctx);
// The bonus button and the bonus popup.
void BuildBonus(BuildContext& ctx);
// The system message, the fading overlay, the frame-rate line, the data reset switch and the
// share button.
void BuildOverlays(BuildContext& ctx);
// The end-of-game card (over the chapters screen) and the clock of the time played.
void BuildGameCompleted(BuildContext& ctx);
// The sponsor break's canvas above everything, hidden until the desktop host starts a break.
void BuildSponsorBreak(BuildContext& ctx);

}  // namespace facet::scene
