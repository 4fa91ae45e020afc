#pragma once
// A chapter's header on the chapters screen: title, level range, completed and lock marks.
// Tapping the header of a closed chapter opens its grid.

#include "engine/scene/component.h"

namespace facet::engine {
class Image;
class LocalizedLabel;
class Text;
}  // namespace facet::engine

namespace facet {

class Chapter;
class ChapterLevels;

class ChapterHeader : public engine::Component {
  public:
    ChapterHeader() = default;
    ChapterHeader(const ChapterHeader&) = default;

    ChapterLevels* ChaperLevels = nullptr;
    engine::LocalizedLabel* chapterTitleText = nullptr;  // child "Chapter Title"
    engine::Text* chapterLevelsText = nullptr;           // child "Chapter Levels"
    engine::Image* completedIcon = nullptr;              // child "Completed Icon"
    engine::Image* lockedIcon = nullptr;                 // child "Locked"

    void InitWithChapter(Chapter& chapter);
    void OnTap();
    void ShowCompletedAnimation();
    void ShowUnlockAnimation();
    Chapter* chapter() const { return _chapter; }

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void OnEnable() override;

  private:
    Chapter* _chapter = nullptr;
};

}  // namespace facet
