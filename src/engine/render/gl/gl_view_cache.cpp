#include "engine/render/gl/gl_view_cache.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/gl/gl_program.h"

namespace facet::engine {
bool GlViewCache::Key::operator==(const Key& o) const {
    return framebuffer == o.framebuffer && viewport.x == o.viewport.x &&
           viewport.y == o.viewport.y && viewport.width == o.viewport.width &&
           viewport.height == o.viewport.height && viewProjection == o.viewProjection &&
           objectToWorld == o.objectToWorld && clearColor == o.clearColor && mesh == o.mesh &&
           meshSent == o.meshSent && program == o.program && material == o.material &&
           materialVersion == o.materialVersion && textures == o.textures;
}

GlViewCache::~GlViewCache() {
    Release();
}

void GlViewCache::Release() {
    if (framebuffer_)
        glDeleteFramebuffers(1, &framebuffer_);
    if (color_)
        glDeleteRenderbuffers(1, &color_);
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
    seen_ = sendCount;

    const bool still = key == last_;
    last_ = key;
    if (!still || changedInPlace || !growth_.ready() ||
        growth_.drawingFaces() < facesWorthKeeping_ || Refused(key.framebuffer)) {
        valid_ = false;
        return Plan::Plain;
    }
    if (!valid_)
        return Plan::Remake;
    additions_.clear();
    for (const Mesh::Run& run : runs_) {
        const MeshGrowth::Faces faces = growth_.FacesOf(run);
        if (faces.count > 0)
            additions_.push_back(faces);
    }
    return Plan::Add;
}

bool GlViewCache::Bind(const Key& key, bool clear) {
    const int w = key.viewport.width;
    const int h = key.viewport.height;
    if (framebuffer_ == 0 || w != width_ || h != height_) {
        Release();
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &color_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glGenTextures(1, &depth_);
        glActiveTexture(GL_TEXTURE0 + GlProgram::kKeptDepthUnit);
        glBindTexture(GL_TEXTURE_2D, depth_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, w, h, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glActiveTexture(GL_TEXTURE0);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
        width_ = w;
        height_ = h;
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Info("kept picture image {}x{}: framebuffer incomplete, drawn directly", w, h);
            refused_.push_back(key.framebuffer);
            Release();
            glBindFramebuffer(GL_FRAMEBUFFER, key.framebuffer);
            return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, w, h);
    if (clear) {
        glDisable(GL_SCISSOR_TEST);
        glClearColor(key.clearColor.r, key.clearColor.g, key.clearColor.b, key.clearColor.a);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    return true;
}

bool GlViewCache::CopyOut(const Key& key) {
    const bool check =
        std::find(checked_.begin(), checked_.end(), key.framebuffer) == checked_.end();
    if (check)
        while (glGetError() != GL_NO_ERROR) {
        }
    const PixelRect& v = key.viewport;
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, key.framebuffer);
    glBlitFramebuffer(0, 0, width_, height_, v.x, v.y, v.x + v.width, v.y + v.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, key.framebuffer);
    if (!check)
        return true;
    if (glGetError() != GL_NO_ERROR) {
        Log::Info("the kept picture image cannot be copied to this view; drawn directly");
        refused_.push_back(key.framebuffer);
        Release();
        return false;
    }
    checked_.push_back(key.framebuffer);
    return true;
}

}  // namespace facet::engine
