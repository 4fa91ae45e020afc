#pragma once
// The work of a picture's first kept frame (gl_view_cache.h), done ahead while the picture nears
// the faces worth keeping, one step a frame so that no frame carries it all: making the image,
// then the first draw into it, the first copy out of it, and each program variant that tests
// against its depth. The software rasteriser builds the code for a program in a given state on
// its first draw in that state, which costs a frame some 5 ms each; a step draws the state's
// program once over a triangle of no area, which shows nothing and leaves that code built.

#include <GLES3/gl3.h>

namespace facet::engine {

class GlKeptImageWarmUp {
  public:
    enum class Stage {
        MakeImage,      // the image's colour and depth textures
        DrawIntoImage,  // the picture's program drawing into the image
        CopyOut,        // the copy of the image into the view
        KeptDepth,      // the variants of the draws after the picture, one a frame
    };

    GlKeptImageWarmUp() = default;
    ~GlKeptImageWarmUp();
    GlKeptImageWarmUp(const GlKeptImageWarmUp&) = delete;
    GlKeptImageWarmUp& operator=(const GlKeptImageWarmUp&) = delete;

    void BeginFrame() { stepTaken_ = false; }
    // Whether this frame may still take a step, and the taking of one.
    bool stepFree() const { return !stepTaken_; }
    void TakeStep() { stepTaken_ = true; }
    Stage stage() const { return stage_; }
    void Advance();
    // Back to the start: the image is gone or its view changed size.
    void Restart() { stage_ = Stage::MakeImage; }

    // Draws three vertices at one point with the program in use (the mesh vertex layout, every
    // attribute zero): no pixel is touched.
    void DrawNothing();

  private:
    bool stepTaken_ = false;
    Stage stage_ = Stage::MakeImage;
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
};

}  // namespace facet::engine
