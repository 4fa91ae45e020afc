#pragma once
// The full-screen list of chapters: a header and a collapsible grid of levels per chapter, one
// grid open at a time, the list gliding to the chapter being opened, and the sequence played
// after the last picture of a chapter was sold.

#include <vector>

#include "engine/core/vec3.h"
#include "engine/scene/component.h"

namespace facet::engine {
class Node;
class RectTransform;
}  // namespace facet::engine

namespace facet {

class Chapter;
class ChapterHeader;
class ChapterLevels;
class PictureDef;

class ChaptersScene : public engine::Component {
  public:
    static constexpr float kGlideFactor = 0.3f;
    static constexpr float kCompletedToNextSeconds = 1.5f;
    static constexpr float kNextToHandSeconds = 0.5f;

    ChaptersScene() = default;
    ChaptersScene(const ChaptersScene&) = delete;

    engine::Node* allChapters = nullptr;  // "ChaptersScroller/Viewport/AllChapters"
    engine::RectTransform* adBannerBg = nullptr;
    engine::RectTransform* back = nullptr;
    engine::RectTransform* chapterScroller = nullptr;
    engine::Node* replayHint = nullptr;  // shown once every picture is sold
    std::vector<ChapterHeader*> chapterHeaders;
    std::vector<ChapterLevels*> chapterLevels;

    // Lets the game controller and the HUD reach this screen (also done when it wakes; a
    // screen built hidden has not woken yet when the HUD starts).
    void InstallSeams();
    void Init();
    void Show();
    void Hide();
    void OnBack();
    void ShowPicChapterHideOthers(const PictureDef* level);
    void OpenChapterAndHideOthers(const Chapter& chapter);
    void ShowCompleteChapterAnimation(const PictureDef& def);
    engine::Routine MoveSliderToTargetPos(engine::Vec3 target);

  protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

  private:
    float ScrollYFor(const Chapter& chapter) const;
    ChapterLevels* GridOf(const Chapter& chapter) const;
    // Reads the thumbnails of the open grids' cells that are in view or about to be.
    void LoadThumbnailsInView();
};

}  // namespace facet
