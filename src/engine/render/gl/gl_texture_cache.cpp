/*
 * Keeps GL textures for CPU textures and framebuffers for render textures, both keyed by address.
 * A lookup tries the render targets' colours first, then the uploaded copies, which are sent again
 * when the texture's version differs; null or empty textures get a shared white texel. Uploaded
 * copies go when idle, while targets stay until they are released or the cache is destroyed.
 */
#include "engine/render/gl/gl_texture_cache.h"

#include "engine/core/log.h"
#include "engine/render/gl/gl_helpers.h"

namespace facet::engine {
namespace {

void Upload(const Texture& t, GLuint id) {
    glBindTexture(GL_TEXTURE_2D, id);
    // Rows of four-byte pixels always end on a multiple of four (3 pixels are 12 bytes), so GL
    // expects no padding between them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t.pixels().data());
    const bool linear = t.filter() == Texture::Filter::Linear;
    // A mipmap filter is set only when the smaller levels exist: with level 0 alone it would leave
    // the texture incomplete, and GL's default minifying filter is such a one.
    GLint minFilter = linear ? GL_LINEAR : GL_NEAREST;
    if (t.mipmaps()) {
        glGenerateMipmap(GL_TEXTURE_2D);
        minFilter = linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

GlTextureCache::GlTextureCache() {
    glGenTextures(1, &white_);
    Upload(Texture(1, 1, Color32{255, 255, 255, 255}), white_);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [t, e] : textures_)
        glDeleteTextures(1, &e.id);
    for (auto& [rt, target] : targets_) {
        glDeleteFramebuffers(1, &target.framebuffer);
        glDeleteTextures(1, &target.color);
        if (target.depth)
            glDeleteRenderbuffers(1, &target.depth);
    }
    glDeleteTextures(1, &white_);
}

GLuint GlTextureCache::Get(const Texture* texture, uint64_t frame, RenderStats& stats) {
    if (texture == nullptr)
        return white_;
    // A render texture's picture is drawn on the GPU, so its colour attachment is returned before
    // the CPU pixels are looked at.
    if (const auto rt = targetColors_.find(texture); rt != targetColors_.end())
        return rt->second;
    if (texture->width() <= 0 || texture->height() <= 0 || !texture->hasPixels())
        return white_;
    Entry& e = textures_[texture];
    e.lastUsedFrame = frame;
    // A new entry has id 0 and is always uploaded; a changed texture is sent into the id it
    // already has.
    if (e.id == 0 || e.version != texture->version()) {
        if (e.id == 0)
            glGenTextures(1, &e.id);
        Upload(*texture, e.id);
        e.version = texture->version();
        stats.CountTextureUpload();
    }
    // The GL copy is current: a CPU copy that can be decoded again is not needed until the
    // pixels are read (a texel scan, a re-upload after eviction). Done on every use, so pixels
    // read back for a scan go again at the next draw.
    texture->ReleasePixels();
    return e.id;
}

// Made on first use, with the size read only then. Making one leaves its framebuffer bound, but
// finding one binds nothing, so a caller must not count on the binding.
const GlTextureCache::Target& GlTextureCache::GetTarget(const RenderTexture& rt) {
    Target& t = targets_[&rt];
    if (t.framebuffer != 0)
        return t;
    t.width = rt.width();
    t.height = rt.height();
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    if (rt.hasDepth()) {
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("render target {}x{}: framebuffer incomplete", t.width, t.height);
    // Storage given no data starts undefined, so it is cleared to transparent black. The scissor
    // box and the depth mask both limit glClear, hence they are opened first; these settings are
    // not put back.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | (rt.hasDepth() ? GL_DEPTH_BUFFER_BIT : 0u));
    targetColors_[rt.texture().get()] = t.color;
    return t;
}

// Must run while `rt` and its texture still exist, since both addresses are keys. An entry left
// behind would be found by a new render texture at the same address, with the old size. Does
// nothing when no target was made.
void GlTextureCache::ReleaseTarget(const RenderTexture& rt) {
    const auto it = targets_.find(&rt);
    if (it == targets_.end())
        return;
    glDeleteFramebuffers(1, &it->second.framebuffer);
    glDeleteTextures(1, &it->second.color);
    if (it->second.depth)
        glDeleteRenderbuffers(1, &it->second.depth);
    targets_.erase(it);
    targetColors_.erase(rt.texture().get());
}

// Passes over uploaded textures only; one evicted here gets a new id and upload at its next Get.
void GlTextureCache::Evict(uint64_t frame, uint64_t maxIdleFrames) {
    gl::EvictIdle(textures_, frame, maxIdleFrames, [](Entry& e) { glDeleteTextures(1, &e.id); });
}

}  // namespace facet::engine
