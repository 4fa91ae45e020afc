#pragma once
// Copies a colour texture into the bound framebuffer at the viewport, pixel for pixel, by
// drawing one quad over the viewport that reads the texture at each pixel's centre. A drawn copy
// rather than glBlitFramebuffer: into a window the blit turns the picture upside down and changes
// its format, which the software rasteriser does with a blit shader of its own that it builds
// anew in every run (some 40 ms on the first copy); the quad's program is an ordinary one, built
// ahead of need and kept in the driver's shader cache. Draws with blending, depth and culling off
// and leaves them so, with its program, its vertex array and the texture on unit 0 bound.

#include <GLES3/gl3.h>

namespace facet::engine {

class GlImageCopy {
  public:
    GlImageCopy() = default;
    ~GlImageCopy();
    GlImageCopy(const GlImageCopy&) = delete;
    GlImageCopy& operator=(const GlImageCopy&) = delete;

    // Builds the program on first use; false when it does not build.
    bool Ready();
    // Draws `texture` (of the viewport's size, sampled nearest) over the viewport, within the
    // scissor box when its test is on.
    bool Draw(GLuint texture);

  private:
    bool tried_ = false;
    GLuint program_ = 0;
    GLuint vao_ = 0;
};

}  // namespace facet::engine
