/*
 * Compares snapshots of the player's record and the catalogue. Read builds a snapshot from the
 * global singletons, Changes words the differences from the stored one and then replaces it, and
 * Look sums up a fresh one without storing it. Asking for totals therefore never swallows a change
 * that has yet to be reported, whereas each change is reported by one call of Changes.
 */
#include "app/autoplay/progress_watch.h"

#include <fmt/format.h>

#include "catalogue/chapter.h"
#include "catalogue/chapters.h"
#include "catalogue/decorators.h"
#include "catalogue/pen_decorator.h"
#include "catalogue/pigment_decorator.h"
#include "progress/user_progress.h"

namespace facet::app {

ProgressWatch::ProgressWatch() : last_(Read()) {}

ProgressWatch::State ProgressWatch::Read() {
    State s;
    Decorators& decorators = Decorators::Instance();
    for (const auto& pen : decorators.Pens)
        s.pens[pen->IconName] = pen->IsUnlocked();
    if (const PenDecorator* current = decorators.CurrentPen())
        s.currentPen = current->IconName;
    for (const auto& pigment : decorators.Pigments) {
        s.pieces[pigment->Name] = pigment->CurrentPieces;
        s.needed[pigment->Name] = pigment->Pieces;
    }
    const UserProgress& record = UserProgress::Instance();
    s.crystals = record.CrystalsCount();
    s.bundle = record.SuperBundleBought();
    for (const auto& chapter : Chapters::Instance().AllChapters)
        s.chapters.push_back(chapter->IsCompleted());
    return s;
}

std::vector<std::string> ProgressWatch::Changes() {
    const State now = Read();
    std::vector<std::string> said;
    for (const auto& [name, unlocked] : now.pens)
        if (unlocked && !last_.pens[name])
            said.push_back(fmt::format("pen {} unlocked", name));
    if (now.currentPen != last_.currentPen)
        said.push_back(fmt::format("drawing with {}", now.currentPen));
    for (const auto& [name, pieces] : now.pieces) {
        const int before = last_.pieces[name];
        const int needed = now.needed.at(name);
        // Complete is said just on crossing the threshold. With 5 needed, going from 3 to 5
        // reports complete, 3 to 4 reports a piece 4/5, and 5 to 6 reports a piece 6/5.
        if (pieces >= needed && before < needed)
            said.push_back(fmt::format("pigment {} complete ({}/{})", name, pieces, needed));
        else if (pieces > before)
            said.push_back(fmt::format("pigment piece {} {}/{}", name, pieces, needed));
    }
    if (now.crystals != last_.crystals)
        said.push_back(
            fmt::format("crystals {:+} ({})", now.crystals - last_.crystals, now.crystals));
    if (now.bundle && !last_.bundle)
        said.push_back("super bundle");
    last_ = now;
    return said;
}

ProgressWatch::Totals ProgressWatch::Look() const {
    const State s = Read();
    Totals t;
    for (const auto& [name, unlocked] : s.pens)
        t.pensUnlocked += unlocked ? 1 : 0;
    t.pens = static_cast<int>(s.pens.size());
    t.currentPen = s.currentPen;
    for (const auto& [name, pieces] : s.pieces) {
        t.pigmentPieces += pieces;
        // The at() lookup cannot miss, since Read fills pieces and needed under the same names.
        t.pigmentsUnlocked += pieces >= s.needed.at(name) ? 1 : 0;
    }
    t.pigments = static_cast<int>(s.pieces.size());
    t.crystals = s.crystals;
    t.bundle = s.bundle;
    for (const bool done : s.chapters)
        t.chaptersCompleted += done ? 1 : 0;
    return t;
}

}  // namespace facet::app
