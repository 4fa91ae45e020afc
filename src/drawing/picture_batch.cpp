/*
 * Merges many small prisms into one mesh and keeps it current by rewriting only the runs that
 * changed. Sync is the entry point: LayoutFits checks that the runs still match the triangles, and
 * LayOut starts over when they do not. Otherwise Refresh finds the changed slots, and Build fills
 * scratch buffers that are written to the mesh before the next slot reuses them. ChooseFaces then
 * switches between the full index list and a shorter one. Slots hold plain pointers to triangles
 * owned elsewhere, so LayoutFits must compare them before Refresh or Build reads through them.
 */
#include "drawing/picture_batch.h"

#include <algorithm>

#include "drawing/prism_walls.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/node.h"
#include "picture/triangle.h"

namespace facet {

using engine::Vec3;

// The mesh exists from the start, so mesh() and Sync work before Attach has made a node.
PictureBatch::PictureBatch() : mesh_(std::make_shared<engine::Mesh>()) {
    // Drawn triangles stay where they are while more appear: the renderer may keep an image.
    mesh_->MarkKeptAsImage();
}

void PictureBatch::Attach(engine::Node& picture, engine::MaterialPtr material) {
    // A second call only changes the material: the node stays under its first parent and the new
    // `picture` is not used.
    if (renderer_) {
        SetMaterial(std::move(material));
        return;
    }
    node_ = picture.CreateChild("PictureMesh");
    // The vertices are already in picture space, so the node must add no move, turn or scale of
    // its own.
    node_->SetLocalPosition(Vec3::Zero());
    node_->SetLocalRotation(engine::Quat::Identity());
    node_->SetLocalScale(Vec3::One());
    node_->layer = picture.layer;
    node_->AddComponent<engine::MeshFilter>(mesh_);
    renderer_ = node_->AddComponent<engine::MeshRenderer>(std::move(material));
}

// Does nothing before Attach: there is no renderer yet and the material is not remembered.
void PictureBatch::SetMaterial(engine::MaterialPtr material) {
    if (renderer_ && renderer_->sharedMaterial() != material)
        renderer_->SetSharedMaterial(std::move(material));
}

const engine::MaterialPtr& PictureBatch::material() const {
    // Static, so the reference returned without a renderer stays valid.
    static const engine::MaterialPtr none;
    return renderer_ ? renderer_->sharedMaterial() : none;
}

// Compares owners and shapes, not positions. A moved triangle or a rebuilt prism of the same shape
// still fits, and Refresh picks it up afterwards.
bool PictureBatch::LayoutFits(std::span<const std::unique_ptr<Triangle>> triangles) const {
    if (triangles.size() != slots_.size())
        return false;
    for (size_t i = 0; i < triangles.size(); ++i) {
        const Slot& slot = slots_[i];
        const engine::Mesh& m = *triangles[i]->mesh;
        if (slot.triangle != triangles[i].get())
            return false;
        // An unchanged version means the prism is as it was when the slot was last refreshed, so
        // the index comparison can be skipped.
        if (slot.meshVersion == m.version())
            continue;
        // A rebuilt prism of the same shape keeps its run; another shape needs a new layout.
        if (m.vertices().size() != slot.vertexCount)
            return false;
        const auto& own = m.indices();
        // The full list is compared, not the mesh's own, which may hold only the outer faces at
        // the moment.
        const auto& merged = allIndices_;
        if (own.size() != slot.indexCount || slot.firstIndex + own.size() > merged.size())
            return false;
        // Merged indices are the prism's own moved up by the run's start: with firstVertex 36, an
        // own index 2 must stand as 38.
        for (size_t k = 0; k < own.size(); ++k)
            if (merged[slot.firstIndex + k] != own[k] + static_cast<int32_t>(slot.firstVertex))
                return false;
    }
    return true;
}

// A first pass hands out the runs as running totals, so each slot starts where the one before it
// ends; the indices and vertices are then filled in by those starts.
void PictureBatch::LayOut(std::span<const std::unique_ptr<Triangle>> triangles) {
    slots_.assign(triangles.size(), Slot{});
    size_t vertices = 0;
    size_t indexCount = 0;
    bool flat = true;
    for (size_t i = 0; i < triangles.size(); ++i) {
        const engine::Mesh& m = *triangles[i]->mesh;
        slots_[i].triangle = triangles[i].get();
        slots_[i].firstVertex = vertices;
        slots_[i].vertexCount = m.vertices().size();
        slots_[i].firstIndex = indexCount;
        slots_[i].indexCount = m.indices().size();
        vertices += m.vertices().size();
        indexCount += m.indices().size();
        // The merged mesh counts as flat shaded only if each of its prisms does.
        flat = flat && m.flatShaded();
    }
    std::vector<int32_t> indices;
    indices.reserve(indexCount);
    for (size_t i = 0; i < triangles.size(); ++i)
        for (const int32_t index : triangles[i]->mesh->indices())
            indices.push_back(index + static_cast<int32_t>(slots_[i].firstVertex));

    // Every slot is built into the full arrays, which are handed over in one go.
    std::vector<Vec3> positions(vertices), normals(vertices);
    std::vector<engine::Color> colors(vertices);
    std::vector<engine::Vec2> uvs(vertices);
    std::vector<float> layers(vertices);
    for (Slot& slot : slots_) {
        // The answer is ignored, as every slot is built here, but the call must come first: Build
        // works from the state it stores in the slot.
        Refresh(slot);
        Build(slot);
        std::copy_n(positions_.begin(), slot.vertexCount, positions.begin() + slot.firstVertex);
        std::copy_n(normals_.begin(), slot.vertexCount, normals.begin() + slot.firstVertex);
        std::copy_n(colors_.begin(), slot.vertexCount, colors.begin() + slot.firstVertex);
        std::copy_n(uvs_.begin(), slot.vertexCount, uvs.begin() + slot.firstVertex);
        std::copy_n(layers_.begin(), slot.vertexCount, layers.begin() + slot.firstVertex);
    }
    mesh_->SetVertices(positions);
    mesh_->SetNormals(normals);
    mesh_->SetColors(colors);
    mesh_->SetUVs(uvs);
    mesh_->SetLayerAlphas(layers);
    mesh_->SetIndices(indices);
    mesh_->RecalculateBounds();
    mesh_->MarkFlatShaded(flat);
    // Moved away only after SetIndices has read it.
    allIndices_ = std::move(indices);
    // The mesh now holds every face and the picture is new, so both notes about the outer faces
    // start afresh.
    outerOnly_ = false;
    outerTried_ = false;
}

// Relies on the count of the Sync under way, so it runs after the rewriting. A Sync that lays out
// anew returns earlier, which leaves the shorter list to a later, quiet one.
void PictureBatch::ChooseFaces() {
    const bool whole =
        lastRewritten_ == 0 &&
        std::all_of(slots_.begin(), slots_.end(), [](const Slot& slot) { return slot.shown; });
    // Something moved or is hidden, so walls between neighbours may come into view: the full list
    // goes back in, and the search may be tried again once the picture rests.
    if (!whole) {
        outerTried_ = false;
        if (outerOnly_) {
            mesh_->SetIndices(allIndices_);
            outerOnly_ = false;
        }
        return;
    }
    if (outerOnly_ || outerTried_ || slots_.empty())
        return;
    // Set before the search, so a picture with nothing to leave out is searched once and not on
    // each Sync while it rests.
    outerTried_ = true;
    std::vector<PrismWalls::Run> prisms;
    prisms.reserve(slots_.size());
    for (const Slot& slot : slots_)
        prisms.push_back({slot.firstIndex, slot.indexCount});
    PrismWalls::OuterFaces(mesh_->vertices(), allIndices_, prisms, outerIndices_);
    if (outerIndices_.size() == allIndices_.size())
        return;
    // Only the indices change; the vertices and their runs stay, so the slots remain valid.
    mesh_->SetIndices(outerIndices_);
    outerOnly_ = true;
}

// A triangle without an object counts as hidden.
bool PictureBatch::Refresh(Slot& slot) {
    const Triangle& t = *slot.triangle;
    const engine::Node* obj = t.GO;
    const bool shown = obj && obj->activeSelf();
    bool changed = shown != slot.shown || t.mesh->version() != slot.meshVersion;
    slot.shown = shown;
    slot.meshVersion = t.mesh->version();
    // Moves made while hidden are neither stored nor reported. Showing the triangle again counts
    // as a change by itself, and the current placement is read then.
    if (!shown)
        return changed;
    const Vec3 position = obj->localPosition();
    const engine::Quat rotation = obj->localRotation();
    const Vec3 scale = obj->localScale();
    // The comparison has to come before the slot takes the new values below.
    changed = changed || position != slot.position || !(rotation == slot.rotation) ||
              scale != slot.scale || t.LayerAlpha != slot.layerAlpha;
    slot.position = position;
    slot.rotation = rotation;
    slot.scale = scale;
    slot.layerAlpha = t.LayerAlpha;
    return changed;
}

// Sizes the buffers by the slot's run, not by the prism's lists; a list that is too short is
// filled up with defaults.
void PictureBatch::Build(const Slot& slot) {
    const engine::Mesh& m = *slot.triangle->mesh;
    const size_t n = slot.vertexCount;
    positions_.resize(n);
    normals_.resize(n);
    colors_.resize(n);
    uvs_.resize(n);
    layers_.resize(n);
    const auto& verts = m.vertices();
    const auto& norms = m.normals();
    const auto& cols = m.colors();
    const auto& texs = m.uvs();
    if (!slot.shown) {
        // Collapsed to one point: every face has no area and the rasteriser skips it.
        std::fill(positions_.begin(), positions_.end(), Vec3::Zero());
        std::fill(normals_.begin(), normals_.end(), Vec3(0.0f, 0.0f, -1.0f));
        std::fill(colors_.begin(), colors_.end(), engine::Color::White());
        std::fill(uvs_.begin(), uvs_.end(), engine::Vec2{});
        std::fill(layers_.begin(), layers_.end(), 0.0f);
        return;
    }
    // Normals go through the inverse of the scale, so they stay square to a squashed face.
    const auto inverse = [](float s) { return s != 0.0f ? 1.0f / s : 1.0f; };
    // Scaled by (2, 1, 1), a face along (1, -1, 0) turns to (2, -1, 0). Its normal (1, 1, 0)
    // becomes (0.5, 1, 0), still square to it, and is then brought back to length 1. A scale of 0
    // counts as 1 to avoid a division by zero.
    const Vec3 inverseScale(inverse(slot.scale.x), inverse(slot.scale.y), inverse(slot.scale.z));
    for (size_t i = 0; i < n; ++i) {
        const Vec3 v = i < verts.size() ? verts[i] : Vec3::Zero();
        // Scale first, then turn, then move, the order in which a node's local placement applies.
        positions_[i] = slot.position + slot.rotation * Vec3::Scale(v, slot.scale);
        const Vec3 nr = i < norms.size() ? norms[i] : Vec3(0.0f, 0.0f, -1.0f);
        normals_[i] = (slot.rotation * Vec3::Scale(nr, inverseScale)).Normalized();
        colors_[i] = i < cols.size() ? cols[i] : engine::Color::White();
        uvs_[i] = i < texs.size() ? texs[i] : engine::Vec2{};
        layers_[i] = slot.layerAlpha;
    }
}

// Expects no empty pointer in `triangles`, and each triangle to have a mesh.
void PictureBatch::Sync(std::span<const std::unique_ptr<Triangle>> triangles) {
    lastRewritten_ = 0;
    lastRelaidOut_ = false;
    if (!LayoutFits(triangles)) {
        LayOut(triangles);
        lastRewritten_ = triangles.size();
        lastRelaidOut_ = true;
        return;
    }
    for (Slot& slot : slots_) {
        if (!Refresh(slot))
            continue;
        Build(slot);
        // Written at once, since the next slot's Build overwrites the same buffers.
        mesh_->SetVertexRun(slot.firstVertex, {positions_, normals_, colors_, uvs_, layers_});
        ++lastRewritten_;
        // The flag is only ever lowered here; it can rise again in LayOut, which looks at all
        // prisms together.
        if (!slot.triangle->mesh->flatShaded())
            mesh_->MarkFlatShaded(false);
    }
    ChooseFaces();
}

}  // namespace facet
