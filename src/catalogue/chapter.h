#pragma once
// A run of consecutive catalogue entries with a shared drawing time and a title.

#include <cstdint>
#include <string>
#include <vector>

namespace facet {

class PictureDef;

class Chapter {
  public:
    int32_t Index = 0;                  // 0-based
    std::string TitleKey;               // "CHAPTER" + (Index + 1)
    std::vector<PictureDef*> Pictures;  // in catalogue order, owned by the catalogue

    explicit Chapter(int32_t index);

    // Makes `pic` the chapter's next entry.
    void addPicture(PictureDef* pic);
    // Nothing (nullptr) for an empty chapter.
    PictureDef* FirstPicture() const;
    PictureDef* LastPicture() const;
    // Every entry sold (an empty chapter counts as completed).
    bool IsCompleted() const;
};

}  // namespace facet
