#pragma once
// The top bar of the main screen: the current chapter's progress as a filled bar with a marker
// riding its filled end, the chapter's first and last level numbers, the current level number,
// and the chapter's gift box. The bar glides a tenth of the remaining gap each frame towards
// the progress it shows, which only the two calls below change.

#include "engine/scene/component.h"

namespace facet::engine {
class Animator;
class Image;
class RectTransform;
class Text;
}  // namespace facet::engine

namespace facet {

class TopPanel : public engine::Component {
  public:
    static constexpr float kGlide = 0.1f;  // per frame

    TopPanel() = default;
    TopPanel(const TopPanel&) = default;

    // Set by the scene.
    engine::Text* chapterStart = nullptr;
    engine::Text* chapterTarget = nullptr;
    engine::Text* chapterProgressText = nullptr;
    engine::Image* chapterProgressBar = nullptr;
    engine::RectTransform* chapterProgress = nullptr;
    engine::Animator* giftBox = nullptr;

    float progressMinX = 0.0f;
    float progressMaxX = 0.0f;
    int shownIndexInChapter = 0;
    int shownIndexInGame = 0;

    void OnStartDrawNewPicture();
    void OnSellNewPicture();

  protected:
    void Start() override;
    void Update() override;

  private:
    void MeasureBar();
    bool measured_ = false;
};

}  // namespace facet
