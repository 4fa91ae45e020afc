/*
 * Builds a chapter's grid of cells from a template and opens or closes it by changing its layout
 * height. InitWithChapter finds the parts, makes one cell per picture and leaves just the current
 * chapter's grid open. After that, state governs the grid: Open and Close ignore a request already
 * under way, and their tween callbacks check it before touching height or visibility.
 * _preferedHeight holds the full height that opening aims for, so InitWithChapter must run before
 * Open.
 */
#include "ui/chapters/chapter_levels.h"

#include <fmt/format.h>

#include "catalogue/chapter.h"
#include "catalogue/chapters.h"
#include "catalogue/picture_def.h"
#include "engine/anim/tween.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "ui/chapters/chapter_level.h"
#include "ui/chapters/chapter_rules.h"
#include "ui/chapters/chapters_nodes.h"

namespace facet {

using engine::Node;

void ChapterLevels::Awake() {
    if (layoutElement == nullptr)
        layoutElement = GetComponent<engine::LayoutElement>();
}

void ChapterLevels::OnEnable() {
    // The hand belongs to the unlock animation only; any other showing starts without it.
    if (hand != nullptr)
        hand->node()->SetActive(false);
}

void ChapterLevels::FindParts() {
    if (levelsScrollerContent == nullptr)
        levelsScrollerContent = node()->Find(chapters_nodes::kCellsUnderGrid);
    // The hand is searched for under the content node, so the content has to be found first.
    if (hand == nullptr && levelsScrollerContent != nullptr)
        if (Node* h = levelsScrollerContent->Find(chapters_nodes::kHand))
            hand = h->GetComponent<engine::Image>();
    if (layoutElement == nullptr)
        layoutElement = GetComponent<engine::LayoutElement>();
}

void ChapterLevels::InitWithChapter(Chapter& chapter) {
    _chapter = &chapter;
    FindParts();
    _levels.clear();
    // The first child serves as the template for the new cells; the other children, except the
    // hand, are removed. On a repeated call the first cell of the previous run takes that role.
    if (levelsScrollerContent != nullptr && levelsScrollerContent->childCount() > 0) {
        Node* handNode = hand != nullptr ? hand->node() : nullptr;
        Node* cellTemplate = levelsScrollerContent->GetChild(0);
        cellTemplate->SetActive(false);
        // Walks a copy of the child list, because destroying children may change the list itself.
        for (Node* child : levelsScrollerContent->ChildrenSnapshot())
            if (child != cellTemplate && child != handNode)
                world().Destroy(child);
        for (PictureDef* pic : chapter.Pictures) {
            Node* cell = cellTemplate->Clone(levelsScrollerContent);
            cell->SetActive(true);
            auto* level = cell->GetComponent<ChapterLevel>();
            // Such a cell stays in the grid but is missing from _levels, so positions in _levels
            // then no longer match those in chapter.Pictures.
            if (level == nullptr)
                continue;
            level->InitWithPictureDef(*pic);
            _levels.push_back(level);
        }
        world().Destroy(cellTemplate);
        if (handNode != nullptr) {
            // New cells are added after the hand. Without this move the hand would become the
            // first child once the template is gone, and a repeated call would take it for the
            // template.
            handNode->SetAsLastSibling();
            handNode->SetActive(false);
        }
    }
    const Chapter* current = chapter_rules::CurrentChapter(Chapters::Instance());
    const bool isCurrent = current == &chapter;
    // The node is switched last, after the cells exist, and state is set to match; a mismatch
    // would make Open or Close ignore a needed request.
    node()->SetActive(isCurrent);
    state = isCurrent ? State::Opened : State::Closed;
    node()->SetName(fmt::format("Chapter_Levels_{0}", chapter.Index));
    _preferedHeight = chapter_rules::OpenHeight(chapter);
    SetHeight(_preferedHeight);
}

void ChapterLevels::SetScrollerPosToPicture(const PictureDef& def) {
    if (levelsScrollerContent == nullptr)
        return;
    auto* cell = node()->FindDeepChildOfType<engine::RectTransform>(
        fmt::format("Level_{0}", def.IndexInGame));
    if (cell == nullptr)
        return;
    // The cell's place in the content's own space, counted from its top edge.
    const float y = -(cell->node()->localPosition().y + 0.5f * cell->rect().height);
    engine::Vec3 p = levelsScrollerContent->localPosition();
    p.y = y;
    levelsScrollerContent->SetLocalPosition(p);
}

float ChapterLevels::Height() const {
    return layoutElement != nullptr ? std::max(0.0f, layoutElement->preferredHeight) : 0.0f;
}

void ChapterLevels::SetHeight(float h) {
    if (layoutElement != nullptr)
        layoutElement->preferredHeight = h;
}

void ChapterLevels::Open() {
    if (state == State::Opened || state == State::Opening)
        return;
    state = State::Opening;
    // Starts from the present height, so a grid caught halfway through closing grows from there
    // without a jump.
    engine::Tweener::Of(world()).Float(
        Height(), _preferedHeight, kTweenSeconds,
        [this](float h) {
            if (state != State::Opening)
                return;
            SetHeight(h);
            // The node stays off while the height is 0 and comes on with the first positive step,
            // which also runs OnEnable and hides the hand.
            node()->SetActive(h > 0.0f);
            if (h >= _preferedHeight)
                state = State::Opened;
        },
        {}, this);
}

void ChapterLevels::Close() {
    if (state == State::Closed || state == State::Closing)
        return;
    state = State::Closing;
    engine::Tweener::Of(world()).Float(
        Height(), 0.0f, kTweenSeconds,
        [this](float h) {
            if (state != State::Closing)
                return;
            SetHeight(h);
            node()->SetActive(h > 0.0f);
            // From this step on ChapterHeader::OnTap accepts a tap again, as it requires Closed.
            if (h <= 0.0f)
                state = State::Closed;
        },
        {}, this);
}

void ChapterLevels::OpenWithoutAnimation() {
    SetHeight(_preferedHeight);
    node()->SetActive(true);
    // Leaving Opening or Closing also silences a tween still running, whose callback tests for its
    // own state.
    state = State::Opened;
}

void ChapterLevels::CloseWithoutAnimation() {
    SetHeight(0.0f);
    node()->SetActive(false);
    state = State::Closed;
}

bool ChapterLevels::IsOpened() const {
    // Judges by what is visible, not by state: a grid halfway through closing still counts as
    // opened.
    return node()->activeSelf() && Height() > 0.0f;
}

void ChapterLevels::ShowUnlockAnimation() {
    if (hand != nullptr)
        hand->node()->SetActive(true);
}

void ChapterLevels::RemapReferences(const engine::CloneMap& map) {
    map.Remap(levelsScrollerContent);
    map.Remap(hand);
    map.Remap(layoutElement);
    // The cell list is remapped as well, so that a copied grid refers to its own cells and not to
    // those of the source.
    map.Remap(_levels);
}

}  // namespace facet
