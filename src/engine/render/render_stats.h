#pragma once
// What a renderer did, counted per frame and in total: how tests see that draws were grouped by
// material and that unchanged meshes and textures were not sent again, and what the benchmark
// prints.

#include <cstdint>

namespace facet::engine {

struct RenderCounts {
    uint64_t drawCalls = 0;         // meshes drawn
    uint64_t materialBinds = 0;     // material switches
    uint64_t meshUploads = 0;       // meshes (re)sent to the GPU
    uint64_t vertexRunUploads = 0;  // runs of a merged mesh's vertices sent in place
    uint64_t textureUploads = 0;    // textures (re)sent to the GPU
    uint64_t uiDrawCalls = 0;       // interface commands drawn
    uint64_t imageRemakes = 0;      // kept images of a still mesh drawn whole
    uint64_t imageReuses = 0;       // kept images copied, with only the new faces drawn
};

struct RenderStats {
    RenderCounts frame;  // since the last BeginFrame
    RenderCounts total;

    void BeginFrame() { frame = {}; }
    void CountDraw() { ++frame.drawCalls, ++total.drawCalls; }
    void CountMaterialBind() { ++frame.materialBinds, ++total.materialBinds; }
    void CountMeshUpload() { ++frame.meshUploads, ++total.meshUploads; }
    void CountVertexRunUpload() { ++frame.vertexRunUploads, ++total.vertexRunUploads; }
    void CountTextureUpload() { ++frame.textureUploads, ++total.textureUploads; }
    void CountUiDraw() { ++frame.uiDrawCalls, ++total.uiDrawCalls; }
    void CountImageRemake() { ++frame.imageRemakes, ++total.imageRemakes; }
    void CountImageReuse() { ++frame.imageReuses, ++total.imageReuses; }
};

}  // namespace facet::engine
