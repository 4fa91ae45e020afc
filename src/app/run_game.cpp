// The game's run: picks the platform (window, offscreen GL or headless), builds the scene and
// drives it with the engine's main loop. Until the game's own scene exists, a small demo scene
// of coloured prisms turning slowly stands in for it, so the window shows something real.

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/cli/commands.h"
#include "engine/core/color.h"
#include "engine/core/log.h"
#include "engine/core/quat.h"
#include "engine/core/time.h"
#include "engine/platform/app_loop.h"
#include "engine/platform/platform.h"
#include "engine/render/builtin_shaders.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/png.h"
#include "engine/render/primitives.h"

namespace facet::app {
namespace {

using namespace facet::engine;

struct DemoScene {
    MaterialPtr material = Material::Create(kLitShader);
    std::vector<std::unique_ptr<Mesh>> meshes;
    std::vector<Vec3> offsets;
    std::vector<RenderItem> items;
    CameraView camera;
    float angle = 0.0f;

    DemoScene() {
        material->SetName("demo");
        camera.cameraToWorld = Mat4::Translate({0, 0, -10});
        camera.orthographicSize = 5.5f;
        camera.background = Color{0.96f, 0.91f, 0.82f, 1.0f};  // warm paper
        const Color palette[] = {{0.91f, 0.36f, 0.31f}, {0.98f, 0.70f, 0.26f},
                                 {0.36f, 0.70f, 0.55f}, {0.24f, 0.49f, 0.75f},
                                 {0.55f, 0.38f, 0.68f}, {0.95f, 0.55f, 0.62f}};
        // A small flower of prisms around the centre, a ring of petals and a stem.
        int k = 0;
        for (int i = 0; i < 6; ++i) {
            const float t0 = static_cast<float>(i) * 1.0471976f;
            const float t1 = t0 + 1.0471976f;
            Add({0, 0}, {2.2f * std::cos(t0), 2.2f * std::sin(t0)},
                {2.2f * std::cos(t1), 2.2f * std::sin(t1)}, palette[k++ % 6], {0, 1.2f, 0});
        }
        Add({-0.25f, -1.0f}, {0.25f, -1.0f}, {0.0f, -4.6f}, {0.30f, 0.55f, 0.32f}, {0, 0, 0.2f});
        Add({0.1f, -3.0f}, {1.6f, -2.2f}, {0.2f, -3.6f}, {0.40f, 0.68f, 0.38f}, {0, 0, 0.1f});
    }

    void Add(Vec2 a, Vec2 b, Vec2 c, Color color, Vec3 offset) {
        auto mesh = std::make_unique<Mesh>();
        MakePrism(*mesh, a, b, c, 0.6f, color);
        meshes.push_back(std::move(mesh));
        offsets.push_back(offset);
    }

    void Frame() {
        angle += 25.0f * Time::deltaTime();  // degrees a second
        const Quat turn = Quat::Euler(8.0f, angle, 0.0f);
        items.clear();
        for (size_t i = 0; i < meshes.size(); ++i) {
            items.push_back({meshes[i].get(), material.get(),
                             Mat4::TRS(turn * offsets[i], turn, Vec3::One()), 0});
        }
    }
};

std::unique_ptr<Platform> MakePlatform(RunMode mode, std::string& error) {
    switch (mode) {
        case RunMode::Headless:
            return CreateHeadlessPlatform(540, 960);
        case RunMode::Offscreen:
            return CreateOffscreenPlatform(540, 960, error);
        case RunMode::Window:
            break;
    }
    WindowOptions window;
    auto p = CreateWindowPlatform(window, error);
    if (!p)
        error += " (without a display, try --offscreen or --headless)";
    return p;
}

}  // namespace

int RunGame(const AppOptions& options) {
    if (options.screenshot && options.mode == RunMode::Headless) {
        std::fprintf(stderr,
                     "facet: --screenshot needs a renderer, and --headless draws nothing; use "
                     "--offscreen for a screenshot without a display\n");
        return 1;
    }
    std::string error;
    std::unique_ptr<Platform> platform = MakePlatform(options.mode, error);
    if (!platform) {
        std::fprintf(stderr, "facet: %s\n", error.c_str());
        return 1;
    }
    Log::Info("running {} with the {} renderer", platform->name(), platform->renderer().name());

    DemoScene scene;
    FrameRenderer renderer;
    bool shotFailed = false;

    AppHooks hooks;
    hooks.frame = [&](double realSeconds) {
        Time::BeginFrame(realSeconds);
        scene.Frame();
        renderer.Render(platform->renderer(), std::span(&scene.camera, 1), scene.items, nullptr,
                        platform->width(), platform->height());
    };
    AppLoopOptions loop;
    if (options.screenshot) {
        loop.maxFrames = options.frames;
        hooks.afterRender = [&](int frame) {
            if (frame != options.frames)
                return;
            Texture shot(platform->width(), platform->height());
            if (!platform->renderer().ReadPixels(nullptr, shot, 0, 0)) {
                std::fprintf(stderr, "facet: could not read the frame back\n");
                shotFailed = true;
                return;
            }
            const PngResult r = WritePngFile(*options.screenshot, shot);
            if (!r) {
                std::fprintf(stderr, "facet: %s\n", r.error.c_str());
                shotFailed = true;
            }
        };
    } else if (options.mode != RunMode::Window) {
        loop.maxFrames = options.frames;
    }
    AppLoop(*platform, std::move(hooks), loop).Run();
    return shotFailed ? 1 : 0;
}

}  // namespace facet::app
