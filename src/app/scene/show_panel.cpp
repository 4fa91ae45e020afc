/*
 * Maps a panel's name to the calls that bring it up on the running HUD. IsPanelName judges the
 * word alone and needs no scene, while ShowPanel needs a HUD instance and answers true only when
 * it found something to call.
 */
#include "app/scene/show_panel.h"

#include <string>

#include "host/send_msg_android_util.h"
#include "selling/bonus.h"
#include "ui/chapters/chapters_scene.h"
#include "ui/hud/hud.h"
#include "ui/settings/settings_panel.h"
#include "ui/shop/shop_panel.h"
#include "ui/tools/tools_panel.h"

namespace facet::scene {

// The same names ShowPanel branches on: a name added to one has to be added to the other.
bool IsPanelName(std::string_view name) {
    return name == "tools" || name == "pigments" || name == "chapters" || name == "shop" ||
           name == "settings" || name == "bonus" || name == "sponsor_break";
}

bool ShowPanel(std::string_view name) {
    HUD* hud = HUD::Instance();
    if (hud == nullptr)
        return false;
    if ((name == "tools" || name == "pigments") && hud->toolsPanel != nullptr) {
        hud->toolsPanel->Open();
        // Pigments are reached through the tools panel, which is why that one is opened first.
        if (name == "pigments")
            hud->toolsPanel->OpenPigments();
        return true;
    }
    if (name == "chapters" && hud->chaptersScene != nullptr) {
        hud->chaptersScene->Show();
        return true;
    }
    if (name == "shop" && hud->shopPanel != nullptr) {
        hud->shopPanel->OnShowOrHide();
        return true;
    }
    if (name == "settings" && hud->settingsPanel != nullptr) {
        hud->settingsPanel->OnShowOrHide();
        return true;
    }
    if (name == "bonus" && hud->bonus != nullptr) {
        hud->bonus->Show();
        hud->bonus->OnClick();
        return true;
    }
    if (name == "sponsor_break") {
        // A request of its own, so that a break that ran to the end would pay nothing.
        if (SendMsgAndroidUtil* sender = SendMsgAndroidUtil::Instance()) {
            sender->ClickWatchAdBtn("SponsorBreakPreview", [] {});
            return true;
        }
    }
    // Also reached for a known name when the HUD has no such panel or there is no message sender.
    return false;
}

}  // namespace facet::scene
