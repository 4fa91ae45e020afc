#pragma once
// What one camera drew of a mesh that mostly stands still and grows (the picture filling in),
// kept in a colour and depth target of the renderer's own. While the camera, the mesh's place,
// its material and its faces stay as they were, a frame copies the kept image into the view and
// draws into the image only the faces that appeared since; whatever the camera draws after it
// (the pens, the strokes) goes on top as before, tested against the copied depth. A camera or a
// mesh in motion, or faces changing in place (the completion fade, the sale throw), are drawn
// the plain way, and the image is made anew once everything stood still for a frame (a few
// frames after the camera moved, kFramesHeldBeforeRemake).
//
// Only the colour is copied, by a drawn quad (gl_image_copy.h): the software rasteriser copies
// depth between formats pixel by pixel in a shader, which cost more than drawing the picture.
// The draws after it test their fragments against the image's depth texture instead
// (GlProgram's kept-depth test) over a cleared depth buffer, which passes and hides the same
// fragments the picture's depth would. Only what GL ES 3.0 (and so WebGL 2) has is used: a colour
// and a depth texture, the latter read with texelFetch; where GL still refuses the image, that
// framebuffer is drawn the plain way from then on.
//
// The first kept frame would also make the image and build the programs it needs; a picture
// drawn the plain way that nears the faces worth keeping has that done ahead, a step a frame
// (nearlyWorthKeeping, Make, GlBackend's warm-up).

#include <GLES3/gl3.h>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/gl/gl_image_copy.h"
#include "engine/render/gl/gl_mesh_cache.h"
#include "engine/render/mesh_growth.h"
#include "engine/render/render_backend.h"

namespace facet::engine {

class GlViewCache {
  public:
    // Everything the kept image depends on besides the mesh's faces.
    struct Key {
        GLuint framebuffer = 0;
        PixelRect viewport;
        std::array<float, 16> viewProjection{};
        std::array<float, 16> objectToWorld{};
        Color clearColor;
        const Mesh* mesh = nullptr;
        uint64_t meshSent = 0;  // when its GPU copy was sent whole
        const void* program = nullptr;
        uint64_t material = 0;
        uint64_t materialVersion = 0;
        uint64_t textures = 0;  // the material's textures' versions, combined

        bool operator==(const Key& o) const;
    };
    enum class Plan {
        Plain,   // draw the mesh into the view as usual
        Remake,  // draw it whole into the image, then copy
        Add,     // draw additions() into the image, then copy
    };

    // Below this many faces drawing something, the picture costs the software rasteriser less
    // than copying the image would: it is drawn the plain way.
    static constexpr size_t kFacesWorthKeeping = 3000;
    // A view that moved a moment ago is likely still easing into its framing, and an image
    // made for it would be dropped a frame or two later, having cost more than a plain frame:
    // after a move the image is made once the view has held this many frames.
    static constexpr int kFramesHeldBeforeRemake = 3;

    GlViewCache() = default;
    ~GlViewCache();
    GlViewCache(const GlViewCache&) = delete;
    GlViewCache& operator=(const GlViewCache&) = delete;

    // Meshes with fewer faces drawing something are drawn the plain way.
    void SetFacesWorthKeeping(size_t faces) { facesWorthKeeping_ = faces; }
    // After a Plain decision: the mesh has at least half the faces worth keeping, so the image
    // will soon be used for this framebuffer.
    bool nearlyWorthKeeping() const { return nearly_; }

    // How to draw `mesh` this frame. `e` is its GPU copy, already brought up to date, and
    // `sendCount` the mesh cache's count of sendings after that.
    Plan Decide(const Key& key, const Mesh& mesh, const GlMeshCache::Entry& e, uint64_t sendCount);
    // For Plan::Add: the faces that appeared since the image was brought up to date.
    std::span<const MeshGrowth::Faces> additions() const { return additions_; }
    // After Remake or Add: the part of the viewport the mesh's vertices fall in, in the
    // framebuffer's pixels; outside it the image holds only the view's clear colour.
    const PixelRect& covered() const { return covered_; }

    // Makes the image at the view's size unless it is; false when it cannot be made.
    bool Make(const Key& key);
    bool madeFor(const Key& key) const {
        return framebuffer_ != 0 && width_ == key.viewport.width && height_ == key.viewport.height;
    }
    // Binds the image for drawing, made (again) at the view's size, and cleared to the view's
    // colour when `clear`. False when it cannot be made.
    bool Bind(const Key& key, bool clear);
    // The image now holds the mesh as it is.
    void Drawn() { valid_ = true; }
    // Copies the image's colour within `area` of the key's viewport into the key's framebuffer
    // and binds that framebuffer, leaving the state as GlImageCopy::Draw does.
    // False when GL refused (the image is then never offered for that framebuffer again).
    bool CopyOut(const Key& key, const PixelRect& area);
    // The image no longer holds what the view shows.
    void Forget() { valid_ = false; }
    // The image's depth, for the draws after it to test against.
    GLuint depthTexture() const { return depth_; }

  private:
    bool Refused(GLuint framebuffer) const;
    // Widens covered_ by vertices [begin, end) of `mesh` as the key's camera sees them.
    void Cover(const Key& key, const Mesh& mesh, size_t begin, size_t end);
    void Release();

    Key last_;
    bool seenView_ = false;
    int viewHeld_ = 0;  // frames the view has held since it last moved
    bool valid_ = false;
    size_t facesWorthKeeping_ = kFacesWorthKeeping;
    bool nearly_ = false;
    MeshGrowth growth_;
    const Mesh* growthMesh_ = nullptr;
    uint64_t growthSent_ = 0;
    uint64_t seen_ = 0;  // the mesh cache's count of sendings last looked at
    std::vector<Mesh::Run> runs_;
    std::vector<MeshGrowth::Faces> additions_;
    PixelRect covered_;

    GlImageCopy copy_;
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::vector<GLuint> checked_;  // framebuffers a copy into went through
    std::vector<GLuint> refused_;  // framebuffers a copy into was refused
};

}  // namespace facet::engine
