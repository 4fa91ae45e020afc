#pragma once
// One level cell of a chapter's grid: the level number, or the thumbnail of a sold picture, and
// a lock while the picture before it is unsold. Tapping a playable level starts drawing it.

#include "engine/scene/component.h"

namespace facet::engine {
class Image;
class Text;
}  // namespace facet::engine

namespace facet {

class PictureDef;

class ChapterLevel : public engine::Component {
  public:
    enum class IconState { None = 0, FromAssets = 1, FromDisk = 2 };

    ChapterLevel() = default;
    ChapterLevel(const ChapterLevel&) = default;

    engine::Image* frame = nullptr;  // the cell's own image when left empty
    engine::Text* number = nullptr;
    engine::Image* locked = nullptr;
    engine::Image* icon = nullptr;
    PictureDef* pictureDef = nullptr;
    IconState iconState = IconState::None;

    void InitWithPictureDef(PictureDef& def);
    void UpdateVisualisation();
    void LoadLevelIcon();
    void OnTap();
    void ShowUnlockAnimation();

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void OnEnable() override;

  private:
    bool ShowsThumbnail() const;
};

}  // namespace facet
