/*
 * Answers the chapters screen's questions from the catalogue alone, keeping no state of its own.
 * Playability builds on IsWaiting, and the choice of the opening picture builds on IsLastChapter.
 * Pictures are addressed by IndexInGame as their position in AllPictures, so the two must agree.
 */
#include "ui/chapters/chapter_rules.h"

#include "catalogue/chapter.h"
#include "catalogue/chapters.h"
#include "catalogue/picture_def.h"

namespace facet::chapter_rules {

float OpenHeight(const Chapter& chapter) {
    // Six pictures give 410, seven give 620.
    return static_cast<int32_t>(chapter.Pictures.size()) < kTallGridPictures ? kShortGridHeight
                                                                             : kTallGridHeight;
}

float ScrollYForChapter(int32_t chapterIndex, float headerHeight, float spacing) {
    if (chapterIndex < 2)
        return 0.0f;
    // Counts headers only, so it fits a list whose earlier grids are closed. With headers of 100
    // and a spacing of 10, chapter 3 scrolls to 220; chapters 0 and 1 both stay at 0.
    return (headerHeight + spacing) * static_cast<float>(chapterIndex - 1);
}

bool IsWaiting(const Chapters& chapters, const PictureDef& def) {
    // Also keeps the subtraction below from wrapping around when cast to an unsigned type.
    if (def.IndexInGame <= 0)
        return false;
    const auto previous = static_cast<size_t>(def.IndexInGame - 1);
    return previous < chapters.AllPictures.size() && !chapters.AllPictures[previous]->IsSold;
}

bool IsPlayable(const Chapters& chapters, const PictureDef& def, bool unlockAll) {
    if (unlockAll)
        return true;
    // A sold picture cannot be started again until all are sold.
    return !IsWaiting(chapters, def) && (chapters.AllPicsComplete() || !def.IsSold);
}

const Chapter* CurrentChapter(const Chapters& chapters) {
    const PictureDef* pic =
        chapters.AllPicsComplete() ? chapters.GetLastDrawnPicture() : chapters.GetNextPicture();
    return pic != nullptr ? pic->Chapter : nullptr;
}

bool IsLastChapter(const Chapters& chapters, const Chapter& chapter) {
    // Compares addresses, so the chapter must be the catalogue's own object and not a copy.
    return !chapters.AllChapters.empty() && chapters.AllChapters.back().get() == &chapter;
}

PictureDef* PictureToShow(const Chapters& chapters) {
    PictureDef* pic = chapters.GetLastDrawnPicture();
    if (pic != nullptr && pic->Chapter != nullptr && pic->Chapter->IsCompleted() &&
        !IsLastChapter(chapters, *pic->Chapter)) {
        // If picture 11 ended its chapter, the screen opens at picture 12, the first of the next
        // one.
        const auto next = static_cast<size_t>(pic->IndexInGame + 1);
        if (next < chapters.AllPictures.size())
            pic = chapters.AllPictures[next].get();
    }
    return pic;
}

}  // namespace facet::chapter_rules
