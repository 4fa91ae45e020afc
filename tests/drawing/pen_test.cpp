/*
 * Follows a single pen over pictures of one triangle: its strokes frame by frame, its speed and
 * width, and the nodes it shows and hides. LoadOne stops after the frame in which the pen joins,
 * so progress can be counted from the next frame on. The upgrades and the pen type are global
 * state, which a test changes before the frames or calls that should feel it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "drawing/pen_marker.h"
#include "drawing_fixture.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/node.h"

namespace facet::test {
namespace {

using engine::Vec2;
using engine::Vec3;

class PenTest : public DrawingTest {
  protected:
    // One triangle; the pen joins in the first frame and takes the triangle in the second.
    Pen* LoadOne(PictureFileTriangle t, PictureDef& def) {
        // RowPicture(0) has no triangles of its own, so the one added here is index 0 of
        // PictureTriangles.
        PictureFile file = RowPicture(0);
        file.triangles.push_back(t);
        Load(file, def);
        Frames(1);
        return Pens().at(0);
    }
    // Catches NaN as well as infinity, which a division by a stroke's zero length would leave in
    // the box. An empty mesh passes.
    static bool Finite(const engine::Mesh& mesh) {
        for (const Vec3 v : mesh.vertices())
            if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
                return false;
        return true;
    }
    PenMarker* FrontMarker(Pen* pen) const {
        return pen->Markers1.at(static_cast<size_t>(pen->CurrentMarker));
    }
};

// With legs of 0.3 there is no room for strokes inside, so the three edges are all the strokes. At
// this speed a frame finishes one, giving progress 1/3, 2/3 and 1, and the wedge for inner strokes
// stays hidden.
TEST_F(PenTest, ThreeStrokeTriangleShowsEdgesAndNeverTheWedge) {
    SetSpeed(50);
    Pen* pen = LoadOne(FileTriangle({0, 0}, {0.3f, 0}, {0, 0.3f}), Def());
    Triangle* t = picture_->PictureTriangles[0];
    const float expected[] = {1.0f / 3.0f, 2.0f / 3.0f, 1.0f};
    for (int frame = 0; frame < 3; ++frame) {
        Frames(1);
        EXPECT_FLOAT_EQ(t->Progress, expected[frame]) << frame;
        EXPECT_FALSE(pen->filledPartObject()->activeSelf());
        if (frame < 2) {
            EXPECT_TRUE(pen->edgeObject(frame)->activeSelf()) << frame;
        }
    }
    EXPECT_TRUE(t->IsDone);
    EXPECT_EQ(pen->currentTriangle(), nullptr);
    EXPECT_FALSE(pen->edgeObject(0)->activeSelf()) << "the triangle replaces the strokes";
    EXPECT_TRUE(t->GO->activeSelf());
}

// The longest side is sqrt(9 + 6.25), about 3.9 units, less than a frame's travel of 50 * 5 / 60,
// about 4.2. What is left of the travel is not carried into the next stroke, so the triangle takes
// as many frames as it has strokes.
TEST_F(PenTest, AtAVeryHighSpeedEachStrokeStillTakesAFrame) {
    SetSpeed(50);
    Upgrades::Instance().Is2xSpeed = true;  // x5 on the first picture: 4 units a frame
    Pen* pen = LoadOne(FileTriangle({0, 0}, {3, 0}, {0, 2.5f}), Def());
    Triangle* t = picture_->PictureTriangles[0];
    Frames(1);
    const size_t strokes = pen->currentFillLines().size();
    ASSERT_GT(strokes, 3u);
    EXPECT_FLOAT_EQ(t->Progress, 1.0f / static_cast<float>(strokes));
    const int more = FramesUntil([t] { return t->IsDone; });
    // The frame run above finished the first stroke and is not in the count, hence the 1.
    EXPECT_EQ(static_cast<size_t>(more) + 1, strokes);
}

// All corners coincide, yet there are still three strokes and each uses a frame, so progress goes
// 1/3, 2/3, 1 and the triangle does get done.
TEST_F(PenTest, ZeroLengthStrokesFinishOneAFrameWithoutBreakingTheBox) {
    SetSpeed(5);
    Pen* pen = LoadOne(FileTriangle({2, 2}, {2, 2}, {2, 2}), Def());
    Triangle* t = picture_->PictureTriangles[0];
    for (int frame = 1; frame <= 3; ++frame) {
        Frames(1);
        EXPECT_FLOAT_EQ(t->Progress, static_cast<float>(frame) / 3.0f);
        for (int e = 0; e < 3; ++e) {
            const auto* filter = pen->edgeObject(e)->GetComponent<engine::MeshFilter>();
            EXPECT_TRUE(Finite(*filter->mesh())) << "edge " << e;
        }
        EXPECT_TRUE(std::isfinite(pen->node()->localPosition().x));
    }
    EXPECT_TRUE(t->IsDone);
}

// The speed-up is not one fixed factor: it takes index 0 from 1 to 5 but index 2 from 2 to 4. With
// the base of 4, index 2 runs at 8 and, sped up, at 16.
TEST_F(PenTest, SpeedGrowsOnTheEarlyPicturesAndWithTheSpeedUp) {
    SetSpeed(4);
    struct Case {
        int indexInGame;
        bool speedUp;
        float factor;
    };
    const Case cases[] = {{0, false, 1}, {0, true, 5}, {1, true, 3}, {2, false, 2},
                          {2, true, 4},  {3, true, 2}, {7, false, 1}};
    for (const Case& c : cases) {
        Upgrades::Instance().Is2xSpeed = c.speedUp;
        Pen* pen = LoadOne(FileTriangle({0, 0}, {6, 0}, {0, 5}), Def(c.indexInGame));
        EXPECT_FLOAT_EQ(pen->EffectiveSpeed(), 4.0f * c.factor)
            << "picture " << c.indexInGame << (c.speedUp ? " with" : " without") << " speed-up";
    }
}

// Power is a percentage on top of the upgrade width: 50 gives 1 + 50 / 100, or 1.5 times. The
// change of type shows in StrokeWidth at once, with no frame in between, and a wider stroke needs
// fewer lines for the same triangle.
TEST_F(PenTest, PenTypePowerWidensTheStrokes) {
    Pen* pen = LoadOne(FileTriangle({0, 0}, {6, 0}, {0, 5}), Def());
    const float base = pen->StrokeWidth();
    EXPECT_FLOAT_EQ(base, Upgrades::Instance().Width.getRealValue());
    Decorators& catalogue = Decorators::Instance();
    PenDecorator* wide = nullptr;
    for (const auto& p : catalogue.Pens)
        if (p->Power == 50.0f)
            wide = p.get();
    ASSERT_NE(wide, nullptr);
    catalogue.CurrentPen(wide);
    EXPECT_FLOAT_EQ(pen->StrokeWidth(), base * 1.5f);
    const Triangle& t = *picture_->PictureTriangles[0];
    EXPECT_LT(t.GetAllFillLines(base * 1.5f).size(), t.GetAllFillLines(base).size());
}

TEST_F(PenTest, MarkerFollowsTheCameraSize) {
    struct Case {
        float cameraSize;
        int indexInGame;
        float factor;
    };
    // The factors match the square root of the camera size over 10: 40 gives 2 and 2.5 gives 0.5.
    // The 2.5 at index 2 gives 1 instead, so the marker does not shrink there, as it does at index
    // 3.
    const Case cases[] = {
        {40.0f, 0, 2.0f}, {2.5f, 3, 0.5f}, {2.5f, 2, 1.0f}, {10.0f, 5, 1.0f}, {40.0f, 5, 2.0f}};
    for (const Case& c : cases) {
        camera_->orthographicSize = c.cameraSize;
        Pen* pen = LoadOne(FileTriangle({0, 0}, {6, 0}, {0, 5}), Def(c.indexInGame));
        Frames(2);
        const float w = pen->StrokeWidth();
        EXPECT_FLOAT_EQ(FrontMarker(pen)->node()->localScale().x, 0.75f * w * c.factor)
            << "camera " << c.cameraSize << ", level " << c.indexInGame + 1;
        const PenMarker* back = pen->Markers2.at(static_cast<size_t>(pen->CurrentMarker));
        EXPECT_EQ(back->node()->localScale(), FrontMarker(pen)->node()->localScale());
    }
}

TEST_F(PenTest, MarkersComeInFrontAndBackPairsPerPenType) {
    Pen* pen = LoadOne(FileTriangle({0, 0}, {6, 0}, {0, 5}), Def());
    const auto& types = Decorators::Instance().Pens;
    ASSERT_EQ(pen->Markers1.size(), types.size());
    ASSERT_EQ(pen->Markers2.size(), types.size());
    // Entry i of both lists belongs to entry i of the catalogue. The back marker adds a 2 to the
    // name and is turned half round.
    for (size_t i = 0; i < types.size(); ++i) {
        EXPECT_EQ(pen->Markers1[i]->node()->name(), types[i]->IconName);
        EXPECT_EQ(pen->Markers2[i]->node()->name(), types[i]->IconName + "2");
        EXPECT_NEAR(pen->Markers2[i]->node()->localEulerAngles().y, 180.0f, 1e-3f);
    }
    pen->SetPenType(types[2]->IconName);
    EXPECT_EQ(pen->CurrentMarker, 2);
    pen->SetPenType(types[3]->IconName + "2");
    EXPECT_EQ(pen->CurrentMarker, 3);
    pen->SetPenType("no such pen");
    EXPECT_EQ(pen->CurrentMarker, 3);

    Frames(2);
    int shown = 0;
    for (const auto* list : {&pen->Markers1, &pen->Markers2})
        for (const PenMarker* m : *list)
            shown += m->node()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 2);
    const Triangle& t = *picture_->PictureTriangles[0];
    const engine::Node* front = pen->Markers1[3]->node();
    const engine::Node* back = pen->Markers2[3]->node();
    // The markers stand off the triangle by half their own depth, the front one toward negative z
    // and the back one toward positive z, so neither is centred in the surface.
    EXPECT_FLOAT_EQ(front->localPosition().z, t._a.z - front->localScale().z / 2.0f);
    EXPECT_FLOAT_EQ(back->localPosition().z, t._a2.z + back->localScale().z / 2.0f);
}

TEST_F(PenTest, IdlePenHidesItsMarkersAndStaysWhereItWas) {
    SetSpeed(50);
    Pen* pen = LoadOne(FileTriangle({0, 0}, {0.3f, 0}, {0, 0.3f}), Def());
    FramesUntil([this] { return picture_->Completed; });
    // One more frame lets the pen go idle before its place is noted.
    Frames(1);
    const Vec3 where = pen->node()->localPosition();
    Frames(5);
    EXPECT_EQ(pen->node()->localPosition(), where);
    for (const PenMarker* m : pen->Markers1)
        EXPECT_FALSE(m->node()->activeSelf());
    for (const PenMarker* m : pen->Markers2)
        EXPECT_FALSE(m->node()->activeSelf());
}

TEST_F(PenTest, StrokeObjectsAreHiddenChildrenOfThePicture) {
    DrawingContext::Current().doNotDraw = [] { return true; };
    Pen* pen = LoadOne(FileTriangle({0, 0}, {6, 0}, {0, 5}), Def());
    Frames(1);  // the pen starts
    for (engine::Node* obj : {pen->edgeObject(0), pen->edgeObject(1), pen->edgeObject(2),
                              pen->currentLineObject(), pen->filledPartObject()}) {
        // Were the strokes children of the pen, they would move along with it.
        EXPECT_EQ(obj->parent(), picture_->node());
        EXPECT_FALSE(obj->activeSelf());
        EXPECT_EQ(obj->GetComponent<engine::MeshRenderer>()->sharedMaterial(), material_);
    }
}

TEST_F(PenTest, InteriorStrokesGrowTheFilledWedge) {
    SetSpeed(50);
    Pen* pen = LoadOne(FileTriangle({0, 0}, {6, 0}, {0, 5}), Def());
    // Strokes 0 to 2 are the edges and 3 is the first inside one, so index 4 means that 3 is
    // finished and has gone into the wedge.
    FramesUntil([pen] { return pen->currentLineIndex() >= 4; });  // past the first interior
    EXPECT_TRUE(pen->filledPartObject()->activeSelf());
    EXPECT_TRUE(pen->currentLineObject()->activeSelf());
}

// Strokes advance while drawing is off; one drawn frame afterwards must be enough to give the
// meshes the shape reached by then.
TEST_F(PenTest, StrokesDrawnUnseenShowTheirShapeOnTheFirstDrawnFrame) {
    SetSpeed(50);
    world_->SetDrawing(false);
    Pen* pen = LoadOne(FileTriangle({0, 0}, {6, 0}, {0, 5}), Def());
    FramesUntil([pen] { return pen->currentLineIndex() >= 5; });  // a wedge grown unseen
    world_->SetDrawing(true);
    Frames(1);
    for (engine::Node* obj : {pen->filledPartObject(), pen->currentLineObject()}) {
        ASSERT_TRUE(obj->activeSelf());
        const engine::Mesh& mesh = *obj->GetComponent<engine::MeshFilter>()->mesh();
        ASSERT_FALSE(mesh.vertices().empty());
        Vec3 lo = mesh.vertices().front();
        Vec3 hi = lo;
        for (const Vec3 v : mesh.vertices()) {
            lo = Vec3::Min(lo, v);
            hi = Vec3::Max(hi, v);
        }
        // Within the triangle's corner box, and not the untouched mesh at the origin.
        EXPECT_GT(hi.x - lo.x, 0.0f);
        // The corners are (0, 0), (6, 0) and (0, 5); the 0.01 leaves room for rounding.
        EXPECT_GE(lo.x, -0.01f);
        EXPECT_LE(hi.x, 6.01f);
        EXPECT_LE(hi.y, 5.01f);
    }
}

}  // namespace
}  // namespace facet::test
