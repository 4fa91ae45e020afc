#pragma once
// What the drawing reads from the parts of the game built on top of it: the game controller
// (whether drawing is suspended, the development switch for picture text files, the particle
// pool, the main camera) and the interface (the sell screen, the popups that freeze the
// particles). Those parts install their sources at start-up; until then every source answers
// with a plain default, and tests set the sources directly.

#include <filesystem>
#include <functional>

namespace facet::engine {
class Camera;
}

namespace facet {

class PolyPicture;
class Particles;

class DrawingContext {
  public:
    // Any popup, the sell screen, a tutorial overlay or the chapters screen is up. Default false.
    std::function<bool()> doNotDraw;
    // Pictures come from the authoring text files instead of the packaged resources. Default
    // false.
    std::function<bool()> loadFromTextFiles;
    // The folder the authoring files are found from ("../picfiles/<type>/<name>.txt" relative to
    // it). Default: the resources folder.
    std::function<std::filesystem::path()> applicationDataFolder;
    // Opens the sell screen for a picture that was just finished. Default: nothing.
    std::function<void(PolyPicture&)> openSellScreen;
    // The offline-earnings popup or the level-up popup is shown. Default false.
    std::function<bool()> popupsFreezeParticles;
    // The pool pens spray into; null means no spray. Default: none.
    std::function<Particles*()> particles;
    // The camera the picture is seen through. Default: the engine's main camera.
    std::function<engine::Camera*()> mainCamera;

    // The sources in use. Change them through this reference; an empty function means the
    // default.
    static DrawingContext& Current();
    // Every source back to its default.
    static void Reset();

    bool DoNotDraw() const;
    bool LoadFromTextFiles() const;
    std::filesystem::path ApplicationDataFolder() const;
    void OpenSellScreen(PolyPicture& picture) const;
    bool PopupsFreezeParticles() const;
    Particles* GetParticles() const;
    engine::Camera* MainCamera() const;
};

}  // namespace facet
