/*
 * Links chapters and pictures in both directions, so the order of the addPicture calls becomes the
 * order within the chapter.
 */
#include "catalogue/chapter.h"

#include <algorithm>

#include "catalogue/picture_def.h"

namespace facet {

Chapter::Chapter(int32_t index) : Index(index), TitleKey("CHAPTER" + std::to_string(index + 1)) {}

void Chapter::addPicture(PictureDef* pic) {
    pic->Chapter = this;
    // Taken before the append, so the first picture gets 0; swapping the two lines would shift
    // each index by one.
    pic->IndexInChapter = static_cast<int32_t>(Pictures.size());
    Pictures.push_back(pic);
}

PictureDef* Chapter::FirstPicture() const {
    return Pictures.empty() ? nullptr : Pictures.front();
}

PictureDef* Chapter::LastPicture() const {
    return Pictures.empty() ? nullptr : Pictures.back();
}

bool Chapter::IsCompleted() const {
    return std::all_of(Pictures.begin(), Pictures.end(),
                       [](const PictureDef* p) { return p->IsSold; });
}

}  // namespace facet
