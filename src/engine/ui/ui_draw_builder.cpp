/*
 * Flattens the canvases' node trees into one list of vertices, indices and draw commands. Visit
 * descends depth first, carrying the narrowed clip and the multiplied alpha; Emit transforms one
 * graphic's mesh, and AppendCommand adds its indices, merging commands where it can. Along the way
 * fonts_ records the atlas generation of each font met, which Build compares afterwards to decide
 * whether to run a second time.
 */
#include "engine/ui/ui_draw_builder.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_kinds.h"

namespace facet::engine {

void UiDrawBuilder::Build(std::span<Canvas* const> canvases, Vec2 screenSize, UiDrawList& out) {
    // A text that grows the glyph atlas moves the texture coordinates of texts drawn before it
    // in this frame: then build once more, on the grown atlas.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Each attempt starts from nothing, font marks included, so the second one measures
        // against the atlas as the first left it.
        out.Clear();
        out.canvasSize = screenSize;
        fonts_.clear();
        // Canvases are drawn in the order given; sorting them is up to the caller.
        for (Canvas* canvas : canvases) {
            if (canvas->isActiveAndEnabled() && canvas->node() != nullptr)
                Visit(*canvas->node(), UiClip{}, 1.0f, out);
        }
        if (!AtlasMovedDuringBuild())
            break;
    }
}

void UiDrawBuilder::Visit(Node& node, const UiClip& parentClip, float alpha, UiDrawList& out) {
    if (!node.activeSelf() || node.isDestroyed())
        return;
    if (const auto* group = FindUiComponent<CanvasGroup>(node, ui_kind::kCanvasGroup);
        group && group->enabled()) {
        // Nested groups multiply: 0.5 inside 0.5 gives 0.25. At zero the whole subtree is skipped
        // before any mesh is asked for.
        alpha *= group->alpha;
        if (alpha <= 0.0f)
            return;
    }
    const UiClip clip = ClipFor(node, parentClip);
    if (clip.empty)
        return;
    for (size_t i = 0; i < node.componentCount(); ++i) {
        Component* c = node.GetComponentAt(i);
        const uint32_t kinds = UiKindsOf(*c);
        if ((kinds & ui_kind::kGraphic) == 0 || !c->enabled() || c->isDestroyed())
            continue;
        // The font must be noted before Emit, whose GetMesh call may rebuild the text and move the
        // atlas; a mark taken afterwards would hide that change.
        if ((kinds & ui_kind::kText) != 0)
            NoteFont(static_cast<Text*>(c)->font().get());
        Emit(*static_cast<Graphic*>(c), clip, alpha, out);
    }
    for (size_t i = 0; i < node.childCount(); ++i)
        Visit(*node.GetChild(i), clip, alpha, out);
}

// Keeps the first mark for each font. Refreshing it for a later text would lose a move that
// happened in between.
void UiDrawBuilder::NoteFont(Font* font) {
    if (font == nullptr)
        return;
    for (const FontMark& m : fonts_) {
        if (m.font == font)
            return;
    }
    fonts_.push_back({font, font->atlas().generation()});
}

bool UiDrawBuilder::AtlasMovedDuringBuild() const {
    return std::any_of(fonts_.begin(), fonts_.end(), [](const FontMark& m) {
        return m.font->atlas().generation() != m.generation;
    });
}

void UiDrawBuilder::Emit(Graphic& graphic, const UiClip& clip, float alpha, UiDrawList& out) {
    if (graphic.DrawsNothing())
        return;
    const UiMesh& mesh = graphic.GetMesh();
    if (mesh.empty())
        return;
    const Mat4& toScreen = graphic.node()->localToWorldMatrix();
    Color tint = graphic.tint();
    tint.a *= alpha;
    // Mesh indices count from the graphic's own first vertex; `base` shifts them to its place in
    // the shared buffer.
    const size_t base = out.vertices.size();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const UiVertex& v : mesh.vertices) {
        const Vec3 p = toScreen.MultiplyPoint({v.position.x, v.position.y, 0.0f});
        out.vertices.push_back({{p.x, p.y}, v.uv, v.color * tint});
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    // The bounds are known only once the vertices are transformed, so they are appended first and
    // dropped again here, before any index refers to them.
    if (!clip.Overlaps({x0, y0, x1 - x0, y1 - y0})) {  // scrolled out of its view
        out.vertices.resize(base);
        return;
    }
    // Without an active clip an empty Rect is stored, so unclipped graphics compare equal and can
    // share a command.
    const Rect clipRect = clip.active ? clip.rect : Rect{};
    // The plain part first: it never overlaps the textured one, and the textured part can then
    // join the next graphic's when both sample the same texture.
    AppendCommand(nullptr, clipRect, mesh.plainIndices, static_cast<uint32_t>(base), out);
    AppendCommand(graphic.mainTexture(), clipRect, mesh.indices, static_cast<uint32_t>(base), out);
}

void UiDrawBuilder::AppendCommand(const Texture* texture, const Rect& clip,
                                  std::span<const uint32_t> indices, uint32_t base,
                                  UiDrawList& out) {
    if (indices.empty())
        return;
    const auto offset = static_cast<uint32_t>(out.indices.size());
    for (uint32_t index : indices)
        out.indices.push_back(base + index);
    const auto count = static_cast<uint32_t>(indices.size());
    // Only the last command is a candidate, because joining an earlier one would change the
    // drawing order. With 6 indices from offset 0 in it, a matching run of 6 starts at offset 6
    // and makes it 12.
    if (!out.commands.empty()) {
        UiDrawCommand& last = out.commands.back();
        if (last.texture == texture && last.clip == clip &&
            last.indexOffset + last.indexCount == offset) {
            last.indexCount += count;
            return;
        }
    }
    out.commands.push_back({texture, clip, offset, count});
}

}  // namespace facet::engine
