/*
 * Puts the global state that drawing code relies on into a known condition, builds the scene and
 * takes it down again. A test gets a catalogue entry from Def, passes it to Load together with a
 * file, and moves time on with Frames or FramesUntil. Folders, resource root, clock, screen size
 * and random generator are global, so two of these fixtures must not be alive at once in one
 * process.
 */
#pragma once
// A small scene for the drawing's tests: a main camera looking at the picture, the picture with
// its pen template (markers for every pen type), and a fresh player record, upgrade set,
// catalogue and drawing context. Frames run on a fixed step of 1/60 s.

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>

#include "catalogue/chapters.h"
#include "catalogue/decorators.h"
#include "catalogue/picture_def.h"
#include "drawing/drawing_context.h"
#include "drawing/pen.h"
#include "drawing/pen_marker_factory.h"
#include "drawing/poly_picture.h"
#include "economy/upgrades.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/device/folders.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/resources/resources.h"
#include "engine/scene/world.h"
#include "game/game_records.h"
#include "picture/picture_file.h"
#include "progress/user_progress.h"
#include "support/temp_dir.h"

namespace facet::test {

inline constexpr float kStep = 1.0f / 60.0f;

// A file triangle of one colour.
inline PictureFileTriangle FileTriangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c,
                                        int layer = 0, int figure = 0,
                                        engine::Color color = {1.0f, 0.0f, 0.0f, 1.0f}) {
    // The offset flags keep their defaults; a test that needs them sets them on the result.
    PictureFileTriangle t;
    t.a = {a.x, a.y};
    t.b = {b.x, b.y};
    t.c = {c.x, c.y};
    t.z = layer;
    t.figureIndex = figure;
    t.colorR = color.r;
    t.colorG = color.g;
    t.colorB = color.b;
    t.colorA = color.a;
    return t;
}

// `count` small triangles side by side, each on its own figure.
inline PictureFile RowPicture(int count, float width = 50.0f) {
    // Rows hold ten triangles, 4 units apart from (-20, -20), with legs of 3 that leave gaps
    // between them. Triangle 23 starts at (-8, -12). The width sets only the frame and does not
    // move the triangles.
    PictureFile file;
    file.Width = width;
    file.Height = width;
    for (int i = 0; i < count; ++i) {
        const float x = static_cast<float>(i % 10) * 4.0f - 20.0f;
        const float y = static_cast<float>(i / 10) * 4.0f - 20.0f;
        file.triangles.push_back(FileTriangle({x, y}, {x + 3.0f, y}, {x, y + 3.0f}, 0, i));
    }
    return file;
}

class DrawingTest : public testing::Test {
  protected:
    DrawingTest() {
        engine::Folders::OverridePersistentData(dir_.path());
        // The old root has to be read before it is replaced, because the destructor puts it back.
        previousRoot_ = engine::Resources::Root();
        engine::Resources::SetRoot(std::filesystem::path(FACET_SOURCE_DIR) / "resources");
        GameRecords::Reset();
        engine::Time::Reset();
        engine::Time::SetFixedStep(kStep);
        engine::Graphics::SetScreenSize(540, 960);
        // A fixed seed makes each test's random draws repeatable, whatever ran before it.
        engine::Random::Global().Seed(7);
        BuildScene();
    }
    ~DrawingTest() override {
        // The world goes first, while the catalogue entries and the temporary folder still exist.
        // Left to member order, defs_ would be destroyed before world_, as members are destroyed
        // in reverse order of declaration.
        world_.reset();
        GameRecords::Reset();
        engine::Time::Reset();
        engine::Graphics::SetScreenSize(540, 960);
        engine::Resources::SetRoot(previousRoot_);
        engine::Folders::OverridePersistentData(std::nullopt);
    }

    void BuildScene() {
        world_ = std::make_unique<engine::World>();
        // The scope lasts until the end of the function, when the whole tree stands, pen template
        // and markers included.
        engine::World::BuildScope scope(*world_);
        engine::Node* cameraNode = world_->CreateNode("Main Camera");
        cameraNode->tag = "MainCamera";
        cameraNode->SetPosition({0.0f, 0.0f, -100.0f});
        camera_ = cameraNode->AddComponent<engine::Camera>();
        // This is half the visible height: on a 540 x 960 screen the view is 60 units tall and
        // 33.75 wide.
        camera_->orthographicSize = 30.0f;
        engine::Node* pictureNode = world_->CreateNode("PolyPicture");
        picture_ = pictureNode->AddComponent<PolyPicture>();
        // The picture and the pen markers share this one material, and tests compare the picture's
        // batch against it.
        picture_->material = material_;
        engine::Node* penTemplate = pictureNode->CreateChild("PenTemplate");
        penTemplate->AddComponent<Pen>();
        PenMarkerFactory::AddMarkersForAllPens(*penTemplate, material_);
    }

    // A catalogue entry kept alive by the fixture.
    PictureDef& Def(int indexInGame = 0, float targetWidth = 50.0f, float progressiveZK = -1.0f) {
        // Each entry has its own allocation, so references handed out earlier stay valid when the
        // vector grows.
        defs_.push_back(std::make_unique<PictureDef>("test_picture", 50, "test", progressiveZK));
        PictureDef& def = *defs_.back();
        def.IndexInGame = indexInGame;
        def.TargetWidth = targetWidth;
        def.MaxDrawingTime = 60;
        return def;
    }

    void Load(PictureFile file, PictureDef& def,
              PolyPicture::Mode mode = PolyPicture::Mode::DrawMode) {
        // The file is taken by value and moved on, so a test can pass the same one to several
        // loads.
        picture_->InitWithPictureFile(def, mode, std::move(file));
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world_->Step();
    }

    // Frames until `done` holds, at most `limit`; the number of frames run.
    template <typename Done>
    int FramesUntil(Done done, int limit = 100000) {
        // The condition is tested before the first step, so the result is 0 if it already holds. A
        // result equal to the limit does not tell whether the condition was met, so callers should
        // check it themselves.
        int n = 0;
        while (!done() && n < limit) {
            world_->Step();
            ++n;
        }
        return n;
    }

    std::vector<Pen*> Pens() const {
        // The pointers belong to the scene's nodes and must not outlive the world.
        std::vector<Pen*> pens;
        for (engine::Node* n : picture_->allPens())
            pens.push_back(n->GetComponent<Pen>());
        return pens;
    }

    static void SetPens(float count) { Upgrades::Instance().Pens.setCurrentValue(count); }
    static void SetSpeed(float speed) { Upgrades::Instance().Speed.setCurrentValue(speed); }

    std::unique_ptr<engine::World> world_;
    engine::Camera* camera_ = nullptr;
    PolyPicture* picture_ = nullptr;
    engine::MaterialPtr material_ = std::make_shared<engine::Material>();

  private:
    TempDir dir_;
    std::filesystem::path previousRoot_;
    std::vector<std::unique_ptr<PictureDef>> defs_;
};

}  // namespace facet::test
