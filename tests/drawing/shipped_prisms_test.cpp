// A picture triangle's prism gets its normals, flatness and bounds from the prism's own layout
// instead of the mesh's general pass; over every packaged picture, as the game loads it, they
// must be what the general pass gives, to the bit, or the lighting would change.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "catalogue/catalogue_table.h"
#include "drawing_fixture.h"

namespace facet::test {
namespace {

using engine::Vec3;

bool SameBits(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Vec3)) == 0;
}

bool SameBits(const engine::Bounds& a, const engine::Bounds& b) {
    return std::memcmp(&a, &b, sizeof(engine::Bounds)) == 0;
}

class ShippedPrisms : public DrawingTest {};

TEST_F(ShippedPrisms, EveryPrismIsShadedAsTheGeneralPassShadesIt) {
    // A player far in (ten fast pens), so that every picture past the third is fitted and
    // rescaled as it loads.
    SetPens(10.0f);
    SetSpeed(10.0f);
    const auto rows = CatalogueTable();
    size_t prisms = 0;
    for (size_t index = 0; index < rows.size(); ++index) {
        const CatalogueRow& row = rows[index];
        PictureDef def(row.name, row.width, row.type, row.progressiveZK);
        def.IndexInGame = static_cast<int32_t>(index);
        def.MaxDrawingTime = 210;
        picture_->InitWithPictureDef(def, PolyPicture::Mode::DrawMode);
        for (const Triangle* t : picture_->PictureTriangles) {
            engine::Mesh general = *t->mesh;
            general.RecalculateBounds();
            general.RecalculateNormals();
            ASSERT_TRUE(SameBits(t->mesh->normals(), general.normals())) << row.name;
            ASSERT_EQ(t->mesh->flatShaded(), general.flatShaded()) << row.name;
            ASSERT_TRUE(SameBits(t->mesh->bounds(), general.bounds())) << row.name;
            ++prisms;
        }
    }
    EXPECT_GT(prisms, 100000u);
}

}  // namespace
}  // namespace facet::test
