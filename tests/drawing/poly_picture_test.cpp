/*
 * Takes a picture through its life: loading into a pool of triangle objects, handing triangles to
 * pens, framing, timing, completion, and the modes that only show it. A typical test sets any
 * DrawingContext hooks first, loads RowPicture(n), a picture of n triangles, then steps frames and
 * reads the result. Where the finished state is wanted quickly, debugOnlyFinish or a high speed
 * gets there in few frames. Two tests read real files, and check the error raised when a load
 * fails.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "drawing_fixture.h"
#include "engine/scene/node.h"
#include "support/log_capture.h"

namespace facet::test {
namespace {

using engine::Vec3;
using Mode = PolyPicture::Mode;

using PolyPictureTest = DrawingTest;

// The first load adds five objects; the second needs three, adds none and uses the first three of
// the same five in order. Finishing the first picture beforehand puts the objects in their drawn
// state, so the later check shows that loading hides them.
TEST_F(PolyPictureTest, SmallerPictureReusesThePoolAndHidesTheSurplus) {
    PictureDef& def = Def();
    Load(RowPicture(5), def);
    EXPECT_EQ(picture_->lastAddedTriangles(), 5u);
    picture_->debugOnlyFinish();
    Frames(1);
    std::vector<engine::Node*> objects;
    for (const auto& t : picture_->TrianglesPool)
        objects.push_back(t->GO);

    LogCapture log;
    Load(RowPicture(3), def);
    EXPECT_TRUE(log.Contains("LoadPictureBegin:  test_picture"));
    EXPECT_TRUE(log.Contains("3 tris, 0 added - 50x50"));
    EXPECT_TRUE(log.Contains("LoadPictureComplete: test_picture"));
    ASSERT_EQ(picture_->TrianglesPool.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(picture_->TrianglesPool[i]->GO, objects[i]) << "pooled objects are kept";
        EXPECT_FALSE(objects[i]->isDestroyed());
        EXPECT_FALSE(objects[i]->activeSelf()) << "hidden until drawn";
    }
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(picture_->PictureTriangles[i], picture_->TrianglesPool[i].get());
    Frames(3);
    EXPECT_FALSE(objects[3]->activeSelf());
    EXPECT_FALSE(objects[4]->activeSelf());
}

// Pens take free triangles in order, and with two for three pens the last gets null, as does a
// direct call to GetNextTriangleToDraw.
TEST_F(PolyPictureTest, EachFreeTriangleGoesToExactlyOnePen) {
    SetPens(3);
    Load(RowPicture(2), Def());
    Frames(2);  // the pens join in the first frame's late update and start drawing in the next
    const std::vector<Pen*> pens = Pens();
    ASSERT_EQ(pens.size(), 3u);
    EXPECT_EQ(pens[0]->currentTriangle(), picture_->PictureTriangles[0]);
    EXPECT_EQ(pens[1]->currentTriangle(), picture_->PictureTriangles[1]);
    EXPECT_EQ(pens[2]->currentTriangle(), nullptr);
    EXPECT_EQ(picture_->GetNextTriangleToDraw(Vec3::Zero()), nullptr);
}

// The count is looked at while frames run, so a rise from 2 to 4 takes effect in the next frame
// without a new load.
TEST_F(PolyPictureTest, PensAreAddedWhenTheCountRisesAndNeverRemoved) {
    SetPens(2);
    Load(RowPicture(4), Def());
    Frames(1);
    EXPECT_EQ(picture_->allPens().size(), 2u);
    SetPens(4);
    Frames(1);
    EXPECT_EQ(picture_->allPens().size(), 4u);
    for (engine::Node* pen : picture_->allPens()) {
        EXPECT_EQ(pen->parent(), picture_->node());
        EXPECT_TRUE(pen->activeSelf());
        EXPECT_EQ(pen->GetComponent<Pen>()->CurrentMarker, 0) << "the current pen type";
    }
    SetPens(1);
    Frames(2);
    EXPECT_EQ(picture_->allPens().size(), 4u);
}

TEST_F(PolyPictureTest, FullyDrawnPictureIsFramedOnItsOriginAtItsWidth) {
    // Moving the node away from zero shows that a finished picture is framed on the node's own
    // position, and its width is the 40 of the def.
    picture_->node()->SetPosition({5.0f, -2.0f, 0.0f});
    Load(RowPicture(4), Def(0, 40.0f));
    picture_->debugOnlyFinish();
    Frames(1);
    EXPECT_EQ(picture_->VisibleTrianglesCenter, (Vec3{5.0f, -2.0f, 0.0f}));
    EXPECT_FLOAT_EQ(picture_->VisibleTrianglesMaxWidth, 40.0f);
}

TEST_F(PolyPictureTest, TallScreenFramesFromFurtherAway) {
    // The screen is twice as high as wide. The factor 1.125 equals 2 / (16 / 9), so 40 becomes 45.
    engine::Graphics::SetScreenSize(1080, 2160);
    Load(RowPicture(4), Def(0, 40.0f));
    picture_->debugOnlyFinish();
    Frames(1);
    EXPECT_FLOAT_EQ(picture_->VisibleTrianglesMaxWidth, 40.0f * 1.125f);
}

TEST_F(PolyPictureTest, PartlyDrawnPictureIsFramedOnTheTakenTriangles) {
    Load(RowPicture(4), Def());
    Triangle* t = picture_->PictureTriangles[1];
    // Set by hand, as no pen has joined yet: pens arrive at the end of the coming frame, so
    // triangle 1 is the only one that counts.
    t->IsInProgress = true;
    Frames(1);
    EXPECT_NEAR(picture_->VisibleTrianglesCenter.x, t->Center.x, 1e-4f);
    EXPECT_NEAR(picture_->VisibleTrianglesCenter.y, t->Center.y, 1e-4f);
    EXPECT_EQ(picture_->VisibleTrianglesCenter.z, 0.0f);
    EXPECT_NEAR(picture_->VisibleTrianglesMaxWidth, t->mesh->bounds().size().z, 1e-4f);
}

TEST_F(PolyPictureTest, DrawTimeStandsStillWhileDrawingIsSuspended) {
    bool suspended = true;
    // The hook holds a reference to the local flag, so clearing the flag later resumes drawing
    // without a new load. The 30 suspended frames add nothing to DrawTime, and the three after
    // them give 3 * kStep.
    DrawingContext::Current().doNotDraw = [&suspended] { return suspended; };
    Load(RowPicture(2), Def());
    Frames(30);
    EXPECT_EQ(picture_->DrawTime, 0.0f);
    ASSERT_FALSE(Pens().empty());
    // A pen still claims a triangle while drawing is suspended, but does not draw it.
    EXPECT_NE(Pens()[0]->currentTriangle(), nullptr);
    EXPECT_EQ(picture_->getProgress(), 0.0f);
    suspended = false;
    Frames(3);
    EXPECT_FLOAT_EQ(picture_->DrawTime, 3.0f * kStep);
}

TEST_F(PolyPictureTest, CompletionOpensTheSellScreenOnceAndFreezesDrawTime) {
    int opened = 0;
    DrawingContext::Current().openSellScreen = [&opened](PolyPicture&) { ++opened; };
    SetSpeed(50);
    LogCapture log;
    Load(RowPicture(2), Def());
    const int frames = FramesUntil([this] { return picture_->Completed; });
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(log.Contains("completed in "));
    const float drawTime = picture_->DrawTime;
    // The count starts with the first frame after loading, so the frame in which the pen joins is
    // timed too.
    EXPECT_NEAR(drawTime, static_cast<float>(frames) * kStep, 1e-4f);
    Frames(20);
    EXPECT_EQ(picture_->DrawTime, drawTime);
    EXPECT_EQ(opened, 1);
    for (Triangle* t : picture_->PictureTriangles)
        EXPECT_TRUE(t->GO->activeSelf());
}

// Nothing to draw must not count as all drawn: progress is 0 rather than 0 / 0. The hue of -1
// means none, kept apart from 0, which is red.
TEST_F(PolyPictureTest, PictureWithoutTrianglesNeverCompletes) {
    int opened = 0;
    DrawingContext::Current().openSellScreen = [&opened](PolyPicture&) { ++opened; };
    Load(RowPicture(0), Def());
    Frames(10);
    EXPECT_FALSE(picture_->Completed);
    EXPECT_EQ(picture_->getProgress(), 0.0f);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(picture_->VisibleTrianglesCenter, Vec3::Zero());
    EXPECT_EQ(picture_->MostPopularHue, -1.0f);
}

TEST_F(PolyPictureTest, ViewModeShowsThePictureFinishedAndTurnsIt) {
    int opened = 0;
    DrawingContext::Current().openSellScreen = [&opened](PolyPicture&) { ++opened; };
    Load(RowPicture(3), Def(), Mode::ViewMode);
    EXPECT_TRUE(picture_->Completed);
    Frames(10);
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(picture_->allPens().empty()) << "no pens are added outside drawing";
    for (Triangle* t : picture_->PictureTriangles)
        EXPECT_TRUE(t->GO->activeSelf());
    // Ten frames turn it by 10 degrees, one degree a frame.
    EXPECT_NEAR(picture_->node()->localEulerAngles().y, 10.0f, 1e-3f);
    // The next load faces the front again.
    Load(RowPicture(3), Def(), Mode::SaveIconMode);
    EXPECT_EQ(picture_->node()->localRotation(), engine::Quat::Identity());
    Frames(2);
    EXPECT_EQ(picture_->node()->localRotation(), engine::Quat::Identity());
}

TEST_F(PolyPictureTest, LaterPicturesAreFittedToTheChaptersDrawingTime) {
    const Upgrades& up = Upgrades::Instance();
    // Reads whichever picture is loaded, so the unfitted time has to be taken before the second
    // load replaces it.
    const auto estimate = [this, &up] {
        return picture_->EstimateFillTime(up.Pens.getCurrentValue(), up.Width.getRealValue(),
                                          up.Speed.getCurrentValue());
    };
    Load(RowPicture(20), Def(2, 50.0f));
    EXPECT_FLOAT_EQ(picture_->Width, 50.0f) << "the first three pictures keep their width";
    const float unfitted = estimate();
    PictureDef& fourth = Def(3, 50.0f);
    // Must be set before Load, which does the fitting.
    fourth.MaxDrawingTime = 600;
    Load(RowPicture(20), fourth);
    EXPECT_NE(picture_->Width, 50.0f);
    // The fit need not be exact: if the unfitted estimate were 200, off by 400, the fitted one
    // would have to fall between 500 and 700.
    EXPECT_LT(std::abs(estimate() - 600.0f), std::abs(unfitted - 600.0f) / 4.0f);
}

TEST_F(PolyPictureTest, ReadsThePackagedPictureAndFailsCleanlyWhenItIsMissing) {
    TempDir resources;
    std::filesystem::create_directories(resources.path() / "pics");
    RowPicture(3).WriteToBinary(resources.path() / "pics" / "test_picture");
    Decorators::Instance();  // the catalogue stays read from the real resources
    engine::Resources::SetRoot(resources.path());
    PictureDef& def = Def();
    picture_->InitWithPictureDef(def, Mode::DrawMode);
    EXPECT_EQ(picture_->getAllPolygonsCount(), 3);

    // The load clears the old triangles and takes the new def before it fails, so a caller that
    // catches the error is left with an empty picture that points at the missing def.
    PictureDef missing("no_such_picture", 50, "test");
    EXPECT_THROW(picture_->InitWithPictureDef(missing, Mode::DrawMode), PictureFileError);
    EXPECT_EQ(picture_->getAllPolygonsCount(), 0) << "the old picture was cleared";
    EXPECT_EQ(picture_->PicDef, &missing);
}

TEST_F(PolyPictureTest, ReadsTheAuthoringTextFileUnderTheDevelopmentSwitch) {
    TempDir app;
    std::filesystem::create_directories(app.path() / "picfiles" / "test");
    std::filesystem::create_directories(app.path() / "data");
    // In a triangle's line the third field is the layer, 1 for the second triangle, and the last
    // six are the corners. The picfiles folder lies beside the data folder, not inside it.
    std::ofstream(app.path() / "picfiles" / "test" / "test_picture.txt")
        << "50 50 #ffffff\n#ff0000 1 0 0 0 4 0 0 4\n#00ff00 3 1 5 0 9 0 5 4\n";
    DrawingContext::Current().loadFromTextFiles = [] { return true; };
    DrawingContext::Current().applicationDataFolder = [&app] { return app.path() / "data"; };
    picture_->InitWithPictureDef(Def(), Mode::DrawMode);
    ASSERT_EQ(picture_->getAllPolygonsCount(), 2);
    EXPECT_EQ(picture_->PictureTriangles[1]->LayerIdx, 1);

    PictureDef escaping("../../etc/passwd", 50, "test");
    EXPECT_THROW(picture_->InitWithPictureDef(escaping, Mode::DrawMode), PictureFileError);
}

// The handler is added before Load and gets the picture itself. The four triangles have an area of
// 4.5 each, 18 together.
TEST_F(PolyPictureTest, LoadRaisesOnLoadedAndComputesTheHue) {
    PolyPicture* seen = nullptr;
    picture_->OnLoaded.push_back([&seen](PolyPicture& pic) { seen = &pic; });
    Load(RowPicture(4), Def());
    EXPECT_EQ(seen, picture_);
    EXPECT_EQ(picture_->MostPopularHue, 0.0f) << "all red";
    EXPECT_FLOAT_EQ(picture_->getAllPolygonsArea(), 4 * 4.5f);
}

}  // namespace
}  // namespace facet::test
