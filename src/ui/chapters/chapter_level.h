#pragma once
// One level cell of a chapter's grid: the level number, or the thumbnail of a sold picture, and
// a lock while the picture before it is unsold. Tapping a playable level starts drawing it. The
// thumbnail is read when the cell comes into view, at the size the cell shows it.

#include "engine/core/rect.h"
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
    // Reads the thumbnail when the cell's icon lies within `view` (screen pixels), shrunk to the
    // icon's size on the screen; again only when the icon is shown larger than it was read (a
    // bigger window). An icon without a rectangle counts as in view at the stored size.
    void LoadIconIfWithin(const engine::Rect& view);
    void OnTap();
    void ShowUnlockAnimation();

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void OnEnable() override;

  private:
    bool ShowsThumbnail() const;
    void LoadLevelIcon(int pixels);

    int iconPixels_ = 0;  // the side the thumbnail was read at; 0 before
};

}  // namespace facet
