/*
 * Setting a shape only overwrites the stored corners, depth and colour; Write hands the latest set
 * to MeshUtils. The shape tag links the two: a setter marks a shape as pending and Write clears
 * the mark, so further writes return at once until the next set.
 */
#include "drawing/stroke_mesh.h"

#include <utility>

#include "picture/mesh_utils.h"

namespace facet {

using engine::Vec2;
using engine::Vec3;

StrokeMesh::StrokeMesh(engine::Mesh mesh)
    : mesh_(std::make_shared<engine::Mesh>(std::move(mesh))) {}

void StrokeMesh::SetBox(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float z, float z2, engine::Color color) {
    shape_ = Shape::Box;
    corners_[0] = Vec3(a, z);
    corners_[1] = Vec3(b, z);
    corners_[2] = Vec3(c, z);
    corners_[3] = Vec3(d, z);
    // The back corners share x and y with the front ones, so one depth is enough.
    boxBack_ = z2;
    color_ = color;
}

void StrokeMesh::SetPrism(Vec3 a, Vec3 b, Vec3 c, Vec3 a2, Vec3 b2, Vec3 c2, engine::Color color) {
    shape_ = Shape::Prism;
    corners_[0] = a;
    corners_[1] = b;
    corners_[2] = c;
    corners_[3] = a2;
    corners_[4] = b2;
    corners_[5] = c2;
    color_ = color;
}

void StrokeMesh::Write() {
    const Vec3* p = corners_;
    // Leaving before the tag is cleared keeps the shape pending.
    if (!mesh_)
        return;
    switch (shape_) {
        case Shape::Written:
            return;
        case Shape::Box:
            MeshUtils::UpdateMeshForRectangle(*mesh_, Vec2(p[0].x, p[0].y), Vec2(p[1].x, p[1].y),
                                              Vec2(p[2].x, p[2].y), Vec2(p[3].x, p[3].y), p[0].z,
                                              boxBack_, color_);
            break;
        case Shape::Prism:
            MeshUtils::UpdateMeshForTriangle(*mesh_, p[0], p[1], p[2], p[3], p[4], p[5], color_);
            break;
    }
    shape_ = Shape::Written;
}

}  // namespace facet
