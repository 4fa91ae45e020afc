/*
 * Checks how the flat triangles of a picture file become prisms: their depth per layer and model
 * type, the random offset of each figure, the sideways shift of flagged vertices, and their
 * colours and texture coordinates. Tests that need exact depths work out the offset beforehand
 * from a generator with the same seed, then seed the global generator and load. Files mostly start
 * as an empty RowPicture, which supplies the frame, and get their triangles by hand.
 */
#include <gtest/gtest.h>

#include "drawing_fixture.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/node.h"

namespace facet::test {
namespace {

using engine::Vec2;
using ModelType = PictureFile2Triangles::ModelType;

class ConversionTest : public DrawingTest {
  protected:
    // The figure offsets the next load will draw, in the order figures are first met.
    static std::vector<float> NextOffsets(uint64_t seed, int count) {
        // A separate generator with the same seed repeats the sequence without advancing the
        // global one. This holds only while the load draws figure offsets before anything else and
        // from this same range.
        engine::Random r(seed);
        std::vector<float> out;
        for (int i = 0; i < count; ++i)
            out.push_back(r.Range(0.01f, 0.05f));
        return out;
    }
    void LoadSeeded(uint64_t seed, PictureFile file, PictureDef& def) {
        // Seeding comes directly before the load: any draw in between would shift the offsets away
        // from what NextOffsets foretold.
        engine::Random::Global().Seed(seed);
        Load(std::move(file), def);
    }
};

TEST_F(ConversionTest, BoldLinearDepthIsSymmetricAndGrowsPerLayer) {
    PictureFile file = RowPicture(0);
    file.triangles.push_back(FileTriangle({0, 0}, {4, 0}, {0, 4}, 0, 1));
    file.triangles.push_back(FileTriangle({1, 1}, {3, 1}, {1, 3}, 2, 1));
    // Both triangles belong to figure 1, so a single draw covers them.
    const float f = NextOffsets(11, 1)[0];
    LoadSeeded(11, file, Def());
    ASSERT_EQ(picture_->PictureTriangles.size(), 2u);
    // W = 50: 3 per layer; with f = 0.02 these are -2.98..2.98 and -8.98..8.98.
    const Triangle& bottom = *picture_->PictureTriangles[0];
    const Triangle& top = *picture_->PictureTriangles[1];
    EXPECT_FLOAT_EQ(bottom._a.z, f - 3.0f);
    EXPECT_FLOAT_EQ(bottom._a2.z, 3.0f - f);
    EXPECT_FLOAT_EQ(top._a.z, f - 9.0f);
    EXPECT_FLOAT_EQ(top._a2.z, 9.0f - f);
    EXPECT_EQ(top.LayerIdx, 2);
    // Layer 1 has no triangles but still counts, since the layers run from 0 to the highest index,
    // 2.
    EXPECT_EQ(picture_->layers().size(), 3u);
}

TEST_F(ConversionTest, ProgressiveDepthNeverThinnerThanTheModelsMinimum) {
    // Each layer is half as thick as the one below it, but not thinner than the last argument.
    // Three layers from 3 give 3 + 1.5 + 1 = 5.5 with a minimum of 1, and 3 + 1.5 + 0.75 = 5.25
    // with a minimum of 0.1. Layer 0 starts at depth 0.
    EXPECT_FLOAT_EQ(PictureFile2Triangles::getProgressiveZ(2.0f, 3, 3.0f, 1.0f), 5.5f);
    EXPECT_FLOAT_EQ(PictureFile2Triangles::getProgressiveZ(2.0f, 3, 3.0f, 0.1f), 5.25f);
    EXPECT_FLOAT_EQ(PictureFile2Triangles::getProgressiveZ(2.0f, 0, 3.0f, 0.1f), 0.0f);

    PictureFile file = RowPicture(0);
    file.triangles.push_back(FileTriangle({0, 0}, {4, 0}, {0, 4}, 2, 5));
    const float f = NextOffsets(3, 1)[0];
    // The factor of 2 switches the picture to progressive depth; the default of -1 keeps it
    // linear. The bold prism on layer 2 reaches the top of the third layer, 5.25, less the
    // figure's offset.
    LoadSeeded(3, file, Def(0, 50.0f, 2.0f));
    EXPECT_TRUE(picture_->ProgressiveZ);
    EXPECT_FLOAT_EQ(picture_->PictureTriangles[0]->_a.z, f - 5.25f);

    // The thin model keeps its third layer 1 thick, so the outer face lies at 5.5. The other face
    // is not mirrored: it rests on the top of the second layer, 3 + 1.5 = 4.5, without the offset.
    picture_->ForceModelType = ModelType::EachTriangleAsOneThinTriangle;
    LoadSeeded(3, file, Def(0, 50.0f, 2.0f));
    EXPECT_FLOAT_EQ(picture_->PictureTriangles[0]->_a.z, f - 5.5f);
    EXPECT_FLOAT_EQ(picture_->PictureTriangles[0]->_a2.z, -4.5f);
}

TEST_F(ConversionTest, FigureOffsetIsSharedWithinALoadAndDrawnAgainNextLoad) {
    PictureFile file = RowPicture(0);
    file.triangles.push_back(FileTriangle({0, 0}, {4, 0}, {0, 4}, 0, 7));
    file.triangles.push_back(FileTriangle({5, 0}, {9, 0}, {5, 4}, 0, 8));
    file.triangles.push_back(FileTriangle({0, 5}, {4, 5}, {0, 9}, 0, 7));
    PictureDef& def = Def();
    Load(file, def);
    const float first = picture_->PictureTriangles[0]->_a.z;
    EXPECT_EQ(picture_->PictureTriangles[2]->_a.z, first);
    EXPECT_NE(picture_->PictureTriangles[1]->_a.z, first);
    // Nothing reseeds the generator between the loads, so figure 7 draws a new offset, which its
    // two triangles again share.
    Load(file, def);
    EXPECT_NE(picture_->PictureTriangles[0]->_a.z, first);
    EXPECT_EQ(picture_->PictureTriangles[2]->_a.z, picture_->PictureTriangles[0]->_a.z);
}

TEST_F(ConversionTest, XYOffsetsMoveFlaggedVerticesExceptOnLayerZero) {
    // All three vertices are flagged here, so only the layer can be what keeps this triangle in
    // place.
    PictureFileTriangle flat = FileTriangle({0, 0}, {6, 0}, {0, 6}, 0, 1);
    flat.offsetA = flat.offsetB = flat.offsetC = true;
    PictureFileTriangle raised = FileTriangle({0, 0}, {6, 0}, {0, 6}, 3, 2);
    raised.offsetA = raised.offsetB = true;
    PictureFile file = RowPicture(0);
    file.triangles = {flat, raised};
    Load(file, Def());
    const Triangle& a = *picture_->PictureTriangles[0];
    EXPECT_EQ(a._a.xy(), Vec2(0, 0));
    EXPECT_EQ(a._b.xy(), Vec2(6, 0));
    EXPECT_EQ(a._c.xy(), Vec2(0, 6));
    // Layer 3: a and b move 0.03 away from c, c stays.
    const Triangle& b = *picture_->PictureTriangles[1];
    EXPECT_NEAR(Vec2::Distance(b._a.xy(), Vec2(0, 0)), 0.03f, 1e-5f);
    // Seen from c at (0, 6), a at (0, 0) lies straight down, so it moves to (0, -0.03).
    EXPECT_NEAR(b._a.y, -0.03f, 1e-5f);
    EXPECT_NEAR(Vec2::Distance(b._b.xy(), Vec2(6, 0)), 0.03f, 1e-5f);
    EXPECT_EQ(b._c.xy(), Vec2(0, 6));

    // The thin model never moves vertices.
    picture_->ForceModelType = ModelType::EachTriangleAsOneThinTriangle;
    // The forced model takes effect when a picture is loaded, so the same file is loaded again.
    Load(file, Def());
    EXPECT_EQ(picture_->PictureTriangles[1]->_a.xy(), Vec2(0, 0));
}

// The stored alphas, 0.5 on the triangle and 0.3 on the background, must both come out as 1 while
// the other channels keep their values. The mesh's vertex colours must agree.
TEST_F(ConversionTest, StoredAlphasAreDrawnOpaque) {
    PictureFile file = RowPicture(0);
    file.bgColorR = 0.2f;
    file.bgColorA = 0.3f;
    file.triangles.push_back(FileTriangle({0, 0}, {4, 0}, {0, 4}, 0, 1, {0.2f, 0.4f, 0.6f, 0.5f}));
    Load(file, Def());
    EXPECT_EQ(picture_->PictureTriangles[0]->Color, (engine::Color{0.2f, 0.4f, 0.6f, 1.0f}));
    EXPECT_EQ(picture_->BgColor, (engine::Color{0.2f, 0.0f, 0.0f, 1.0f}));
    for (const engine::Color& c : picture_->PictureTriangles[0]->mesh->colors())
        EXPECT_EQ(c.a, 1.0f);
}

TEST_F(ConversionTest, TwoPrismModelsDoubleTheTrianglesWithAnInvertedMirror) {
    PictureFile file = RowPicture(0);
    file.triangles.push_back(FileTriangle({0, 0}, {4, 0}, {0, 4}, 1, 1, {0.2f, 0.4f, 0.6f, 1.0f}));
    file.triangles.push_back(FileTriangle({5, 0}, {9, 0}, {5, 4}, 0, 2));
    struct Case {
        ModelType type;
        // z1, z2 of the first prism and of its copy, for f and Z(L), Z(L+1)
        float z[4];
    };
    // Figure 1 is met first and takes the first draw. The second triangle's offset is not checked,
    // so one value is enough.
    const float f = NextOffsets(5, 1)[0];
    // For layer 1 at 3 per layer, Z(L) is 3 and Z(L+1) is 6. Thin prisms fill only the layer
    // itself, from 3 to 6 on each side. Bold ones run from the outer face to the middle, where the
    // offset f makes the two overlap slightly.
    const Case cases[] = {
        {ModelType::EachTriangleAs2ThinTriangles, {f - 6.0f, -3.0f, 3.0f, 6.0f - f}},
        {ModelType::EachTriangleAs2BoldTriangles, {f - 6.0f, f, -f, 6.0f - f}},
    };
    for (const Case& c : cases) {
        picture_->ForceModelType = c.type;
        LoadSeeded(5, file, Def());
        ASSERT_EQ(picture_->PictureTriangles.size(), 4u);
        // A copy comes right after its source, so entries 0 and 1 both stem from the file's first
        // triangle.
        const Triangle& front = *picture_->PictureTriangles[0];
        const Triangle& copy = *picture_->PictureTriangles[1];
        EXPECT_FLOAT_EQ(front._a.z, c.z[0]);
        EXPECT_FLOAT_EQ(front._a2.z, c.z[1]);
        EXPECT_FLOAT_EQ(copy._a.z, c.z[2]);
        EXPECT_FLOAT_EQ(copy._a2.z, c.z[3]);
        EXPECT_EQ(copy._a.xy(), front._a.xy());
        // The copy's channels are inverted: 1 - 0.2 = 0.8, 1 - 0.4 = 0.6 and 1 - 0.6 = 0.4.
        EXPECT_FLOAT_EQ(copy.Color.r, 0.8f);
        EXPECT_FLOAT_EQ(copy.Color.g, 0.6f);
        EXPECT_FLOAT_EQ(copy.Color.b, 0.4f);
        EXPECT_EQ(picture_->LoadedModelType, c.type);
    }
}

TEST_F(ConversionTest, PrismIsCentredOnItsObjectWithPictureTextureCoordinates) {
    PictureFile file = RowPicture(0);
    file.Width = 10.0f;
    file.Height = 20.0f;
    file.triangles.push_back(FileTriangle({0, 0}, {4, 0}, {0, 4}, 0, 1));
    // The target width equals the file's width, so the expected values can be written in the
    // file's own coordinates.
    Load(file, Def(0, 10.0f));
    const Triangle& t = *picture_->PictureTriangles[0];
    ASSERT_NE(t.GO, nullptr);
    EXPECT_EQ(t.GO->parent(), picture_->node());
    const engine::Vec3 centre = t.GO->localPosition();
    // The object sits at the centroid, (0 + 4 + 0) / 3 along x. Its z is 0 because the bold prism
    // reaches equally far to both sides.
    EXPECT_NEAR(centre.x, 4.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(centre.z, 0.0f, 1e-5f);
    bool centred = false;
    // The vertex is searched for, so the mesh may order its vertices freely. Passing v.z back in
    // leaves only x and y to be compared.
    for (const engine::Vec3 v : t.mesh->vertices())
        centred = centred || (engine::Vec3::Distance(
                                  v, engine::Vec3(4.0f - centre.x, -centre.y, v.z)) < 1e-5f);
    EXPECT_TRUE(centred) << "the mesh holds the vertices minus the object's position";
    bool found = false;
    for (const Vec2 uv : t.mesh->uvs())
        found = found || (std::abs(uv.x - 1.4f) < 1e-5f && std::abs(uv.y - 1.0f) < 1e-5f);
    EXPECT_TRUE(found) << "vertex (4, 0) maps to (4 / 10 + 1, 0 / 20 + 1)";
    EXPECT_EQ(picture_->batch().material(), material_);
}

// RowPicture gives triangle i the figure index i, so the figure indices reveal whether the file's
// order survived the load.
TEST_F(ConversionTest, NotSetLoadsBoldAndFileOrderIsKept) {
    picture_->ForceModelType = ModelType::NotSet;
    Load(RowPicture(5), Def());
    EXPECT_EQ(picture_->LoadedModelType, ModelType::EachTriangleAsOneBoldTriangle);
    EXPECT_EQ(picture_->drawOrder(), DrawOrder::FileOrder);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(picture_->PictureTriangles[i]->FigureIdx, static_cast<int>(i));
}

}  // namespace
}  // namespace facet::test
