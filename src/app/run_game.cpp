// The game's run: picks the platform (window, offscreen GL or headless), builds the scene and
// drives it with the engine's main loop. Until the game's own scene exists, a small demo scene
// of coloured prisms turning slowly stands in for it, so the window shows something real.

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "app/cli/commands.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/platform/app_loop.h"
#include "engine/platform/platform.h"
#include "engine/render/builtin_shaders.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/png.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "engine/scene/world.h"

namespace facet::app {
namespace {

using namespace facet::engine;

// Turns its node about its up axis at a steady rate, like a finished picture on show.
class Turntable : public Component {
  public:
    float degreesPerSecond = 25.0f;

  protected:
    void Update() override { node()->Rotate({0.0f, degreesPerSecond * Time::deltaTime(), 0.0f}); }
};

void BuildDemoScene(World& world) {
    Node* cameraNode = world.CreateNode("Main Camera");
    cameraNode->tag = "MainCamera";
    cameraNode->SetLocalPosition({0, 0, -10});
    Camera* camera = cameraNode->AddComponent<Camera>();
    camera->orthographicSize = 5.5f;
    camera->backgroundColor = Color{0.96f, 0.91f, 0.82f, 1.0f};  // warm paper

    const MaterialPtr material = Material::Create(kLitShader, "demo");
    Node* flower = world.CreateNode("Flower");
    flower->SetLocalEulerAngles({8.0f, 0.0f, 0.0f});
    flower->AddComponent<Turntable>();
    auto add = [&](Vec2 a, Vec2 b, Vec2 c, Color color, Vec3 offset) {
        Node* n = world.CreateNode("Prism", flower);
        auto mesh = std::make_shared<Mesh>();
        MakePrism(*mesh, a, b, c, 0.6f, color);
        n->AddComponent<MeshFilter>(std::move(mesh));
        n->AddComponent<MeshRenderer>(material);
        n->SetLocalPosition(offset);
    };
    const Color palette[] = {{0.91f, 0.36f, 0.31f}, {0.98f, 0.70f, 0.26f}, {0.36f, 0.70f, 0.55f},
                             {0.24f, 0.49f, 0.75f}, {0.55f, 0.38f, 0.68f}, {0.95f, 0.55f, 0.62f}};
    // A ring of petals around the centre, a stem and a leaf.
    for (int i = 0; i < 6; ++i) {
        const float t0 = static_cast<float>(i) * 60.0f * kDeg2Rad;
        const float t1 = t0 + 60.0f * kDeg2Rad;
        add({0, 0}, {2.2f * std::cos(t0), 2.2f * std::sin(t0)},
            {2.2f * std::cos(t1), 2.2f * std::sin(t1)}, palette[i], {0, 1.2f, 0});
    }
    add({-0.25f, -1.0f}, {0.25f, -1.0f}, {0.0f, -4.6f}, {0.30f, 0.55f, 0.32f}, {0, 0, 0.2f});
    add({0.1f, -3.0f}, {1.6f, -2.2f}, {0.2f, -3.6f}, {0.40f, 0.68f, 0.38f}, {0, 0, 0.1f});
}

std::unique_ptr<Platform> MakePlatform(RunMode mode, std::string& error) {
    switch (mode) {
        case RunMode::Headless:
            return CreateHeadlessPlatform(540, 960);
        case RunMode::Offscreen:
            return CreateOffscreenPlatform(540, 960, error);
        case RunMode::Window:
            break;
    }
    auto p = CreateWindowPlatform(WindowOptions{}, error);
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

    int status = 0;
    {
        World world;
        // Made up front so frames are drawn (and cleared) even before a camera exists.
        world.Service<RenderSystem>();
        world.LoadScene("Demo", BuildDemoScene);

        AppHooks hooks;
        hooks.frame = [&](double realSeconds) { world.Step(realSeconds); };
        hooks.pause = [&] { world.SetPaused(true); };
        hooks.resume = [&] { world.SetPaused(false); };
        AppLoopOptions loop;
        if (options.screenshot) {
            loop.maxFrames = options.frames;
            hooks.afterRender = [&](int frame) {
                if (frame != options.frames)
                    return;
                Texture shot(platform->width(), platform->height());
                if (!platform->renderer().ReadPixels(nullptr, shot, 0, 0)) {
                    std::fprintf(stderr, "facet: could not read the frame back\n");
                    status = 1;
                    return;
                }
                const PngResult r = WritePngFile(*options.screenshot, shot);
                if (!r) {
                    std::fprintf(stderr, "facet: %s\n", r.error.c_str());
                    status = 1;
                }
            };
        } else if (options.mode != RunMode::Window) {
            loop.maxFrames = options.frames;
        }
        AppLoop(*platform, std::move(hooks), loop).Run();
    }  // the scene goes before the renderer and its GL context
    return status;
}

}  // namespace facet::app
