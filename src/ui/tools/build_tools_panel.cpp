/*
 * Builds the tools panel's node tree and fills in the pointers its components work through at run
 * time. BuildToolsPanel makes the sliding frame, the two tab buttons, the pens and pigments tabs
 * and the toggle button, then registers the panel with the HUD. Each tab gets a single template
 * cell, which the tab's own Start clones for the catalogue's entries, so whatever is set on the
 * template is what the copies begin with. The tabs find their templates by node name, so the names
 * used here and in their lookups must agree.
 */
#include <functional>

#include "engine/l10n/localized_label.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/linear_layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/common/build_context.h"
#include "ui/common/panel_kit.h"
#include "ui/common/pigment_icon.h"
#include "ui/common/ui_kit.h"
#include "ui/hud/hud.h"
#include "ui/hud/hud_nodes.h"
#include "ui/tools/pen_icon.h"
#include "ui/tools/pens_tab.h"
#include "ui/tools/pigments_tab.h"
#include "ui/tools/tools_builders.h"
#include "ui/tools/tools_panel.h"
#include "ui/tools/tools_panel_nodes.h"

namespace facet::scene {

using engine::Node;
using engine::Vec2;
using ui::Place;

namespace {

// The height also sets the slide: the panel's place is 1180 * 0.5 + 40 = 630 above its bottom
// anchor, and the offset handed to the slide is -1180 - 200 = -1380.
constexpr Vec2 kPanelSize{1040.0f, 1180.0f};
constexpr float kPageWidth = 1000.0f;
// Five cells of 190 with four gaps of 4 take 966 of a page's 1000 units, and two rows of 250 with
// a gap of 20 take 520 of its 540.
constexpr Vec2 kPenCell{190.0f, 250.0f};

// One tab button with its selected and unselected looks.
void TabButton(BuildContext& ctx, Node* parent, const char* name, float x, const char* key,
               std::function<void()> onClick, Node*& opened, Node*& closed) {
    engine::Button* button =
        ui::Button(ctx, parent, name, Place::At({0.5f, 1.0f}, {x, -75}, {470, 110}), "", onClick);
    // The button's own image is made invisible because the visible look comes from the two
    // children below.
    button->GetComponent<engine::Image>()->SetColor({0, 0, 0, 0});
    // Both looks fill the button and are handed back through the caller's references;
    // ToolsPanel::SetTabLooks later shows one and hides the other.
    opened = ui::Image(ctx, button->node(), "Opened", Place::Stretch(), "button_orange")->node();
    closed = ui::Image(ctx, button->node(), "Closed", Place::Stretch(), "button_grey")->node();
    ui::KeyLabel(ctx, button->node(), "Caption", Place::Stretch(), key, 46, palette::kPaper);
}

// Builds one pen cell whose PenIcon points at the cell's own children. Cloning the cell relies on
// PenIcon::RemapReferences to turn those pointers to the copy's parts, so a pointer field added
// here needs a line there too.
PenIcon* PenTemplate(BuildContext& ctx, Node* page) {
    Node* cell = ui::Rect(page, "Pen", Place::At({0.5f, 0.5f}, {0, 0}, kPenCell));
    auto* icon = cell->AddComponent<PenIcon>();
    engine::Button* tap =
        ui::Button(ctx, cell, tools_panel_nodes::kFrame,
                   Place::At({0.5f, 1.0f}, {0, -85}, {170, 170}), "panel_dark", {});
    // Locked pens receive taps as well; OnClick is what ignores them.
    tap->onClick.AddListener(icon, &PenIcon::OnClick);
    icon->unlockedFrame = tap->GetComponent<engine::Image>();
    icon->unlockedFrame->SetColor({0.95f, 0.92f, 0.87f, 1.0f});
    // Same centre as the frame but 186 wide instead of 170, which leaves a rim of 8 units showing
    // on each side.
    icon->selectedFrame =
        ui::Image(ctx, cell, "Selected", Place::At({0.5f, 1.0f}, {0, -85}, {186, 186}), "panel",
                  {0.98f, 0.62f, 0.22f, 0.55f});
    icon->unlockedIcon = ui::Image(ctx, cell, "PenPicture",
                                   Place::At({0.5f, 1.0f}, {0, -85}, {140, 140}), "upgrade_pens");
    icon->locked =
        ui::Image(ctx, cell, "Locked", Place::At({0.5f, 1.0f}, {0, -85}, {120, 120}), "lock");
    // The key is only a starting value: InitWithPen keeps it for a locked pen and replaces it with
    // the pen's title for an unlocked one.
    icon->info = ui::KeyLabel(ctx, cell, "Caption", Place::At({0.5f, 0.0f}, {0, 30}, {190, 56}),
                              "LEVEL_NAME", 26, palette::kInk);
    return icon;
}

// Builds a fixed viewport, a strip that slides inside it, one template page and one template dot.
// PensTab::Start multiplies the page and the dot to suit the catalogue, while the drag listeners
// set up here move the strip by hand between the tab's OnBeginDrag and OnEndDrag.
PensTab* BuildPensTab(BuildContext& ctx, Node* body) {
    Node* tabNode = ui::Rect(body, tools_panel_nodes::kPensTab, Place::Stretch());
    auto* tab = tabNode->AddComponent<PensTab>();
    tab->pensCount =
        ui::Label(ctx, tabNode, "PensCount", Place::At({0.5f, 1.0f}, {0, -175}, {600, 60}), "0 / 0",
                  40, palette::kInk);
    tab->newItemInfo =
        ui::KeyLabel(ctx, tabNode, "NextPenLevel", Place::At({0.5f, 0.0f}, {0, 150}, {900, 56}),
                     "NEXT_PEN_LEVEL", 38, palette::kInk);
    tab->newItemValue =
        ui::KeyLabel(ctx, tabNode, "NextPenPower", Place::At({0.5f, 0.0f}, {0, 95}, {900, 50}),
                     "NEXT_PEN_POWER", 32, {0.26f, 0.55f, 0.42f, 1.0f});

    // The viewport's origin sits 300 units left of the middle of the page it shows.
    Node* viewport = ui::Rect(tabNode, tools_panel_nodes::kPensViewport,
                              Place::At({0.5f, 0.5f}, {0, 30}, {kPageWidth, 560}));
    // The pivot and the shift cancel out on screen: the origin lies at -300 and the left edge 0.2
    // * 1000 = 200 further left, at -500, so the viewport still spans -500 to 500. kStripOffset in
    // pens_paging.h is the same 300, so change them together.
    ui::RectOf(viewport)->SetPivot({0.2f, 0.5f});
    ui::RectOf(viewport)->SetAnchoredPosition({-0.3f * kPageWidth, 30});
    // Cuts the strip off at the viewport's edges, so that the neighbouring pages stay hidden.
    viewport->AddComponent<engine::RectMask2D>();
    // The drag area belongs to the viewport, not to the strip, so it stays in place while the
    // strip slides.
    engine::Image* dragArea = ui::Blocker(viewport, "DragArea", false);
    auto* trigger = dragArea->node()->AddComponent<engine::EventTrigger>();

    Node* strip = ui::Rect(viewport, tools_panel_nodes::kPensPages,
                           Place::At({0.0f, 0.5f}, {0, 0}, {kPageWidth * 4, 560}));
    // With the pivot on the left edge, the strip's local x is the position of that edge. A first
    // page centred at 500 gives a strip x of 300 - 500 = -200, exactly the viewport's left edge.
    ui::RectOf(strip)->SetPivot({0.0f, 0.5f});
    auto* row = strip->AddComponent<engine::HorizontalLayoutGroup>();
    // The row only positions the pages and leaves their sizes alone, so each stays one viewport
    // wide.
    row->childControlWidth = false;
    row->childControlHeight = false;
    row->childForceExpandWidth = false;
    row->childAlignment = engine::TextAnchor::MiddleLeft;
    Node* page = ui::Rect(strip, tools_panel_nodes::kPage,
                          Place::At({0.0f, 0.5f}, {kPageWidth * 0.5f, 0}, {kPageWidth, 540}));
    auto* grid = page->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = kPenCell;
    grid->spacing = {4.0f, 20.0f};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    // Five columns by two rows match PensTab's default pageSize of 10; change them together.
    grid->constraintCount = 5;
    grid->childAlignment = engine::TextAnchor::MiddleCenter;
    PenTemplate(ctx, page);
    tab->PensPages = strip;

    auto* canvas = ctx.canvas->GetComponent<engine::Canvas>();
    trigger->AddListener(engine::PointerEventKind::BeginDrag,
                         [tab](engine::PointerEventData&) { tab->OnBeginDrag(); });
    // The delta is divided by the canvas scale to turn pointer movement into strip units: 30 at a
    // scale of 1.5 moves the strip by 20. A missing canvas or a scale that is not positive counts
    // as 1, which also rules out a division by zero.
    trigger->AddListener(
        engine::PointerEventKind::Drag, [tab, canvas](engine::PointerEventData& e) {
            const float scale =
                canvas != nullptr && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
            // Without a target, PensTab::Update has no glide to run that would pull the strip away
            // from the finger.
            tab->goToPage = nullptr;
            engine::Vec3 p = tab->PensPages->localPosition();
            p.x += e.delta.x / scale;
            tab->PensPages->SetLocalPosition(p);
        });
    trigger->AddListener(engine::PointerEventKind::EndDrag,
                         [tab](engine::PointerEventData&) { tab->OnEndDrag(); });

    Node* pager = ui::Rect(tabNode, "Pager", Place::At({0.5f, 0.0f}, {0, 225}, {400, 40}));
    auto* dots = pager->AddComponent<engine::HorizontalLayoutGroup>();
    dots->spacing = 24.0f;
    dots->childControlWidth = false;
    dots->childControlHeight = false;
    dots->childForceExpandWidth = false;
    dots->childAlignment = engine::TextAnchor::MiddleCenter;
    // The dot has the same name as the strip's page; PensTab looks each of them up under its own
    // parent.
    ui::Image(ctx, pager, tools_panel_nodes::kPage, Place::At({0.5f, 0.5f}, {0, 0}, {28, 28}),
              "panel");
    tab->Pager = pager;
    // The effect hangs on the tab rather than on a pen, because PensTab::Update moves it to the
    // current pen's picture, whichever page that is on.
    tab->currentPenEffect = ui::Image(ctx, tabNode, "CurrentPenEffect",
                                      Place::At({0.5f, 0.5f}, {0, 0}, {60, 60}), "sparkle")
                                ->node();
    ui::RectOf(tab->currentPenEffect)->SetAnchoredPosition({0, 0});
    return tab;
}

// Builds the cell that PigmentsTab::Start gives to the first pigment and clones for the others.
PigmentIcon* PigmentTemplate(BuildContext& ctx, Node* grid) {
    Node* cell = ui::Rect(grid, "Pigment", Place::At({0.5f, 0.5f}, {0, 0}, {180, 250}));
    auto* icon = cell->AddComponent<PigmentIcon>();
    ui::Image(ctx, cell, tools_panel_nodes::kFrame, Place::At({0.5f, 1.0f}, {0, -80}, {160, 160}),
              "panel_dark", {0.95f, 0.92f, 0.87f, 1.0f});
    icon->unlockIcon = ui::Image(ctx, cell, "PigmentPicture",
                                 Place::At({0.5f, 1.0f}, {0, -80}, {130, 130}), "sparkle");
    icon->lockIcon = ui::Image(ctx, cell, "Lock", Place::At({0.5f, 1.0f}, {0, -80}, {160, 160}),
                               "panel", {0.12f, 0.10f, 0.16f, 0.6f});
    // A vertical fill lets the dark shade cover just part of the picture's height, depending on
    // its fill amount.
    icon->lockIcon->SetType(engine::Image::Type::Filled);
    icon->lockIcon->SetFillMethod(engine::FillMethod::Vertical);
    icon->info = ui::KeyLabel(ctx, cell, "Caption", Place::At({0.5f, 0.0f}, {0, 70}, {180, 44}),
                              "PIGMENT_PIECES", 26, palette::kInk);
    engine::Button* price =
        ui::Button(ctx, cell, tools_panel_nodes::kPrice,
                   Place::At({0.5f, 0.0f}, {0, 24}, {150, 46}), "button_grey", {});
    price->onClick.AddListener(icon, &PigmentIcon::OnUnlockWithCrystals);
    icon->crystalsPrice = price->GetComponent<engine::Image>();
    // The two crystals share sprite, spot and size and differ only in tint, so the price keeps its
    // layout whichever is shown.
    icon->crystalIcon = ui::Image(ctx, price->node(), "Crystal",
                                  Place::At({0.0f, 0.5f}, {26, 0}, {40, 40}), "crystals");
    icon->crystalIconLocked =
        ui::Image(ctx, price->node(), "CrystalLocked", Place::At({0.0f, 0.5f}, {26, 0}, {40, 40}),
                  "crystals", {0.5f, 0.5f, 0.5f, 1.0f});
    icon->crystalsPriceValue =
        ui::Label(ctx, price->node(), "Value", Place::At({0.5f, 0.5f}, {18, 0}, {100, 44}), "0", 28,
                  palette::kPaper);
    return icon;
}

PigmentsTab* BuildPigmentsTab(BuildContext& ctx, Node* body) {
    Node* tabNode = ui::Rect(body, tools_panel_nodes::kPigmentsTab, Place::Stretch());
    auto* tab = tabNode->AddComponent<PigmentsTab>();
    tab->pigmentsCount =
        ui::Label(ctx, tabNode, tools_panel_nodes::kPigmentsCount,
                  Place::At({0.5f, 1.0f}, {0, -175}, {600, 60}), "0 / 0", 40, palette::kInk);
    Node* gridNode = ui::Rect(tabNode, tools_panel_nodes::kPigmentsGrid,
                              Place::At({0.5f, 0.5f}, {0, -60}, {1000, 820}));
    auto* grid = gridNode->AddComponent<engine::GridLayoutGroup>();
    // Five columns of 180 with four gaps of 14 take 956 of the grid's 1000 units; three rows take
    // 778 of its 820.
    grid->cellSize = {180.0f, 250.0f};
    grid->spacing = {14.0f, 14.0f};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 5;
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    PigmentTemplate(ctx, gridNode);
    tab->PigmentsGrid = gridNode;
    Node* effect = ui::Image(ctx, tabNode, "UnlockedPigmentEffect",
                             Place::At({0.5f, 0.5f}, {0, 0}, {200, 200}), "sparkle")
                       ->node();
    // Hidden until PigmentsTab::ShowPigmentUnlock moves it to a pigment; the tab's OnEnable hides
    // it again at the next showing.
    effect->SetActive(false);
    tab->UnlockedPigmentEffect = effect;
    return tab;
}

}  // namespace

// ctx.hud and ctx.canvas must be set beforehand, since both are dereferenced directly.
void BuildToolsPanel(BuildContext& ctx) {
    HUD& hud = *ctx.hud;
    ToolsPanel* panel = nullptr;
    // The close handler finds the panel through the HUD when it runs, because the ToolsPanel
    // component does not exist yet at this point. The two clip names are the ones ToolsPanel::Open
    // and Close play.
    panel_kit::SlidePanel slide = panel_kit::MakeSlidePanel(
        ctx, tools_panel_nodes::kToolsPanel,
        Place::At({0.5f, 0.0f}, {0, kPanelSize.y * 0.5f + 40}, kPanelSize), "tools_show",
        "tools_hide", {0, -kPanelSize.y - 200}, [&hud] {
            if (hud.toolsPanel != nullptr)
                hud.toolsPanel->OnCloseClick();
        });
    // Must come before the tab buttons: their handlers copy this pointer, and their looks are
    // written into its fields.
    panel = slide.root->AddComponent<ToolsPanel>();
    TabButton(
        ctx, slide.body, tools_panel_nodes::kPensTabButton, -250, "PENS",
        [panel] { panel->OnPensTabClick(); }, panel->pensButtonOpened, panel->pensButtonClosed);
    TabButton(
        ctx, slide.body, tools_panel_nodes::kPigmentsTabButton, 250, "PIGMENTS",
        [panel] { panel->OpenPigments(); }, panel->pigmentsButtonOpened,
        panel->pigmentsButtonClosed);
    panel->pens = BuildPensTab(ctx, slide.body);
    panel->pigments = BuildPigmentsTab(ctx, slide.body);

    // The toggle is placed on the draw layer, outside the panel's own nodes, so it does not slide
    // away with them.
    panel_kit::ToggleButton toggle =
        panel_kit::MakeToggleButton(ctx, ctx.drawLayer, hud_nodes::kToolsButton,
                                    Place::At({1.0f, 1.0f}, {-95, -440}, {130, 130}),
                                    "upgrade_pens", [panel] { panel->OnOpenClick(); });
    panel->icon = toggle.icon;
    panel->iconOpened = toggle.iconOpened;
    // Comes last, once the panel's pointers are filled, as the close handler and PenIcon::OnClick
    // reach the panel through this HUD field.
    hud.Register(hud.toolsPanel, panel);
}

}  // namespace facet::scene
