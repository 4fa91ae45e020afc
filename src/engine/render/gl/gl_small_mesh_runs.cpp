/*
 * Hands out one batch per program from a fixed set of slots; a slot counts as free while its batch
 * is empty or not yet made.
 */
#include "engine/render/gl/gl_small_mesh_runs.h"

namespace facet::engine {

bool GlSmallMeshRuns::empty() const {
    for (const Run& run : runs_)
        if (run.batch && !run.batch->empty())
            return false;
    return true;
}

GlSmallMeshBatch* GlSmallMeshRuns::For(GlProgram* program, bool keepOrder) {
    Run* unused = nullptr;
    for (Run& run : runs_) {
        if (run.batch && !run.batch->empty()) {
            if (run.program == program)
                return run.batch.get();
            if (keepOrder)
                return nullptr;
        } else if (!unused) {
            // Only remembered for now: a later slot may already be gathering for this program, or
            // hold meshes that keepOrder must not overtake.
            unused = &run;
        }
    }
    if (!unused)
        return nullptr;
    unused->program = program;
    if (!unused->batch)
        unused->batch = std::make_unique<GlSmallMeshBatch>();
    return unused->batch.get();
}

void GlSmallMeshRuns::Clear() {
    for (Run& run : runs_) {
        if (run.batch)
            run.batch->Clear();
        run.program = nullptr;
    }
}

}  // namespace facet::engine
