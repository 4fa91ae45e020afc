#pragma once
// The calls the sell flow makes into panels of the interface shell (tools panel, shop, chapters
// screen, start page, top bar, bonus button, drawing info). Each goes through the HUD and does
// nothing when the scene has no such panel.

namespace facet {

class PenDecorator;
class PictureDef;
class PigmentDecorator;

namespace hud_links {

void HideBonus();
void ShowDrawUI();  // the drawing info line and the upgrades strip
void OnSellNewPicture();
void OpenTools();
void CloseTools();
// The toggles of the tools panel and the shop (open when closed, close when open).
void ToggleTools();
void ToggleShop();
// Closes whichever of the tools, settings and shop panels is open.
void CloseSlideInPanels();
void ShowPenUnlock(PenDecorator* pen);
void ShowPigmentUnlock(PigmentDecorator* pigment);
void ShowCompleteChapter(PictureDef& def);
void ShowStartPage();
void DisableTouches();
void EnableTouches();
void SetIconCameraActive(bool active);
// Plays a state of the HUD's own animator at speed 1: "<state>_iphoneX" on tall screens.
void PlayHudState(const char* state);

}  // namespace hud_links
}  // namespace facet
