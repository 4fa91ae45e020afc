/*
 * Keeps one mesh's drawn image between frames and works out how much of it must be drawn again.
 * Decide compares the new key and the mesh's faces with those it remembers and answers Plain,
 * Remake or Add; for the last two the image is bound with Bind, drawn into, marked with Drawn and
 * put into the view by CopyOut. valid_ links these steps: Drawn sets it, while motion, a change in
 * place or Release clears it. Once GL has refused a framebuffer, Decide answers Plain for it.
 */
#include "engine/render/gl/gl_view_cache.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/gl/gl_program.h"

namespace facet::engine {
// Matrices are compared exactly, so the least change in either counts as motion. The mesh's faces
// are not part of the key; Decide follows them through growth_.
bool GlViewCache::Key::operator==(const Key& o) const {
    return framebuffer == o.framebuffer && viewport == o.viewport &&
           viewProjection == o.viewProjection && objectToWorld == o.objectToWorld &&
           clearColor == o.clearColor && mesh == o.mesh && meshSent == o.meshSent &&
           program == o.program && material == o.material && materialVersion == o.materialVersion &&
           textures == o.textures;
}

GlViewCache::~GlViewCache() {
    Release();
}

// Zeroed names and sizes make madeFor fail, so the next Make starts afresh, and a second Release
// does nothing. checked_ and refused_ stay, since they concern the views' framebuffers and not the
// image.
void GlViewCache::Release() {
    if (framebuffer_)
        glDeleteFramebuffers(1, &framebuffer_);
    if (color_)
        glDeleteTextures(1, &color_);
    if (depth_)
        glDeleteTextures(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
    valid_ = false;
}

bool GlViewCache::Refused(GLuint framebuffer) const {
    return std::find(refused_.begin(), refused_.end(), framebuffer) != refused_.end();
}

GlViewCache::Plan GlViewCache::Decide(const Key& key, const Mesh& mesh, const GlMeshCache::Entry& e,
                                      uint64_t sendCount) {
    // Which faces appeared, and whether any changed in place, since the last look.
    bool changedInPlace = false;
    runs_.clear();
    // Another mesh, a whole resend or runs that cannot be told since seen_ leave nothing to build
    // on: growth is counted afresh and this call ends in Plain.
    if (growthMesh_ != key.mesh || growthSent_ != e.wholeSent ||
        !GlMeshCache::RunsSince(e, seen_, runs_)) {
        growth_.Reset(mesh);
        growthMesh_ = key.mesh;
        growthSent_ = e.wholeSent;
        runs_.clear();
        changedInPlace = true;
    } else if (!runs_.empty()) {
        changedInPlace = !growth_.Grow(mesh, runs_);
    }
    // Moved on in Plain frames too. Faces skipped that way are not lost, because valid_ is then
    // false and the next kept frame redraws the whole mesh.
    seen_ = sendCount;

    const bool still = key == last_;
    // Mesh and material are left out, so only a moved view restarts the wait. If it moves in frame
    // 10, viewHeld_ is 0 there, then 1, 2 and 3, and frame 13 is the first that may remake.
    const bool viewHeld = seenView_ && key.framebuffer == last_.framebuffer &&
                          key.viewport == last_.viewport &&
                          key.viewProjection == last_.viewProjection;
    // The first view seen has not moved from anywhere.
    viewHeld_ = !seenView_ ? kFramesHeldBeforeRemake : viewHeld ? viewHeld_ + 1 : 0;
    seenView_ = true;
    last_ = key;
    nearly_ = false;
    if (!still || changedInPlace || !growth_.ready() ||
        growth_.drawingFaces() < facesWorthKeeping_ || Refused(key.framebuffer)) {
        // With the default of 3000 faces, 1500 are enough here. Motion does not matter, as the
        // image can be prepared while the mesh is still drawn plainly.
        nearly_ = growth_.ready() && growth_.drawingFaces() >= facesWorthKeeping_ / 2 &&
                  !Refused(key.framebuffer);
        valid_ = false;
        return Plan::Plain;
    }
    if (!valid_) {
        if (viewHeld_ < kFramesHeldBeforeRemake)
            return Plan::Plain;
        // Emptied first, or the box would keep the reach of an earlier camera or mesh.
        covered_ = {};
        Cover(key, mesh, 0, mesh.vertices().size());
        return Plan::Remake;
    }
    additions_.clear();
    // When no run brings a drawing face, additions_ stays empty and the plan is still Add, with
    // only the copy left to do.
    for (const Mesh::Run& run : runs_) {
        const MeshGrowth::Faces faces = growth_.FacesOf(run);
        if (faces.count > 0)
            additions_.push_back(faces);
        Cover(key, mesh, run.begin, run.end);
    }
    return Plan::Add;
}

void GlViewCache::Cover(const Key& key, const Mesh& mesh, size_t begin, size_t end) {
    const PixelRect& v = key.viewport;
    if (covered_.width == v.width && covered_.height == v.height)
        return;  // all of it already
    Mat4 viewProjection;
    viewProjection.m = key.viewProjection;
    Mat4 objectToWorld;
    objectToWorld.m = key.objectToWorld;
    const Mat4 toClip = viewProjection * objectToWorld;
    // Every pixel a face lights has its centre inside the face, so inside the box of its
    // corners; a pixel more on each side stands for rounding.
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    // Starting from the old box means an Add only has to project the new vertices.
    bool any = covered_.width > 0;
    if (any) {
        x0 = static_cast<float>(covered_.x);
        y0 = static_cast<float>(covered_.y);
        x1 = static_cast<float>(covered_.x + covered_.width);
        y1 = static_cast<float>(covered_.y + covered_.height);
    }
    const std::vector<Vec3>& vertices = mesh.vertices();
    end = std::min(end, vertices.size());
    for (size_t i = begin; i < end; ++i) {
        const Vec3 p = vertices[i];
        const float w =
            toClip.at(3, 0) * p.x + toClip.at(3, 1) * p.y + toClip.at(3, 2) * p.z + toClip.at(3, 3);
        // Negated so that a NaN w lands here as well.
        if (!(w > 1e-6f)) {
            covered_ = v;  // behind the camera: its faces may reach anywhere
            return;
        }
        const float cx =
            toClip.at(0, 0) * p.x + toClip.at(0, 1) * p.y + toClip.at(0, 2) * p.z + toClip.at(0, 3);
        const float cy =
            toClip.at(1, 0) * p.x + toClip.at(1, 1) * p.y + toClip.at(1, 2) * p.z + toClip.at(1, 3);
        // Maps -1..1 onto the viewport: with v.x 100, v.width 200 and cx / w 0.5, px is 100 + 0.75
        // * 200 = 250.
        const float px =
            static_cast<float>(v.x) + (cx / w * 0.5f + 0.5f) * static_cast<float>(v.width);
        const float py =
            static_cast<float>(v.y) + (cy / w * 0.5f + 0.5f) * static_cast<float>(v.height);
        if (!std::isfinite(px) || !std::isfinite(py)) {
            covered_ = v;
            return;
        }
        x0 = any ? std::min(x0, px) : px;
        y0 = any ? std::min(y0, py) : py;
        x1 = any ? std::max(x1, px) : px;
        y1 = any ? std::max(y1, py) : py;
        any = true;
    }
    if (!any)
        return;
    // Clamped while still a float, because a vertex close to the camera plane can project beyond
    // what an int holds.
    const auto clampX = [&](float x) {
        return static_cast<int>(
            std::clamp(x, static_cast<float>(v.x), static_cast<float>(v.x + v.width)));
    };
    const auto clampY = [&](float y) {
        return static_cast<int>(
            std::clamp(y, static_cast<float>(v.y), static_cast<float>(v.y + v.height)));
    };
    const int left = clampX(std::floor(x0) - 1.0f);
    const int bottom = clampY(std::floor(y0) - 1.0f);
    const int right = clampX(std::ceil(x1) + 1.0f);
    const int top = clampY(std::ceil(y1) + 1.0f);
    covered_ = {left, bottom, std::max(0, right - left), std::max(0, top - bottom)};
}

namespace {

// A texture read texel for texel; `unit` is left active.
GLuint MakeTarget(GLenum unit, GLint format, GLenum pixelFormat, GLenum type, int w, int h) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glActiveTexture(unit);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, format, w, h, 0, pixelFormat, type, nullptr);
    // No mipmaps exist, so the default minifying filter would leave the texture incomplete; a
    // depth texture read without comparison needs nearest filtering in any case.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

}  // namespace

bool GlViewCache::Make(const Key& key) {
    if (madeFor(key))
        return true;
    const int w = key.viewport.width;
    const int h = key.viewport.height;
    Release();
    glGenFramebuffers(1, &framebuffer_);
    color_ = MakeTarget(GL_TEXTURE0, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, w, h);
    glBindTexture(GL_TEXTURE_2D, 0);
    depth_ = MakeTarget(GL_TEXTURE0 + GlProgram::kKeptDepthUnit, GL_DEPTH_COMPONENT24,
                        GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, w, h);
    glActiveTexture(GL_TEXTURE0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    width_ = w;
    height_ = h;
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // The view's framebuffer is bound again before Release can delete the image's, since deleting
    // a bound framebuffer drops the binding to 0.
    glBindFramebuffer(GL_FRAMEBUFFER, key.framebuffer);
    if (!complete) {
        Log::Info("kept picture image {}x{}: framebuffer incomplete, drawn directly", w, h);
        refused_.push_back(key.framebuffer);
        Release();
    }
    return complete;
}

bool GlViewCache::Bind(const Key& key, bool clear) {
    const int w = key.viewport.width;
    const int h = key.viewport.height;
    if (!Make(key))
        return false;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, w, h);
    if (clear) {
        // glClear obeys the scissor box and the write masks, so leftovers from earlier draws would
        // leave old pixels in the image.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(key.clearColor.r, key.clearColor.g, key.clearColor.b, key.clearColor.a);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    return true;
}

bool GlViewCache::CopyOut(const Key& key, const PixelRect& area) {
    const bool check =
        std::find(checked_.begin(), checked_.end(), key.framebuffer) == checked_.end();
    // Older errors are drained so that the check below sees only this copy's; this is done until a
    // first copy into the framebuffer has succeeded.
    if (check)
        while (glGetError() != GL_NO_ERROR) {
        }
    const PixelRect& v = key.viewport;
    glBindFramebuffer(GL_FRAMEBUFFER, key.framebuffer);
    glViewport(v.x, v.y, v.width, v.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.x, area.y, area.width, area.height);
    const bool drawn = copy_.Draw(color_);
    glDisable(GL_SCISSOR_TEST);
    // The image is not left on a unit while it is drawn into.
    glBindTexture(GL_TEXTURE_2D, 0);
    if (!check)
        return drawn;
    if (!drawn || glGetError() != GL_NO_ERROR) {
        Log::Info("the kept picture image cannot be copied to this view; drawn directly");
        refused_.push_back(key.framebuffer);
        Release();
        return false;
    }
    checked_.push_back(key.framebuffer);
    return true;
}

}  // namespace facet::engine
