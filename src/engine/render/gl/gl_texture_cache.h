#pragma once
// GPU copies of textures (refreshed when a texture's version moved on, freed when unused for a
// while) and the framebuffers of render targets. A render target's texture() resolves to the
// target's colour buffer, so materials and the interface can show it directly.

#include <GLES3/gl3.h>

#include <cstdint>
#include <unordered_map>

#include "engine/render/render_stats.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"

namespace facet::engine {

class GlTextureCache {
  public:
    struct Target {
        GLuint framebuffer = 0;
        GLuint color = 0;
        GLuint depth = 0;
        int width = 0;
        int height = 0;
    };

    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The GL texture to sample for `texture` (null, empty or a stand-in: plain white).
    GLuint Get(const Texture* texture, uint64_t frame, RenderStats& stats);
    GLuint white() const { return white_; }

    // The framebuffer of `target`, made on first use and cleared to transparent black.
    const Target& GetTarget(const RenderTexture& target);
    void ReleaseTarget(const RenderTexture& target);

    void Evict(uint64_t frame, uint64_t maxIdleFrames);

  private:
    struct Entry {
        GLuint id = 0;
        uint64_t version = 0;
        uint64_t lastUsedFrame = 0;
    };
    std::unordered_map<const Texture*, Entry> textures_;
    std::unordered_map<const RenderTexture*, Target> targets_;
    std::unordered_map<const Texture*, GLuint> targetColors_;  // render target texture() -> colour
    GLuint white_ = 0;
};

}  // namespace facet::engine
