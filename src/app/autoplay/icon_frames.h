#pragma once
// Draws the frames of a headless run in which the picture icon camera works (the sell screen)
// with a real renderer, so the icons the game saves for sold pictures are the pictures as they
// were drawn; every other frame goes to the null backend as in any headless run, which keeps the
// run nearly as quick. Made after the game's scene is built and gone before it.

#include <cstdint>

namespace facet::engine {
class RenderBackend;
class World;
}  // namespace facet::engine

namespace facet::app {

class IconFrames {
  public:
    IconFrames(engine::World& world, engine::RenderBackend& renderer);
    ~IconFrames();
    IconFrames(const IconFrames&) = delete;
    IconFrames& operator=(const IconFrames&) = delete;

    // Frames drawn by the renderer so far.
    int64_t drawnFrames() const { return drawn_; }

  private:
    void ChooseBackend();

    static constexpr int64_t kDrawEvery = 3;

    engine::World& world_;
    engine::RenderBackend& renderer_;
    int hook_ = 0;
    int afterRender_ = 0;
    int64_t onFrames_ = 0;  // frames in a row with the icon camera on
    int64_t drawn_ = 0;
};

}  // namespace facet::app
