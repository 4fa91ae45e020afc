/*
 * Runs the chapters screen: it builds a header and a grid per chapter, decides which grid is open,
 * scrolls the list and feeds thumbnails to the cells. Init must come first, since it fills
 * chapterHeaders and chapterLevels, which the other methods index by chapter. Showing the screen
 * places everything at once through ShowPicChapterHideOthers, while a tapped header arrives at
 * OpenChapterAndHideOthers, which animates the grids and glides the list. Finishing a chapter
 * combines both: its own grid appears directly, and the next header is tapped by code after a
 * delay. Update keeps reading thumbnails as cells move into view.
 */
#include "ui/chapters/chapters_scene.h"

#include <fmt/format.h>

#include <cmath>

#include "catalogue/chapter.h"
#include "catalogue/chapters.h"
#include "catalogue/picture_def.h"
#include "engine/render/graphics.h"
#include "engine/scene/component_ref.h"
#include "engine/scene/node.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/linear_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/scene_services.h"
#include "progress/user_progress.h"
#include "ui/chapters/chapter_header.h"
#include "ui/chapters/chapter_level.h"
#include "ui/chapters/chapter_levels.h"
#include "ui/chapters/chapter_rules.h"
#include "ui/chapters/chapters_nodes.h"
#include "ui/common/ui_calls.h"
#include "ui/hud/hud.h"
#include "ui/popups/game_completed_card.h"

namespace facet {

using engine::Node;

void ChaptersScene::Awake() {
    InstallSeams();
}

void ChaptersScene::InstallSeams() {
    // The callbacks live in SceneServices and can be called after this component is gone, so they
    // hold a checked reference instead of a plain pointer.
    engine::ComponentRef<ChaptersScene> self(this);
    SceneServices& seams = SceneServices::Current();
    seams.chaptersInit = [self] {
        if (ChaptersScene* s = self.get())
            s->Init();
    };
    seams.chaptersShow = [self] {
        if (ChaptersScene* s = self.get())
            s->Show();
    };
}

void ChaptersScene::OnDestroy() {
    SceneServices& seams = SceneServices::Current();
    seams.chaptersInit = nullptr;
    seams.chaptersShow = nullptr;
}

void ChaptersScene::Init() {
    if (allChapters == nullptr)
        allChapters = node()->Find(chapters_nodes::kAllChaptersUnderScreen);
    if (allChapters == nullptr)
        return;
    Node* headerTemplate = allChapters->Find(chapters_nodes::kChapterHeader);
    Node* gridTemplate = allChapters->Find(chapters_nodes::kChapterLevels);
    if (headerTemplate == nullptr || gridTemplate == nullptr)
        return;
    // The templates stay in the list but hidden; the copies are switched on one by one below.
    headerTemplate->SetActive(false);
    gridTemplate->SetActive(false);
    chapterHeaders.clear();
    chapterLevels.clear();
    for (auto& chapter : Chapters::Instance().AllChapters) {
        // Cloning header and grid in turn puts each grid directly under its own header in the
        // list.
        Node* headerNode = headerTemplate->Clone(allChapters);
        Node* gridNode = gridTemplate->Clone(allChapters);
        headerNode->SetActive(true);
        // Must come before InitWithChapter, which turns the grid off again unless its chapter is
        // the current one.
        gridNode->SetActive(true);
        auto* header = headerNode->GetComponent<ChapterHeader>();
        auto* grid = gridNode->GetComponent<ChapterLevels>();
        if (header == nullptr || grid == nullptr)
            continue;
        header->InitWithChapter(*chapter);
        grid->InitWithChapter(*chapter);
        // Gives the header its grid; ChapterHeader::OnTap and ShowUnlockAnimation do nothing
        // without it.
        header->ChaperLevels = grid;
        chapterHeaders.push_back(header);
        chapterLevels.push_back(grid);
    }
}

void ChaptersScene::Show() {
    // ShowCompleteChapterAnimation hides the back button, so an ordinary showing has to bring it
    // back.
    ui_calls::SetActive(back != nullptr ? back->node() : nullptr, true);
    node()->SetActive(true);
    ShowPicChapterHideOthers(chapter_rules::PictureToShow(Chapters::Instance()));
}

void ChaptersScene::Hide() {
    node()->SetActive(false);
}

void ChaptersScene::OnBack() {
    Hide();
    SceneServices::Current().PlaySound("back");
    ui_calls::ReportOpenUI("OpenChaptersPanel", false);
}

ChapterLevels* ChaptersScene::GridOf(const Chapter& chapter) const {
    // Relies on chapters being stored in the order of their Index with none skipped in Init. A
    // negative index turns into a huge unsigned value and yields null.
    const auto i = static_cast<size_t>(chapter.Index);
    return i < chapterLevels.size() ? chapterLevels[i] : nullptr;
}

float ChaptersScene::ScrollYFor(const Chapter& chapter) const {
    const auto i = static_cast<size_t>(chapter.Index);
    // A missing layout element or group counts as 0, so the scroll position comes out smaller
    // instead of failing.
    float h = 0.0f;
    if (i < chapterHeaders.size())
        if (auto* layout = chapterHeaders[i]->GetComponent<engine::LayoutElement>())
            h = layout->preferredHeight;
    float s = 0.0f;
    if (allChapters != nullptr)
        if (auto* group = allChapters->GetComponent<engine::VerticalLayoutGroup>())
            s = group->spacing;
    return chapter_rules::ScrollYForChapter(chapter.Index, h, s);
}

void ChaptersScene::ShowPicChapterHideOthers(const PictureDef* level) {
    // All grids are shut first, without tweens, because ScrollYFor counts nothing but headers and
    // gaps above the chapter.
    for (ChapterLevels* grid : chapterLevels)
        grid->CloseWithoutAnimation();
    Chapters& chapters = Chapters::Instance();
    // PictureToShow gives null when nothing is sold yet; the screen then opens at the very first
    // picture.
    if (level == nullptr && !chapters.AllPictures.empty())
        level = chapters.AllPictures.front().get();
    if (level == nullptr || level->Chapter == nullptr || allChapters == nullptr)
        return;
    engine::Vec3 p = allChapters->localPosition();
    p.y = ScrollYFor(*level->Chapter);
    allChapters->SetLocalPosition(p);
    if (ChapterLevels* grid = GridOf(*level->Chapter)) {
        grid->OpenWithoutAnimation();
        // A grid that has never been shown (the screen is built hidden) has no cell positions
        // yet: lay the interface out before reading the cell's place, or every picture would
        // scroll to the same row on the first opening.
        world().Service<engine::UiSystem>().RefreshLayout();
        grid->SetScrollerPosToPicture(*level);
        // Comes after the scrolling, so the cells are tested where they will be seen, and without
        // waiting for the next Update.
        LoadThumbnailsInView();
    }
}

void ChaptersScene::OpenChapterAndHideOthers(const Chapter& chapter) {
    // If the requested grid is itself active, it gets Close and then Open: its state ends as
    // Opening, so the closing tween no longer affects it.
    for (ChapterLevels* grid : chapterLevels)
        if (grid->node()->activeSelf())
            grid->Close();
    if (ChapterLevels* grid = GridOf(chapter))
        grid->Open();
    if (allChapters == nullptr)
        return;
    // An earlier glide would otherwise keep pulling the list towards its old target alongside the
    // new one.
    StopAllRoutines();
    engine::Vec3 target = allChapters->localPosition();
    target.y = ScrollYFor(chapter);
    // A hidden screen has nothing to glide: it is put in place for its next showing.
    if (!isActiveAndEnabled()) {
        allChapters->SetLocalPosition(target);
        return;
    }
    StartRoutine(MoveSliderToTargetPos(target));
}

engine::Routine ChaptersScene::MoveSliderToTargetPos(engine::Vec3 target) {
    engine::Vec3 d = target - allChapters->localPosition();
    // Each frame covers the share kGlideFactor of the remaining way, so the list slows down as it
    // nears the target. If the factor were 0.2, a distance of 100 would shrink to 80, then 64.
    // Such steps never quite arrive, hence the stop within one unit and the exact placement after
    // the loop.
    while (d.Magnitude() > 1.0f) {
        allChapters->SetLocalPosition(allChapters->localPosition() + d * kGlideFactor);
        d = target - allChapters->localPosition();
        co_await engine::EndOfFrame{};
    }
    allChapters->SetLocalPosition(target);
}

void ChaptersScene::ShowCompleteChapterAnimation(const PictureDef& def) {
    ui_calls::SetActive(back != nullptr ? back->node() : nullptr, false);
    node()->SetActive(true);
    // Opens the finished chapter's grid, which leaves the next one closed; ChapterHeader::OnTap
    // needs that for the delayed tap below.
    ShowPicChapterHideOthers(&def);
    Chapters& chapters = Chapters::Instance();
    if (def.Chapter == nullptr)
        return;
    if (chapter_rules::IsLastChapter(chapters, *def.Chapter)) {
        // The whole gallery is painted: say so once, in front of the screen.
        HUD* hud = HUD::Instance();
        if (hud != nullptr && hud->gameCompleted != nullptr && chapters.AllPicsComplete())
            hud->gameCompleted->ShowOnce();
        return;
    }
    const int index = def.Chapter->Index;
    // The search relies on the names given by ChapterHeader::InitWithChapter; the template has no
    // number in its name and cannot match.
    auto* done =
        node()->FindDeepChildOfType<ChapterHeader>(fmt::format("Chapter_Header_{0}", index));
    auto* next =
        node()->FindDeepChildOfType<ChapterHeader>(fmt::format("Chapter_Header_{0}", index + 1));
    if (done != nullptr)
        done->ShowCompletedAnimation();
    // Both callbacks below run later, when the header or the screen may be gone, so they look each
    // up again through a reference.
    engine::ComponentRef<ChapterHeader> nextRef(next);
    engine::ComponentRef<ChaptersScene> self(this);
    // The next chapter opens a moment later, only if the player is still looking: one who has
    // already picked a level has hidden the screen, and its next showing opens the right chapter.
    const auto stillShown = [self] {
        ChaptersScene* s = self.get();
        return s != nullptr && s->isActiveAndEnabled();
    };
    SceneServices::WaitAndCall(kCompletedToNextSeconds, [nextRef, stillShown] {
        ChapterHeader* header = nextRef.get();
        if (header == nullptr || !stillShown())
            return;
        // Takes the same path as a player's tap, sound included, so the finished chapter's grid
        // closes while the next one opens.
        header->OnTap();
        // Nested so that the second delay counts from the tap. The hand has to wait for the grid
        // to open, because ChapterLevels::OnEnable hides it.
        SceneServices::WaitAndCall(kNextToHandSeconds, [nextRef, stillShown] {
            if (ChapterHeader* h = nextRef.get(); h != nullptr && stillShown())
                h->ShowUnlockAnimation();
        });
    });
}

void ChaptersScene::OnEnable() {
    // Once every picture is sold, every level can be played again: the screen says so.
    ui_calls::SetActive(replayHint, Chapters::Instance().AllPicsComplete());
}

void ChaptersScene::Update() {
    HUD* hud = HUD::Instance();
    const bool tall = hud != nullptr && hud->IsIPnoneX;
    if (tall) {
        // These are fixed positions and not shifts from the current ones, so setting them every
        // frame does not make the layout drift.
        if (back != nullptr)
            back->SetAnchoredPosition({back->anchoredPosition().x, -90.0f});
        if (chapterScroller != nullptr)
            chapterScroller->SetOffsetMax({0.0f, -30.0f});
    }
    if (adBannerBg != nullptr)
        adBannerBg->node()->SetActive(tall && !UserProgress::Instance().NoAds());
    // Repeated each frame because scrolling, glides and opening grids all move cells; cells
    // already read return early.
    LoadThumbnailsInView();
}

void ChaptersScene::LoadThumbnailsInView() {
    if (!node()->activeInHierarchy())
        return;
    // A screen's height above and below the list's window is read ahead, so a cell scrolled or
    // opened into view already has its picture.
    engine::Rect view{0.0f, 0.0f, static_cast<float>(engine::Graphics::screenWidth()),
                      static_cast<float>(engine::Graphics::screenHeight())};
    if (chapterScroller != nullptr)
        view = chapterScroller->ToScreenSpace();
    // Moves the start up by one height and triples the size: a window from 100 to 900 becomes -700
    // to 1700.
    view.y -= view.height;
    view.height *= 3.0f;
    for (ChapterLevels* grid : chapterLevels) {
        // A grid that is still opening passes, so its thumbnails are read while it unfolds.
        if (grid->state == ChapterLevels::State::Closed || !grid->node()->activeInHierarchy())
            continue;
        for (ChapterLevel* level : grid->levels())
            level->LoadIconIfWithin(view);
    }
}

}  // namespace facet
