// The drawing's CPU cost per frame, headless: pens drawing a 3,000-triangle picture (their
// updates plus the picture's late update, in a whole world step), and loading the largest
// packaged picture into a pool that already holds enough triangles, and finding the walls its
// prisms share.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "catalogue/decorators.h"
#include "catalogue/picture_def.h"
#include "drawing/pen.h"
#include "drawing/pen_marker_factory.h"
#include "drawing/poly_picture.h"
#include "drawing/prism_walls.h"
#include "economy/upgrades.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/device/folders.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/scene/world.h"
#include "game/game_records.h"
#include "picture/picture_file.h"
#include "picture/triangle.h"
#include "progress/user_progress.h"

namespace {

using namespace facet;

// 3,000 triangles: a 50 x 30 grid of cells, two triangles each, on ten layers.
PictureFile LargePicture() {
    engine::Random random(2024);
    constexpr int kColumns = 50, kRows = 30;
    constexpr float kCell = 2.0f;
    PictureFile pic;
    pic.Width = kColumns * kCell;
    pic.Height = kRows * kCell;
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kColumns; ++x) {
            const float x0 = static_cast<float>(x) * kCell - pic.Width / 2.0f;
            const float y0 = static_cast<float>(y) * kCell - pic.Height / 2.0f;
            for (int half = 0; half < 2; ++half) {
                PictureFileTriangle t;
                t.a = {x0, y0};
                t.b = half == 0 ? facet::Vec2{x0 + kCell, y0} : facet::Vec2{x0 + kCell, y0 + kCell};
                t.c = half == 0 ? facet::Vec2{x0 + kCell, y0 + kCell} : facet::Vec2{x0, y0 + kCell};
                t.z = random.Range(0, 10);
                t.figureIndex = y * kColumns + x;
                t.colorR = random.Value();
                t.colorG = random.Value();
                t.colorB = random.Value();
                t.colorA = 1.0f;
                pic.triangles.push_back(t);
            }
        }
    }
    return pic;
}

// A world with a camera, the picture and its pen template, over a throwaway player record.
class DrawingScene {
  public:
    DrawingScene() {
        folder_ = std::filesystem::temp_directory_path() /
                  ("facet-bench-drawing-" + std::to_string(engine::Random::Global().NextU64()));
        std::filesystem::create_directories(folder_ / "pics");
        engine::Folders::OverridePersistentData(folder_);
        engine::Resources::SetRoot(std::filesystem::path(FACET_SOURCE_DIR) / "resources");
        engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
        GameRecords::Reset();
        Decorators::Instance();
        engine::Time::Reset();
        engine::Time::SetFixedStep(1.0f / 60.0f);
        LargePicture().WriteToBinary(folder_ / "pics" / "bench_picture");
        engine::Resources::SetRoot(folder_);

        engine::World::BuildScope scope(world);
        engine::Node* cameraNode = world.CreateNode("Main Camera");
        cameraNode->tag = "MainCamera";
        cameraNode->SetPosition({0.0f, 0.0f, -200.0f});
        cameraNode->AddComponent<engine::Camera>()->orthographicSize = 60.0f;
        engine::Node* pictureNode = world.CreateNode("PolyPicture");
        picture = pictureNode->AddComponent<PolyPicture>();
        picture->material = std::make_shared<engine::Material>();
        engine::Node* penTemplate = pictureNode->CreateChild("PenTemplate");
        penTemplate->AddComponent<Pen>();
        PenMarkerFactory::AddMarkersForAllPens(*penTemplate, picture->material);
        def.TargetWidth = 100.0f;
    }
    ~DrawingScene() {
        GameRecords::Reset();
        engine::Time::Reset();
        engine::Log::SetSink({});
        engine::Folders::OverridePersistentData(std::nullopt);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    void Load() { picture->InitWithPictureDef(def, PolyPicture::Mode::DrawMode); }

    engine::World world;
    PolyPicture* picture = nullptr;
    PictureDef def{"bench_picture", 100, "bench"};

  private:
    std::filesystem::path folder_;
};

void BM_DrawingFrame(benchmark::State& state) {
    DrawingScene scene;
    Upgrades::Instance().Pens.setCurrentValue(static_cast<float>(state.range(0)));
    Upgrades::Instance().Speed.setCurrentValue(10.0f);
    scene.Load();
    for (int i = 0; i < 5; ++i)
        scene.world.Step();  // the pens join and start
    for (auto _ : state) {
        scene.world.Step();
        if (scene.picture->Completed) {
            state.PauseTiming();
            scene.Load();
            state.ResumeTiming();
        }
    }
    state.counters["pens"] = static_cast<double>(scene.picture->allPens().size());
}
BENCHMARK(BM_DrawingFrame)->Arg(1)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

// What a player waits for when the largest packaged picture (2,011 triangles) comes up: its
// catalogue entry is far past the third, so the load fits it to the chapter's drawing time, as
// every picture after the third is fitted, here at the upgrades of a player that far in (ten
// pens at speed ten; a new player's single slow pen would shrink it to a speck).
void BM_LoadLargePictureWarmPool(benchmark::State& state) {
    DrawingScene scene;
    Upgrades::Instance().Pens.setCurrentValue(10.0f);
    Upgrades::Instance().Speed.setCurrentValue(10.0f);
    engine::Resources::SetRoot(std::filesystem::path(FACET_SOURCE_DIR) / "resources");
    scene.def = PictureDef("ip3d_36", 80, "new", 1.5f);
    scene.def.IndexInGame = 305;
    scene.def.MaxDrawingTime = 210;
    scene.Load();
    scene.world.Step();
    for (auto _ : state) {
        scene.Load();
        benchmark::DoNotOptimize(scene.picture->PictureTriangles.data());
    }
    state.counters["added"] = static_cast<double>(scene.picture->lastAddedTriangles());
    state.counters["triangles"] = static_cast<double>(scene.picture->PictureTriangles.size());
    state.counters["width"] = static_cast<double>(scene.picture->Width);
}
BENCHMARK(BM_LoadLargePictureWarmPool)->Unit(benchmark::kMillisecond);

// The largest packaged picture standing whole (the viewing turntable, the finished picture)
// works out once which of its walls stand against a neighbour's: the frame it starts pays it.
void BM_OuterFacesOfLargePicture(benchmark::State& state) {
    DrawingScene scene;
    engine::Resources::SetRoot(std::filesystem::path(FACET_SOURCE_DIR) / "resources");
    scene.def = PictureDef("ip3d_36", 80, "new", 1.5f);
    scene.picture->InitWithPictureDef(scene.def, PolyPicture::Mode::ViewMode);
    // Merged as the picture's batch merges them: each prism at its triangle's place.
    std::vector<engine::Vec3> positions;
    std::vector<int32_t> indices;
    std::vector<PrismWalls::Run> prisms;
    for (const Triangle* t : scene.picture->PictureTriangles) {
        const auto first = static_cast<int32_t>(positions.size());
        prisms.push_back({indices.size(), t->mesh->indices().size()});
        for (const engine::Vec3 v : t->mesh->vertices())
            positions.push_back(v + t->GO->localPosition());
        for (const int32_t i : t->mesh->indices())
            indices.push_back(i + first);
    }
    std::vector<int32_t> outer;
    for (auto _ : state) {
        PrismWalls::OuterFaces(positions, indices, prisms, outer);
        benchmark::DoNotOptimize(outer.data());
    }
    state.counters["faces"] = static_cast<double>(indices.size() / 3);
    state.counters["outer_faces"] = static_cast<double>(outer.size() / 3);
}
BENCHMARK(BM_OuterFacesOfLargePicture)->Unit(benchmark::kMillisecond);

}  // namespace
