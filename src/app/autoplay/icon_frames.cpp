#include "app/autoplay/icon_frames.h"

#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "ui/hud/hud.h"

namespace facet::app {

IconFrames::IconFrames(engine::World& world, engine::RenderBackend& renderer)
    : world_(world), renderer_(renderer) {
    // Decided before the render phase of each frame, once the frame's routines (which switch
    // the camera on for the sell screen) have run.
    hook_ = world_.AddHook(engine::FramePhase::Animation, [this] { ChooseBackend(); });
    // After the frame is drawn (or not), the renderer is the backend again while the camera is
    // on, so the sale, which comes between two frames, reads the icon from the last one drawn.
    afterRender_ = world_.AddHook(engine::FramePhase::Render, [this] {
        if (onFrames_ > 0)
            engine::Graphics::SetBackend(&renderer_);
    });
    ChooseBackend();
}

IconFrames::~IconFrames() {
    world_.RemoveHook(hook_);
    world_.RemoveHook(afterRender_);
    engine::Graphics::SetBackend(&renderer_);
}

void IconFrames::ChooseBackend() {
    const HUD* hud = HUD::Instance();
    const engine::Camera* camera = hud ? hud->PicturesIconCamera : nullptr;
    const bool iconCameraOn = camera != nullptr && camera->node()->activeInHierarchy();
    // The sell screen turns the picture slowly: an icon three frames old is the same picture,
    // and drawing a third of the frames keeps the software renderer's cost down.
    const bool draw = iconCameraOn && onFrames_++ % kDrawEvery == 0;
    if (!iconCameraOn)
        onFrames_ = 0;
    engine::Graphics::SetBackend(draw ? &renderer_ : nullptr);
    // The frame began with the backend of the one before: the sale keeps the camera on for a
    // single frame, which must be drawn now, not a frame later.
    world_.SetDrawing(draw);
    if (draw)
        ++drawn_;
}

}  // namespace facet::app
