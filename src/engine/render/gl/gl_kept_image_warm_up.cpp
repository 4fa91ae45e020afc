/*
 * Steps the warm-up through its stages, one Advance per finished step, and draws an empty triangle
 * from a vertex array built on first use.
 */
#include "engine/render/gl/gl_kept_image_warm_up.h"

#include "engine/render/gl/gl_vertex.h"

namespace facet::engine {

GlKeptImageWarmUp::~GlKeptImageWarmUp() {
    if (vao_)
        glDeleteVertexArrays(1, &vao_);
    if (vbo_)
        glDeleteBuffers(1, &vbo_);
}

void GlKeptImageWarmUp::Advance() {
    switch (stage_) {
        case Stage::MakeImage:
            stage_ = Stage::DrawIntoImage;
            break;
        case Stage::DrawIntoImage:
            stage_ = Stage::CopyOut;
            break;
        // KeptDepth is the last stage: advancing again stays there until Restart.
        case Stage::CopyOut:
        case Stage::KeptDepth:
            stage_ = Stage::KeptDepth;
            break;
    }
}

void GlKeptImageWarmUp::DrawNothing() {
    if (vao_ == 0) {
        const GlVertex point[3] = {};
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        // Both binds precede the layout call, since attribute pointers capture the bound buffer.
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, sizeof(point), point, GL_STATIC_DRAW);
        SetGlVertexLayout();
    }
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Otherwise a later index buffer bind would be recorded in this vertex array.
    glBindVertexArray(0);
}

}  // namespace facet::engine
