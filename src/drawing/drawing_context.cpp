/*
 * Forwards each question to an installed function or falls back to a default. The emptiness tests
 * matter because calling an empty `std::function` throws.
 */
#include "drawing/drawing_context.h"

#include "engine/render/camera.h"
#include "engine/resources/resources.h"

namespace facet {

DrawingContext& DrawingContext::Current() {
    static DrawingContext context;
    return context;
}

void DrawingContext::Reset() {
    // Assigns over the same object, so references from `Current()` stay valid.
    Current() = DrawingContext{};
}

bool DrawingContext::DoNotDraw() const {
    return doNotDraw ? doNotDraw() : false;
}

bool DrawingContext::LoadFromTextFiles() const {
    return loadFromTextFiles ? loadFromTextFiles() : false;
}

std::filesystem::path DrawingContext::ApplicationDataFolder() const {
    return applicationDataFolder ? applicationDataFolder() : engine::Resources::Root();
}

void DrawingContext::OpenSellScreen(PolyPicture& picture) const {
    if (openSellScreen)
        openSellScreen(picture);
}

bool DrawingContext::PopupsFreezeParticles() const {
    return popupsFreezeParticles ? popupsFreezeParticles() : false;
}

Particles* DrawingContext::GetParticles() const {
    // Null can also come from an installed source, so callers must check either way.
    return particles ? particles() : nullptr;
}

engine::Camera* DrawingContext::MainCamera() const {
    return mainCamera ? mainCamera() : engine::Camera::main();
}

}  // namespace facet
