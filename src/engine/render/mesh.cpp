#include "engine/render/mesh.h"

namespace facet::engine {

void Mesh::SetVertices(std::span<const Vec3> vertices) {
    vertices_.assign(vertices.begin(), vertices.end());
    version_ = NextContentVersion();
}

void Mesh::SetUVs(std::span<const Vec2> uvs) {
    uvs_.assign(uvs.begin(), uvs.end());
    version_ = NextContentVersion();
}

void Mesh::SetColors(std::span<const Color> colors) {
    colors_.assign(colors.begin(), colors.end());
    version_ = NextContentVersion();
}

void Mesh::SetIndices(std::span<const int32_t> indices) {
    indices_.assign(indices.begin(), indices.end());
    version_ = NextContentVersion();
}

void Mesh::Clear() {
    vertices_.clear();
    uvs_.clear();
    colors_.clear();
    indices_.clear();
    normals_.clear();
    bounds_ = {};
    version_ = NextContentVersion();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    Vec3 mn = vertices_.front();
    Vec3 mx = mn;
    for (const Vec3& v : vertices_) {
        mn = Vec3::Min(mn, v);
        mx = Vec3::Max(mx, v);
    }
    bounds_.SetMinMax(mn, mx);
}

void Mesh::RecalculateNormals() {
    normals_.assign(vertices_.size(), Vec3{});
    const size_t n = vertices_.size();
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const auto ia = static_cast<size_t>(indices_[i]);
        const auto ib = static_cast<size_t>(indices_[i + 1]);
        const auto ic = static_cast<size_t>(indices_[i + 2]);
        if (ia >= n || ib >= n || ic >= n)
            continue;
        const Vec3 face =
            Vec3::Cross(vertices_[ib] - vertices_[ia], vertices_[ic] - vertices_[ia]).Normalized();
        normals_[ia] += face;
        normals_[ib] += face;
        normals_[ic] += face;
    }
    for (Vec3& nrm : normals_)
        nrm = nrm.Normalized();
    version_ = NextContentVersion();
}

}  // namespace facet::engine
