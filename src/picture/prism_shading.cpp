#include "picture/prism_shading.h"

#include <array>
#include <cmath>

namespace facet {

using engine::Vec3;

namespace {

// Faces meeting at a vertex count as turned the same way when their normals agree this closely
// (as the mesh's general pass decides).
constexpr float kSameFaceDirection = engine::Mesh::kSameFaceDirection;

constexpr size_t kFaces = 8;
constexpr size_t kSideQuads = 3;
constexpr size_t kFirstSideVertex = 6;

// The mesh's own face normal: the normalised cross product of the edges from the first vertex.
// The corners are read where they lie (handing them over by value packs each into registers in
// two parts, which the processor then reassembles slowly through memory).
Vec3 FaceNormal(const Vec3& a, const Vec3& b, const Vec3& c) {
    return Vec3::Cross(b - a, c - a).Normalized();
}

// The general pass's vertex normal: the faces' normals added to zero in index order, normalised.
Vec3 VertexNormal(const Vec3& face) {
    return (Vec3{} + face).Normalized();
}
Vec3 VertexNormal(const Vec3& first, const Vec3& second) {
    return (Vec3{} + first + second).Normalized();
}

// Vec3::Min and Vec3::Max as the bounds take them (a NaN gives way to the other value), written
// so that the compiler keeps them free of branches on ordinary numbers.
float Lower(float a, float b) {
    const float kept = std::isnan(a) ? b : a;
    return b < kept ? b : kept;
}
float Higher(float a, float b) {
    const float kept = std::isnan(a) ? b : a;
    return b > kept ? b : kept;
}

}  // namespace

void PrismShading::Apply(engine::Mesh& mesh, std::span<const Vec3, kVertices> v) {
    // The index list: front 0 1 2, back 5 4 3, and each side quad q (first vertex s = 6 + 4q)
    // as the triangles s s+1 s+2 and s+2 s+3 s.
    std::array<Vec3, kFaces> face;
    face[0] = FaceNormal(v[0], v[1], v[2]);
    face[1] = FaceNormal(v[5], v[4], v[3]);
    for (size_t q = 0; q < kSideQuads; ++q) {
        const size_t s = kFirstSideVertex + 4 * q;
        face[2 + 2 * q] = FaceNormal(v[s], v[s + 1], v[s + 2]);
        face[3 + 2 * q] = FaceNormal(v[s + 2], v[s + 3], v[s]);
    }

    std::array<Vec3, kVertices> normals;
    const Vec3 front = VertexNormal(face[0]);
    const Vec3 back = VertexNormal(face[1]);
    for (size_t i = 0; i < 3; ++i) {
        normals[i] = front;
        normals[3 + i] = back;
    }
    // A side quad's first and third vertices belong to both its triangles, and only there can
    // faces turned different ways meet (a collapsed face has no direction and is not compared).
    bool flat = true;
    for (size_t q = 0; q < kSideQuads; ++q) {
        const size_t s = kFirstSideVertex + 4 * q;
        const Vec3& first = face[2 + 2 * q];
        const Vec3& second = face[3 + 2 * q];
        const Vec3 shared = VertexNormal(first, second);
        normals[s] = shared;
        normals[s + 1] = VertexNormal(first);
        normals[s + 2] = shared;
        normals[s + 3] = VertexNormal(second);
        if (first.SqrMagnitude() != 0.0f && second.SqrMagnitude() != 0.0f &&
            Vec3::Dot(first, second) < kSameFaceDirection)
            flat = false;
    }
    mesh.SetNormals(normals);
    mesh.MarkFlatShaded(flat);

    Vec3 mn = v[0], mx = v[0];
    for (const Vec3& p : v) {
        mn = {Lower(mn.x, p.x), Lower(mn.y, p.y), Lower(mn.z, p.z)};
        mx = {Higher(mx.x, p.x), Higher(mx.y, p.y), Higher(mx.z, p.z)};
    }
    engine::Bounds bounds;
    bounds.SetMinMax(mn, mx);
    mesh.SetBounds(bounds);
}

}  // namespace facet
