#pragma once
// Fills the interface draw list from the canvases: each active canvas in sorting order, each
// node depth first in child order (so later siblings draw over earlier ones), each graphic's
// vertices moved to screen pixels and tinted. Consecutive graphics with the same texture and
// clip share one command; a graphic's plain part (ui_mesh.h) is a command without texture. The
// list's buffers keep their capacity, so a steady interface allocates nothing; graphics rebuild
// their own vertices only when they changed.

#include <span>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/ui/ui_clip.h"

namespace facet::engine {

class Canvas;
class Font;
class Graphic;
class Node;

class UiDrawBuilder {
  public:
    void Build(std::span<Canvas* const> canvases, Vec2 screenSize, UiDrawList& out);

  private:
    void Visit(Node& node, const UiClip& clip, float alpha, UiDrawList& out);
    void Emit(Graphic& graphic, const UiClip& clip, float alpha, UiDrawList& out);
    // Appends a run of the graphic's indices (counted from vertex `base`), joining the last
    // command when it draws with the same texture and clip.
    static void AppendCommand(const Texture* texture, const Rect& clip,
                              std::span<const uint32_t> indices, uint32_t base, UiDrawList& out);
    void NoteFont(Font* font);
    bool AtlasMovedDuringBuild() const;

    struct FontMark {
        Font* font;
        uint64_t generation;
    };
    std::vector<FontMark> fonts_;
};

}  // namespace facet::engine
