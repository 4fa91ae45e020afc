/*
 * Lays the catalogue's pens out on cloned pages and moves the strip between them. Start builds
 * pages, icons and dots from the templates; later showings refresh the texts and jump to the
 * current pen's page. ShowPensPage either moves the strip at once or sets goToPage, which Update
 * glides to frame by frame. A drag clears goToPage, moves the strip freely and on release chooses
 * the page to glide to.
 */
#include "ui/tools/pens_tab.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "catalogue/decorators.h"
#include "catalogue/pen_decorator.h"
#include "engine/core/time.h"
#include "engine/l10n/localized_label.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/tools/pen_icon.h"
#include "ui/tools/pens_paging.h"
#include "ui/tools/tools_panel_nodes.h"

namespace facet {

using engine::Node;

void PensTab::Start() {
    built_ = true;
    UpdatePensInfo();
    Decorators& decorators = Decorators::Instance();
    const int pens = static_cast<int>(decorators.Pens.size());
    const int pages = pens_paging::PageCount(pens, pageSize);
    allPages.clear();
    allPagesPagers.clear();
    allPens.clear();
    Node* firstPage = PensPages != nullptr ? PensPages->Find(tools_panel_nodes::kPage) : nullptr;
    if (firstPage == nullptr)
        return;
    allPages.push_back(firstPage);
    // The pages are copied while the first one still holds just its template pen. Filling the
    // first page earlier would copy its icons onto every other page.
    for (int i = 1; i < pages; ++i)
        allPages.push_back(firstPage->Clone(PensPages));
    for (int i = 0; i < pages; ++i) {
        Node* page = allPages[static_cast<size_t>(i)];
        Node* penTemplate = page->Find("Pen");
        if (penTemplate == nullptr)
            continue;
        const int first = pens_paging::FirstPenOnPage(i, pageSize);
        const int last = pens_paging::LastPenOnPage(i, pens, pageSize);
        for (int p = first; p <= last; ++p) {
            // The first pen takes over the template itself. Its later clones start out as copies
            // of that pen, and their own InitWithPen overwrites this.
            Node* iconNode = p == first ? penTemplate : penTemplate->Clone(page);
            auto* icon = iconNode->GetComponent<PenIcon>();
            if (icon == nullptr)
                continue;
            icon->InitWithPen(*decorators.Pens[static_cast<size_t>(p)]);
            allPens.push_back(icon);
        }
    }
    if (Pager != nullptr)
        if (Node* dot = Pager->Find(tools_panel_nodes::kPage)) {
            // Dot i stands for page i; ShowPensPage colours them by that index.
            allPagesPagers.push_back(dot->GetComponent<engine::Image>());
            for (int i = 1; i < pages; ++i)
                allPagesPagers.push_back(dot->Clone(Pager)->GetComponent<engine::Image>());
        }
    ShowPensPage(0, false);
}

void PensTab::OnEnable() {
    if (!built_)
        return;
    UpdatePensInfo();
    if (PenDecorator* pen = Decorators::Instance().CurrentPen())
        ShowPensPage(*pen, false);
}

void PensTab::UpdatePensInfo() {
    Decorators& decorators = Decorators::Instance();
    // An empty catalogue has no last pen to fall back on below.
    if (decorators.Pens.empty())
        return;
    int unlocked = 0;
    PenDecorator* next = nullptr;
    for (auto& pen : decorators.Pens) {
        if (pen->IsUnlocked())
            ++unlocked;
        else if (next == nullptr)
            next = pen.get();
    }
    // The next pen is the first locked one in catalogue order; when all are unlocked, the last pen
    // fills the texts.
    if (next == nullptr)
        next = decorators.Pens.back().get();
    if (pensCount != nullptr)
        pensCount->SetText(fmt::format("{0} / {1}", unlocked, decorators.Pens.size()));
    if (newItemInfo != nullptr)
        newItemInfo->SetParameter("n", std::to_string(next->UnlockLevel));
    if (newItemValue != nullptr)
        newItemValue->SetParameter("power", fmt::format("{}", next->Power));
}

void PensTab::ShowPensPage(int num, bool animation) {
    goToPage = nullptr;
    currentPageNum = num;
    for (size_t i = 0; i < allPagesPagers.size(); ++i)
        if (engine::Image* dot = allPagesPagers[i])
            dot->SetColor(static_cast<int>(i) == num ? engine::Color{1.0f, 1.0f, 1.0f, 1.0f}
                                                     : engine::Color{0.5f, 0.5f, 0.5f, 1.0f});
    // The page number and dots are already updated here; a number outside the pages only leaves
    // the strip where it is.
    if (num < 0 || num >= pageCount())
        return;
    Node* page = allPages[static_cast<size_t>(num)];
    if (animation)
        goToPage = page;
    else
        SetStripX(pens_paging::StripXForPage(page->localPosition().x));
}

void PensTab::ShowPensPage(const PenDecorator& pen, bool animation) {
    // With ten pens to a page, the pen at index 23 is on page 2.
    ShowPensPage(pens_paging::PageOfPen(Decorators::Instance().GetPenIndex(&pen), pageSize),
                 animation);
}

void PensTab::Update() {
    // The pen travels with the strip, so its position is read anew each frame.
    if (currentPenEffect != nullptr)
        if (Node* penNode = GetPenNode(Decorators::Instance().CurrentPen()))
            currentPenEffect->SetPosition(penNode->position());
    if (goToPage != nullptr && PensPages != nullptr) {
        // Worked out afresh each frame, so the glide still ends correctly if the layout moves the
        // page.
        const float target = pens_paging::StripXForPage(goToPage->localPosition().x);
        const pens_paging::GlideStepResult step =
            pens_paging::GlideStep(PensPages->localPosition().x, target);
        // On arrival step.x is the exact target, so the strip is still set once more below.
        if (step.arrived)
            goToPage = nullptr;
        SetStripX(step.x);
    }
}

// Stops a running glide and notes where and when the drag began, which OnEndDrag needs to judge
// the swipe.
void PensTab::OnBeginDrag() {
    goToPage = nullptr;
    beginDrawTime = static_cast<float>(engine::Time::time());
    if (PensPages != nullptr)
        beginDragScrollerPos = PensPages->localPosition();
}

void PensTab::OnEndDrag() {
    const float nowX = PensPages != nullptr ? PensPages->localPosition().x : 0.0f;
    const double seconds = engine::Time::time() - static_cast<double>(beginDrawTime);
    // A drag from -200 to -260 in 0.3 seconds goes one page on; a slow or tiny one glides back to
    // the current page.
    ShowPensPage(pens_paging::SwipeTarget(currentPageNum, pageCount(), beginDragScrollerPos.x, nowX,
                                          seconds),
                 true);
}

// Returns the node of the pen's picture, not of its cell, so an effect placed there sits on the
// picture. Null if the pen is null or has no icon.
Node* PensTab::GetPenNode(const PenDecorator* pen) const {
    if (pen == nullptr)
        return nullptr;
    for (PenIcon* icon : allPens)
        if (icon != nullptr && icon->pen() == pen && icon->unlockedIcon != nullptr)
            return icon->unlockedIcon->node();
    return nullptr;
}

Node* PensTab::ShowPenUnlock(const PenDecorator& pen) {
    // Jumps without a glide, so the returned node is already in its final place.
    ShowPensPage(pen, false);
    return GetPenNode(&pen);
}

void PensTab::SetStripX(float x) {
    if (PensPages == nullptr)
        return;
    engine::Vec3 p = PensPages->localPosition();
    p.x = x;
    PensPages->SetLocalPosition(p);
}

// Covers the pointers into the tab's own nodes, so that a cloned tab works on its own strip and
// icons.
void PensTab::RemapReferences(const engine::CloneMap& map) {
    map.Remap(newItemInfo);
    map.Remap(newItemValue);
    map.Remap(pensCount);
    map.Remap(PensPages);
    map.Remap(Pager);
    map.Remap(allPages);
    map.Remap(allPagesPagers);
    map.Remap(allPens);
    map.Remap(goToPage);
    map.Remap(currentPenEffect);
}

}  // namespace facet
