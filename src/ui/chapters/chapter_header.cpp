/*
 * Fills a chapter's header from the catalogue and turns a tap into a request to open that
 * chapter's grid. InitWithChapter looks up the parts by child name and skips absent ones; OnEnable
 * repeats it, which refreshes the completed and lock marks. OnTap does not open the grid itself
 * but goes through the HUD to ChaptersScene, which also closes the other grids and moves the list.
 * ChaperLevels is linked by the scene after InitWithChapter, and until then a tap does nothing.
 */
#include "ui/chapters/chapter_header.h"

#include <fmt/format.h>

#include "catalogue/chapter.h"
#include "catalogue/chapters.h"
#include "catalogue/picture_def.h"
#include "engine/anim/animator.h"
#include "engine/l10n/localized_label.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/scene_services.h"
#include "ui/chapters/chapter_levels.h"
#include "ui/chapters/chapters_scene.h"
#include "ui/hud/hud.h"

namespace facet {

namespace {
template <typename T>
T* ChildOfType(engine::Node& parent, std::string_view name) {
    engine::Node* child = parent.Find(name);
    return child != nullptr ? child->GetComponent<T>() : nullptr;
}
}  // namespace

void ChapterHeader::OnEnable() {
    // A fresh copy of the template is enabled before it has a chapter; InitWithChapter then
    // follows from ChaptersScene::Init.
    if (_chapter != nullptr)
        InitWithChapter(*_chapter);
}

void ChapterHeader::InitWithChapter(Chapter& chapter) {
    chapterTitleText = ChildOfType<engine::LocalizedLabel>(*node(), "Chapter Title");
    chapterLevelsText = ChildOfType<engine::Text>(*node(), "Chapter Levels");
    completedIcon = ChildOfType<engine::Image>(*node(), "Completed Icon");
    lockedIcon = ChildOfType<engine::Image>(*node(), "Locked");
    _chapter = &chapter;
    if (chapterTitleText != nullptr)
        chapterTitleText->SetKey(chapter.TitleKey);
    // IndexInGame counts from 0 and the label from 1: pictures 7 to 12 read "8-13". An empty
    // chapter has no first or last picture to ask for.
    if (chapterLevelsText != nullptr && !chapter.Pictures.empty())
        chapterLevelsText->SetText(fmt::format("{0}-{1}", chapter.FirstPicture()->IndexInGame + 1,
                                               chapter.LastPicture()->IndexInGame + 1));
    if (completedIcon != nullptr)
        completedIcon->node()->SetActive(chapter.IsCompleted());
    if (lockedIcon != nullptr) {
        const Chapter* previous = Chapters::Instance().GetChapterByIndex(chapter.Index - 1);
        // The first chapter is never locked; a later one is locked while the chapter before it is
        // incomplete.
        lockedIcon->node()->SetActive(chapter.Index > 0 && previous != nullptr &&
                                      !previous->IsCompleted());
    }
    // ShowCompleteChapterAnimation finds headers by this name, so the two formats must stay the
    // same.
    node()->SetName(fmt::format("Chapter_Header_{0}", chapter.Index));
}

void ChapterHeader::OnTap() {
    // A grid still opening or closing ignores the tap too, and the return comes before the sound.
    if (ChaperLevels == nullptr || ChaperLevels->state != ChapterLevels::State::Closed ||
        _chapter == nullptr)
        return;
    if (HUD* hud = HUD::Instance(); hud != nullptr && hud->chaptersScene != nullptr)
        hud->chaptersScene->OpenChapterAndHideOthers(*_chapter);
    SceneServices::Current().PlaySound("menu");
}

void ChapterHeader::ShowCompletedAnimation() {
    if (auto* anim = GetComponent<engine::Animator>())
        anim->Play("chapter_completed");
}

void ChapterHeader::ShowUnlockAnimation() {
    if (ChaperLevels != nullptr)
        ChaperLevels->ShowUnlockAnimation();
}

void ChapterHeader::RemapReferences(const engine::CloneMap& map) {
    map.Remap(ChaperLevels);
    map.Remap(chapterTitleText);
    map.Remap(chapterLevelsText);
    map.Remap(completedIcon);
    map.Remap(lockedIcon);
}

}  // namespace facet
