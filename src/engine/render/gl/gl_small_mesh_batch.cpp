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

void GlSmallMeshBatch::CullFaces(const Mat4& viewProjection, CullMode cull) {
    viewProjection_ = viewProjection;
    cull_ = cull;
}

namespace {

// A face is left out only when its area on the screen is this far past zero, against the
// lengths of its edges: GL works the area out from vertices it placed itself, rounding a little
// differently, and a face seen edge-on is left for GL to decide.
constexpr float kClearlyTurned = 1e-3f;

// Whether GL would surely cull the face of the screen points a, b, c (x and y over w, and
// whether w is above zero).
bool CulledOnScreen(const float* a, const float* b, const float* c, CullMode cull) {
    if (!(a[2] > 0.0f && b[2] > 0.0f && c[2] > 0.0f))
        return false;  // behind the camera or crossing its plane: clipping decides
    const float ux = b[0] - a[0], uy = b[1] - a[1];
    const float vx = c[0] - a[0], vy = c[1] - a[1];
    // Positive: anticlockwise on the screen, the back.
    const float area = ux * vy - vx * uy;
    const float margin =
        kClearlyTurned * (std::fabs(ux) + std::fabs(uy)) * (std::fabs(vx) + std::fabs(vy));
    return cull == CullMode::Back ? area > margin : area < -margin;
}

// Normals go through the inverse transpose of the upper 3x3 (its cofactors; the determinant's
// scale goes away with the normalising), and a mirroring transform turns the winding over.
struct NormalTransform {
    float A, B, C, D, E, F, G, H, I;
    bool mirrored;

    explicit NormalTransform(const Mat4& m) {
        const float a = m.at(0, 0), b = m.at(0, 1), c = m.at(0, 2);
        const float d = m.at(1, 0), e = m.at(1, 1), f = m.at(1, 2);
        const float g = m.at(2, 0), h = m.at(2, 1), k = m.at(2, 2);
        A = e * k - f * h, B = -(d * k - f * g), C = d * h - e * g;
        D = -(b * k - c * h), E = a * k - c * g, F = -(a * h - b * g);
        G = b * f - c * e, H = -(a * f - c * d), I = a * e - b * d;
        mirrored = a * A + b * B + c * C < 0.0f;
    }
    Vec3 operator()(Vec3 nr) const {
        Vec3 wn(A * nr.x + B * nr.y + C * nr.z, D * nr.x + E * nr.y + F * nr.z,
                G * nr.x + H * nr.y + I * nr.z);
        if (mirrored)
            wn = wn * -1.0f;
        return wn.Normalized();
    }
};

// The upper 3x3 row by row.
std::array<float, 9> Linear(const Mat4& m) {
    return {m.at(0, 0), m.at(0, 1), m.at(0, 2), m.at(1, 0), m.at(1, 1),
            m.at(1, 2), m.at(2, 0), m.at(2, 1), m.at(2, 2)};
}

// Mat4::MultiplyPoint's sum before the move is added, term for term.
Vec3 Turned(const std::array<float, 9>& l, Vec3 p) {
    return {l[0] * p.x + l[1] * p.y + l[2] * p.z, l[3] * p.x + l[4] * p.y + l[5] * p.z,
            l[6] * p.x + l[7] * p.y + l[8] * p.z};
}

// A vertex as sent but for its position.
void Paint(GlVertex& v, const Mesh& mesh, size_t i, const NormalTransform& normal) {
    const auto& normals = mesh.normals();
    const Vec3 wn = normal(i < normals.size() ? normals[i] : Vec3{0.0f, 0.0f, -1.0f});
    v.normal[0] = wn.x;
    v.normal[1] = wn.y;
    v.normal[2] = wn.z;
    SetGlVertexPaint(v, mesh, i);
}

}  // namespace

const GlSmallMeshBatch::Shape* GlSmallMeshBatch::ShapeOf(const Mesh& mesh,
                                                         const Mat4& objectToWorld) {
    const size_t n = mesh.vertices().size();
    if (n < kShapeKeptFrom)
        return nullptr;
    const std::array<float, 9> linear = Linear(objectToWorld);
    for (const Shape& shape : shapes_)
        if (shape.mesh == &mesh && shape.version == mesh.version() &&
            shape.runVersion == mesh.runVersion() && shape.linear == linear &&
            shape.vertices.size() == n)
            return &shape;
    Shape& shape = shapes_[nextShape_];
    nextShape_ = (nextShape_ + 1) % shapes_.size();
    shape.mesh = &mesh;
    shape.version = mesh.version();
    shape.runVersion = mesh.runVersion();
    shape.linear = linear;
    shape.vertices.resize(n);
    const NormalTransform normal(objectToWorld);
    const auto& verts = mesh.vertices();
    for (size_t i = 0; i < n; ++i) {
        GlVertex& v = shape.vertices[i];
        const Vec3 p = Turned(linear, verts[i]);
        v.position[0] = p.x;
        v.position[1] = p.y;
        v.position[2] = p.z;
        Paint(v, mesh, i, normal);
    }
    return &shape;
}

bool GlSmallMeshBatch::Add(const Mesh& mesh, const Mat4& m) {
    const auto& verts = mesh.vertices();
    const auto& indices = mesh.indices();
    const size_t n = verts.size();
    for (const int32_t i : indices)
        if (i < 0 || static_cast<size_t>(i) >= n)
            return false;

    const NormalTransform normal(m);
    const Shape* shape = ShapeOf(mesh, m);
    world_.resize(n);
    const float m03 = m.at(0, 3), m13 = m.at(1, 3), m23 = m.at(2, 3);
    if (shape) {
        for (size_t i = 0; i < n; ++i) {
            const float* turned = shape->vertices[i].position;
            world_[i] = {turned[0] + m03, turned[1] + m13, turned[2] + m23};
        }
    } else {
        const std::array<float, 9> linear = Linear(m);
        for (size_t i = 0; i < n; ++i)
            world_[i] = Turned(linear, verts[i]) + Vec3(m03, m13, m23);
    }
    // A box or a prism of two dozen vertices has too few to spare for the checks to pay.
    const bool culling = cull_ != CullMode::Off && n >= kCulledFrom;
    if (culling) {
        clip_.resize(n * 3);
        const Mat4& vp = viewProjection_;
        const float x0 = vp.at(0, 0), x1 = vp.at(0, 1), x2 = vp.at(0, 2), x3 = vp.at(0, 3);
        const float y0 = vp.at(1, 0), y1 = vp.at(1, 1), y2 = vp.at(1, 2), y3 = vp.at(1, 3);
        const float w0 = vp.at(3, 0), w1 = vp.at(3, 1), w2 = vp.at(3, 2), w3 = vp.at(3, 3);
        for (size_t i = 0; i < n; ++i) {
            const Vec3& p = world_[i];
            const float w = w0 * p.x + w1 * p.y + w2 * p.z + w3;
            float* out = &clip_[i * 3];
            out[2] = w;
            if (w > 0.0f) {
                out[0] = (x0 * p.x + x1 * p.y + x2 * p.z + x3) / w;
                out[1] = (y0 * p.x + y1 * p.y + y2 * p.z + y3) / w;
            }
        }
    }

    const auto vertex = [&](size_t i) {
        GlVertex v;
        if (shape)
            v = shape->vertices[i];
        else
            Paint(v, mesh, i, normal);
        const Vec3& p = world_[i];
        v.position[0] = p.x;
        v.position[1] = p.y;
        v.position[2] = p.z;
        return v;
    };
    const bool mirrored = normal.mirrored;
    if (!culling) {
        const auto first = static_cast<uint32_t>(vertices_.size());
        for (size_t i = 0; i < n; ++i)
            vertices_.push_back(vertex(i));
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            indices_.push_back(first + static_cast<uint32_t>(indices[i]));
            indices_.push_back(first + static_cast<uint32_t>(indices[mirrored ? i + 2 : i + 1]));
            indices_.push_back(first + static_cast<uint32_t>(indices[mirrored ? i + 1 : i + 2]));
        }
        ++meshes_;
        return true;
    }
    placed_.assign(n, -1);
    const auto place = [&](size_t i) {
        if (placed_[i] < 0) {
            placed_[i] = static_cast<int64_t>(vertices_.size());
            vertices_.push_back(vertex(i));
        }
        return static_cast<uint32_t>(placed_[i]);
    };
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const auto i0 = static_cast<size_t>(indices[i]);
        const auto i1 = static_cast<size_t>(indices[mirrored ? i + 2 : i + 1]);
        const auto i2 = static_cast<size_t>(indices[mirrored ? i + 1 : i + 2]);
        if (CulledOnScreen(&clip_[i0 * 3], &clip_[i1 * 3], &clip_[i2 * 3], cull_))
            continue;
        const uint32_t p0 = place(i0);
        const uint32_t p1 = place(i1);
        const uint32_t p2 = place(i2);
        indices_.push_back(p0);
        indices_.push_back(p1);
        indices_.push_back(p2);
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
