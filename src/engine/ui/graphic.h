#pragma once
// Base of everything an interface element draws (images, texts). A graphic keeps its vertices in
// its own rectangle space and rebuilds them only when something it draws changed: its settings,
// its rectangle, or (for texts) the glyph atlas or the size it takes on screen.
//
// Its colour is part of what it draws; a button's tint is a separate multiplier laid over it at
// drawing time, so a tinted image keeps the colour game code gave it.

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/core/color.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_mesh.h"

namespace facet::engine {

class RectTransform;

class Graphic : public Component {
  public:
    Graphic() = default;
    Graphic(const Graphic& other);

    Color color() const { return color_; }
    void SetColor(Color c);
    // Whether the element catches the pointer. An invisible (fully transparent) graphic still
    // does: that is how full-screen tap areas work.
    bool raycastTarget = true;

    // The multiplier a button lays over the colour.
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }

    // The texture the vertices sample; null draws plain colour.
    virtual const Texture* mainTexture() const { return nullptr; }
    // True when drawing can be skipped altogether (it still catches the pointer).
    virtual bool DrawsNothing() const { return color_.a * tint_.a <= 0.0f; }

    // The vertices for the current state, rebuilt first when needed.
    const UiMesh& GetMesh();
    void SetVerticesDirty() { dirty_ = true; }
    // How many times the vertices were built: a steady element does not rebuild.
    uint64_t meshBuildCount() const { return meshBuilds_; }

    RectTransform* rectTransform() const;

    bool SetAnimatedProperty(std::string_view property, std::span<const float> value) override;

  protected:
    // Writes the vertices for `rect` (the element's rectangle in its own space).
    virtual void OnPopulateMesh(UiMesh& mesh, const Rect& rect) = 0;
    // Reasons beyond settings and rectangle to rebuild (texts: atlas, screen size).
    virtual bool NeedsRebuild() const { return false; }

  private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    UiMesh mesh_;
    Rect meshRect_;
    bool dirty_ = true;
    uint64_t meshBuilds_ = 0;
};

}  // namespace facet::engine
