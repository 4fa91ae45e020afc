#pragma once
// The runs of small meshes gathered in one material, one per program. A pen's strokes light per
// vertex and its tip per pixel, so their programs differ; drawn in the order they come (which is
// arbitrary within a material anyway), strokes and tips of forty pens broke into eighty short
// runs a frame, and each draw costs the software rasteriser its set-up again. Meshes of an
// opaque material that tests and writes depth look the same whatever order they are drawn in,
// so there each program's meshes are gathered into a run of their own and the runs are drawn
// one after another when the material ends; any other material keeps its order, one run at a
// time.

#include <array>
#include <memory>

#include "engine/render/gl/gl_small_mesh_batch.h"

namespace facet::engine {

class GlProgram;

class GlSmallMeshRuns {
  public:
    // Programs gathered at once; a mesh of yet another program has the runs drawn first.
    static constexpr size_t kPrograms = 4;

    struct Run {
        GlProgram* program = nullptr;
        std::unique_ptr<GlSmallMeshBatch> batch;
    };

    bool empty() const;
    // The run for `program`, started when needed; null when every slot holds a run of another
    // program, or when `keepOrder` and a run of another program holds meshes.
    GlSmallMeshBatch* For(GlProgram* program, bool keepOrder);
    // The runs holding meshes, in the order their programs first came since the last Clear.
    template <typename DrawRun>
    void ForEach(DrawRun&& draw) {
        for (Run& run : runs_)
            if (run.program && run.batch && !run.batch->empty())
                draw(*run.program, *run.batch);
    }
    // Drops every run without drawing it; the batches' buffers are kept for the next.
    void Clear();

  private:
    std::array<Run, kPrograms> runs_;
};

}  // namespace facet::engine
