#include "engine/render/gl/gl_small_mesh_batch.h"

#include <cmath>

namespace facet::engine {

GlSmallMeshBatch::GlSmallMeshBatch() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    SetGlVertexLayout();
    glBindVertexArray(0);
    vertices_.reserve(kMaxRunVertices);
    indices_.reserve(kMaxRunVertices * 2);
}

GlSmallMeshBatch::~GlSmallMeshBatch() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
}

bool GlSmallMeshBatch::Add(const Mesh& mesh, const Mat4& m) {
    const auto& verts = mesh.vertices();
    const auto& indices = mesh.indices();
    const size_t n = verts.size();
    for (const int32_t i : indices)
        if (i < 0 || static_cast<size_t>(i) >= n)
            return false;

    // Normals go through the inverse transpose of the upper 3x3 (its cofactors; the determinant's
    // scale goes away with the normalising), and a mirroring transform turns the winding over.
    const float a = m.at(0, 0), b = m.at(0, 1), c = m.at(0, 2);
    const float d = m.at(1, 0), e = m.at(1, 1), f = m.at(1, 2);
    const float g = m.at(2, 0), h = m.at(2, 1), k = m.at(2, 2);
    const float A = e * k - f * h, B = -(d * k - f * g), C = d * h - e * g;
    const float D = -(b * k - c * h), E = a * k - c * g, F = -(a * h - b * g);
    const float G = b * f - c * e, H = -(a * f - c * d), I = a * e - b * d;
    const float det = a * A + b * B + c * C;
    const bool mirrored = det < 0.0f;

    const auto& normals = mesh.normals();
    const auto first = static_cast<uint32_t>(vertices_.size());
    for (size_t i = 0; i < n; ++i) {
        GlVertex v;
        const Vec3 p = m.MultiplyPoint(verts[i]);
        v.position[0] = p.x;
        v.position[1] = p.y;
        v.position[2] = p.z;
        const Vec3 nr = i < normals.size() ? normals[i] : Vec3{0.0f, 0.0f, -1.0f};
        Vec3 wn(A * nr.x + B * nr.y + C * nr.z, D * nr.x + E * nr.y + F * nr.z,
                G * nr.x + H * nr.y + I * nr.z);
        if (mirrored)
            wn = wn * -1.0f;
        wn = wn.Normalized();
        v.normal[0] = wn.x;
        v.normal[1] = wn.y;
        v.normal[2] = wn.z;
        SetGlVertexPaint(v, mesh, i);
        vertices_.push_back(v);
    }
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t i0 = first + static_cast<uint32_t>(indices[i]);
        const uint32_t i1 = first + static_cast<uint32_t>(indices[i + 1]);
        const uint32_t i2 = first + static_cast<uint32_t>(indices[i + 2]);
        indices_.push_back(i0);
        indices_.push_back(mirrored ? i2 : i1);
        indices_.push_back(mirrored ? i1 : i2);
    }
    ++meshes_;
    return true;
}

void GlSmallMeshBatch::Clear() {
    vertices_.clear();
    indices_.clear();
    meshes_ = 0;
}

bool GlSmallMeshBatch::Draw() {
    if (indices_.empty()) {
        Clear();
        return false;
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // A new store each run: the driver need not wait for the last run's draw to finish.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(GlVertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)), indices_.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    Clear();
    return true;
}

}  // namespace facet::engine
