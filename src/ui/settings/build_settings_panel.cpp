#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "ui/common/build_context.h"
#include "ui/common/panel_kit.h"
#include "ui/common/text_keys.h"
#include "ui/common/ui_kit.h"
#include "ui/hud/hud.h"
#include "ui/hud/hud_nodes.h"
#include "ui/settings/save_transfer.h"
#include "ui/settings/settings_builders.h"
#include "ui/settings/settings_panel.h"
#include "ui/settings/settings_panel_nodes.h"

namespace facet::scene {

using engine::Node;
using engine::Vec2;
using ui::Place;

namespace {

constexpr Vec2 kPanelSize{900.0f, 760.0f};
// Taller by one row of buttons where the save can be moved out and in.
constexpr float kSaveTransferRow = 150.0f;
// The panel hangs from the screen's left edge, centred on a portrait screen (1080 wide), so the
// slide to the left always carries it out of sight: in a wider window a centred panel would
// rest in view, over the buttons at the left.
constexpr float kPanelCentreFromLeft = 540.0f;

// A row with an icon, a caption and a switch whose two looks sit on one button.
void SwitchRow(BuildContext& ctx, Node* body, const char* name, float y, const char* key,
               const char* onArt, const char* offArt, std::function<void()> onTap, Node*& lookOn,
               Node*& lookOff) {
    Node* row = ui::Rect(body, name, Place::At({0.5f, 1.0f}, {0, y}, {800, 130}));
    ui::KeyLabel(ctx, row, "Caption", Place::At({0.0f, 0.5f}, {300, 0}, {420, 80}), key, 46,
                 palette::kInk, engine::TextAnchor::MiddleLeft);
    engine::Button* button = ui::Button(
        ctx, row, "Switch", Place::At({1.0f, 0.5f}, {-130, 0}, {220, 110}), "", std::move(onTap));
    button->GetComponent<engine::Image>()->SetColor({0, 0, 0, 0});
    // "On" offers to switch on: it is the look while the setting is off.
    lookOn = ui::Rect(button->node(), "On", Place::Stretch());
    ui::Image(ctx, lookOn, "Plate", Place::Stretch(), "switch_off");
    ui::Image(ctx, lookOn, "Icon", Place::At({0.0f, 0.5f}, {-60, 0}, {90, 90}), offArt);
    lookOff = ui::Rect(button->node(), "Off", Place::Stretch());
    ui::Image(ctx, lookOff, "Plate", Place::Stretch(), "switch_on");
    ui::Image(ctx, lookOff, "Icon", Place::At({0.0f, 0.5f}, {-60, 0}, {90, 90}), onArt);
}

// Export and import of the save, below the panel's other buttons.
void SaveTransferRow(BuildContext& ctx, Node* body) {
    engine::Button* exportSave =
        ui::Button(ctx, body, "ExportSave", Place::At({0.5f, 1.0f}, {-200, -670}, {360, 120}),
                   "button_grey", [] { SaveTransfer::Current().exportSave(); });
    ui::KeyLabel(ctx, exportSave->node(), "Caption", Place::Stretch(),
                 facet::ui::text_keys::kExportSave, 42, palette::kPaper);
    engine::Button* importSave =
        ui::Button(ctx, body, "ImportSave", Place::At({0.5f, 1.0f}, {200, -670}, {360, 120}),
                   "button_grey", [] { SaveTransfer::Current().importSave(); });
    ui::KeyLabel(ctx, importSave->node(), "Caption", Place::Stretch(),
                 facet::ui::text_keys::kImportSave, 42, palette::kPaper);
}

}  // namespace

void BuildSettingsPanel(BuildContext& ctx) {
    HUD& hud = *ctx.hud;
    const bool transfer = SaveTransfer::Current().available();
    const Vec2 size{kPanelSize.x, kPanelSize.y + (transfer ? kSaveTransferRow : 0.0f)};
    panel_kit::SlidePanel slide = panel_kit::MakeSlidePanel(
        ctx, settings_panel_nodes::kSettingsPanel,
        Place::At({0.0f, 1.0f}, {kPanelCentreFromLeft, -240 - size.y * 0.5f}, size),
        "settings_show", "settings_hide", {-1200, 0}, [&hud] {
            if (hud.settingsPanel != nullptr)
                hud.settingsPanel->OnCloseClick();
        });
    auto* settings = slide.root->AddComponent<SettingsPanel>();
    ui::KeyLabel(ctx, slide.body, "Title", Place::At({0.5f, 1.0f}, {0, -70}, {700, 90}), "SETTINGS",
                 60, palette::kInk);
    SwitchRow(
        ctx, slide.body, "Sound", -200, "SOUND", "sound_on", "sound_off",
        [settings] { settings->OnSoundTap(); }, settings->soundOn, settings->soundOff);
    SwitchRow(
        ctx, slide.body, "Vibration", -340, "VIBRATION", "vibration_on", "vibration_off",
        [settings] { settings->OnVibroTap(); }, settings->vibroOn, settings->vibroOff);
    engine::Button* chapters = ui::Button(ctx, slide.body, settings_panel_nodes::kChapters,
                                          Place::At({0.5f, 1.0f}, {-200, -520}, {360, 120}),
                                          "button_blue", [settings] { settings->OnChaptersTap(); });
    ui::KeyLabel(ctx, chapters->node(), "Caption", Place::Stretch(), "CHAPTERS", 42,
                 palette::kPaper);
    engine::Button* restore =
        ui::Button(ctx, slide.body, "Restore", Place::At({0.5f, 1.0f}, {200, -520}, {360, 120}),
                   "button_grey", [settings] { settings->OnRestoreTap(); });
    ui::KeyLabel(ctx, restore->node(), "Caption", Place::Stretch(), "RESTORE", 42, palette::kPaper);
    if (transfer)
        SaveTransferRow(ctx, slide.body);

    panel_kit::ToggleButton toggle =
        panel_kit::MakeToggleButton(ctx, ctx.drawLayer, hud_nodes::kSettingsButton,
                                    Place::At({0.0f, 1.0f}, {95, -440}, {130, 130}), "settings",
                                    [settings] { settings->OnOpenClick(); });
    settings->icon = toggle.icon;
    settings->iconOpened = toggle.iconOpened;
    hud.Register(hud.settingsPanel, settings);
}

}  // namespace facet::scene
