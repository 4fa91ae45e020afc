/*
 * Builds the chapters screen as a tree of nodes: a title, a Back button and one scrolling list
 * that holds a chapter header and a grid of level cells. The header, grid and cell are each built
 * once as templates with placeholder contents, and their components are wired to their parts as
 * those are made. BuildChaptersScreen creates the root and its ChaptersScene, lets the template
 * helpers fill the list, and passes the nodes the screen needs through its public pointers. Those
 * pointers are set before InstallSeams is called; the root is then hidden and the screen
 * registered with the HUD.
 */
#include <memory>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/l10n/localized_label.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/linear_layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "ui/chapters/chapter_header.h"
#include "ui/chapters/chapter_level.h"
#include "ui/chapters/chapter_levels.h"
#include "ui/chapters/chapters_builders.h"
#include "ui/chapters/chapters_nodes.h"
#include "ui/chapters/chapters_scene.h"
#include "ui/common/build_context.h"
#include "ui/common/panel_kit.h"
#include "ui/common/text_keys.h"
#include "ui/common/ui_kit.h"
#include "ui/hud/hud.h"
#include "ui/hud/hud_nodes.h"

namespace facet::scene {

using engine::Node;
using engine::Vec2;
using engine::Vec3;
using ui::Place;

namespace {

constexpr float kListWidth = 1000.0f;
// Used for the header's own rectangle and for its preferred height, which is the value the list's
// column lays it out by.
constexpr float kHeaderHeight = 150.0f;
constexpr float kListSpacing = 10.0f;
constexpr Vec2 kCellSize{230.0f, 190.0f};

// The icon grows from 0.2 to 1.6 at half time and settles at 1 on the last key, which falls on the
// clip's length. The track finds its target by the child name "Completed Icon", so renaming that
// image in HeaderTemplate means renaming it here.
std::shared_ptr<engine::AnimationClip> CompletedClip() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "chapter_completed";
    clip->length = 0.9f;
    clip->tracks.push_back(engine::AnimationTrack::Vector(
        "Completed Icon", engine::AnimProperty::LocalScale,
        {{0.0f, Vec3{0.2f, 0.2f, 1.0f}}, {0.45f, Vec3{1.6f, 1.6f, 1.0f}}, {0.9f, Vec3::One()}}));
    return clip;
}

void HeaderTemplate(BuildContext& ctx, Node* list) {
    engine::Button* button =
        ui::Button(ctx, list, chapters_nodes::kChapterHeader,
                   Place::At({0.5f, 1.0f}, {0, 0}, {kListWidth, kHeaderHeight}), "panel", {});
    button->GetComponent<engine::Image>()->SetColor({1.0f, 0.98f, 0.94f, 1.0f});
    Node* header = button->node();
    auto* layout = header->AddComponent<engine::LayoutElement>();
    layout->preferredHeight = kHeaderHeight;
    auto* component = header->AddComponent<ChapterHeader>();
    // Bound by component and method, not through a lambda: a captured pointer would stay on this
    // one component if the header were copied.
    button->onClick.AddListener(component, &ChapterHeader::OnTap);
    auto* animator = header->AddComponent<engine::Animator>();
    // An empty clip: resting in this state moves nothing.
    animator->AddState("chapter_idle", std::make_shared<engine::AnimationClip>());
    animator->AddState("chapter_completed", CompletedClip());
    ui::KeyLabel(ctx, header, "Chapter Title", Place::At({0.0f, 0.5f}, {300, 22}, {520, 70}),
                 "CHAPTER1", 46, palette::kInk, engine::TextAnchor::MiddleLeft);
    ui::Label(ctx, header, "Chapter Levels", Place::At({0.0f, 0.5f}, {300, -36}, {520, 50}), "1-6",
              34, {0.45f, 0.42f, 0.5f, 1.0f}, engine::TextAnchor::MiddleLeft);
    // Shares its place and size with the "Locked" image below, so the two would overlap if both
    // were shown.
    ui::Image(ctx, header, "Completed Icon", Place::At({1.0f, 0.5f}, {-90, 0}, {100, 100}),
              "chapter_completed");
    ui::Image(ctx, header, "Locked", Place::At({1.0f, 0.5f}, {-90, 0}, {100, 100}),
              "chapter_locked");
}

void CellTemplate(BuildContext& ctx, Node* body) {
    engine::Button* button = ui::Button(
        ctx, body, "Level", Place::At({0.5f, 0.5f}, {0, 0}, kCellSize), "panel_dark", {});
    Node* cell = button->node();
    auto* level = cell->AddComponent<ChapterLevel>();
    button->onClick.AddListener(level, &ChapterLevel::OnTap);
    // These pointers lead into this very cell, so a copy of the cell needs them remapped to its
    // own children; ChapterLevel overrides RemapReferences for that.
    level->frame = button->GetComponent<engine::Image>();
    level->icon =
        ui::Image(ctx, cell, "Icon", Place::At({0.5f, 0.5f}, {0, 0}, {200, 170}), "sparkle");
    // Keeps a thumbnail of another shape from being stretched to 200 by 170.
    level->icon->SetPreserveAspect(true);
    level->number = ui::Label(ctx, cell, "Number", Place::Stretch(), "1", 56, palette::kPaper);
    level->locked =
        ui::Image(ctx, cell, "Locked", Place::At({1.0f, 1.0f}, {-40, -40}, {60, 60}), "lock");
}

// A scroller inside the list's scroller: the grid has its own viewport and body, so a long chapter
// can scroll within a grid of limited height.
void GridTemplate(BuildContext& ctx, Node* list) {
    Node* grid = ui::Rect(list, chapters_nodes::kChapterLevels,
                          Place::At({0.5f, 1.0f}, {0, 0}, {kListWidth, 620}));
    auto* layout = grid->AddComponent<engine::LayoutElement>();
    layout->preferredHeight = 620.0f;
    auto* levels = grid->AddComponent<ChapterLevels>();
    // Hands the component the element whose preferred height the outer column reads, so that the
    // grid's height can be changed from there.
    levels->layoutElement = layout;
    Node* viewport = ui::Rect(grid, hud_nodes::kViewport, Place::Stretch());
    // Scrolling positions count from the top edge.
    ui::RectOf(viewport)->SetPivot({0.5f, 1.0f});
    viewport->AddComponent<engine::RectMask2D>();
    ui::Blocker(viewport, "Backdrop", false);
    Node* body =
        ui::Rect(viewport, hud_nodes::kBody, Place{{0, 1}, {1, 1}, {0, 0}, {0, 600}, {0.5f, 1.0f}});
    auto* cells = body->AddComponent<engine::GridLayoutGroup>();
    cells->cellSize = kCellSize;
    cells->spacing = {10.0f, 10.0f};
    cells->padding = {10.0f, 10.0f, 10.0f, 10.0f};
    cells->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    // Four cells fill 4 * 230 + 3 * 10 + 2 * 10 = 970 of the 1000 width. Twelve levels make three
    // rows, 3 * 190 + 2 * 10 + 2 * 10 = 610, which fits the starting height of 620; a thirteenth
    // opens a fourth row and the body has to scroll.
    cells->constraintCount = 4;
    cells->childAlignment = engine::TextAnchor::UpperCenter;
    // The body's height of 600 is just a start: the fitter makes it follow the rows, and the
    // scroll range follows the body.
    auto* fit = body->AddComponent<engine::ContentSizeFitter>();
    fit->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    CellTemplate(ctx, body);
    engine::Image* hand = ui::Image(ctx, body, chapters_nodes::kHand,
                                    Place::At({0.5f, 1.0f}, {0, -150}, {120, 120}), "hand");
    // The hand is a child of the body so that it scrolls with the cells, but without this the grid
    // would give it a cell of its own.
    hand->node()->AddComponent<engine::LayoutElement>()->ignoreLayout = true;
    ui::AddBobAnimator(hand->node(), {0, -24}, 0.8f);
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    scroll->content = ui::RectOf(body);
    scroll->horizontal = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
}

}  // namespace

// Needs a context whose HUD and overlay layer already exist, since both are used at once.
void BuildChaptersScreen(BuildContext& ctx) {
    HUD& hud = *ctx.hud;
    Node* root = ui::Rect(ctx.overlayLayer, chapters_nodes::kChaptersScene, Place::Stretch());
    ui::Blocker(root, "Background", false)->SetColor(palette::kCamera);
    auto* screen = root->AddComponent<ChaptersScene>();
    ui::KeyLabel(ctx, root, "Title", Place::At({0.5f, 1.0f}, {0, -110}, {700, 100}), "CHAPTERS", 64,
                 palette::kInk);
    engine::Button* back = ui::Button(ctx, root, chapters_nodes::kBack,
                                      Place::At({0.0f, 1.0f}, {110, -110}, {170, 100}),
                                      "button_blue", [screen] { screen->OnBack(); });
    ui::KeyLabel(ctx, back->node(), "Caption", Place::Stretch(), "BACK", 38, palette::kPaper);
    screen->back = ui::RectOf(back->node());

    Node* scroller = ui::Rect(root, chapters_nodes::kChaptersScroller, Place::Stretch());
    // Lowers the top edge of the scroller by 210, leaving that strip to the title and the Back
    // button.
    ui::RectOf(scroller)->SetOffsetMax({0, -210});
    screen->chapterScroller = ui::RectOf(scroller);
    Node* viewport = ui::Rect(scroller, hud_nodes::kViewport, Place::Stretch());
    ui::RectOf(viewport)->SetPivot({0.5f, 1.0f});
    viewport->AddComponent<engine::RectMask2D>();
    Node* list = ui::Rect(viewport, chapters_nodes::kAllChapters,
                          Place{{0.5f, 1}, {0.5f, 1}, {0, 0}, {kListWidth, 400}, {0.5f, 1.0f}});
    auto* column = list->AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = kListSpacing;
    column->childControlWidth = true;
    // The column sets its children's heights from their preferred heights, and with expansion off
    // it shares out no spare room. One header and one grid at its starting height take 150 + 10 +
    // 620 = 780, and the fitter below gives the list that height.
    column->childControlHeight = true;
    column->childForceExpandWidth = true;
    column->childForceExpandHeight = false;
    auto* fit = list->AddComponent<engine::ContentSizeFitter>();
    fit->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    HeaderTemplate(ctx, list);
    GridTemplate(ctx, list);
    screen->allChapters = list;
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    scroll->content = ui::RectOf(list);
    scroll->horizontal = false;

    engine::Image* banner =
        ui::Image(ctx, root, "AdBannerBg", Place{{0, 0}, {1, 0}, {0, 0}, {0, 150}, {0.5f, 0.0f}},
                  "", palette::kPill);
    screen->adBannerBg = ui::RectOf(banner->node());
    // Starts hidden; the screen keeps the rectangle in adBannerBg so that it can be shown later.
    banner->node()->SetActive(false);

    // Once the whole gallery is painted every level opens again; a pill over the foot of the
    // list says so. It lets taps through to the cells under it.
    engine::Image* replay =
        ui::Image(ctx, root, "ReplayHint", Place::At({0.5f, 0.0f}, {0, 230}, {940, 110}),
                  "panel_dark", palette::kPill);
    replay->raycastTarget = false;
    engine::Text* replayText =
        ui::KeyLabel(ctx, replay->node(), "Text", Place::Stretch(),
                     facet::ui::text_keys::kGameCompletedReplay, 44, palette::kPaper)
            ->GetComponent<engine::Text>();
    // The label stretches over the whole pill, so it has to let taps through as well as the image.
    replayText->raycastTarget = false;
    screen->replayHint = replay->node();
    replay->node()->SetActive(false);

    screen->InstallSeams();
    root->SetActive(false);
    hud.Register(hud.chaptersScene, screen);
}

}  // namespace facet::scene
