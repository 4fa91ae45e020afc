#pragma once
// Small GL steps that the backend and its caches share.

#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace facet::engine::gl {

// Feeds attribute `index` from the bound vertex buffer: `components` values of `type` at
// `offset` bytes into each vertex of `stride` bytes.
inline void VertexAttribute(GLuint index, GLint components, GLenum type, bool normalised,
                            GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(index);
    // GL takes a byte offset into the buffer in place of a pointer.
    glVertexAttribPointer(index, components, type, normalised ? GL_TRUE : GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
}

// The info log of a shader or a program, read with its pair of queries (glGetShaderiv and
// glGetShaderInfoLog, or the program ones).
template <typename GetParameter, typename GetLog>
std::string InfoLog(GLuint object, GetParameter getParameter, GetLog getLog) {
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    getLog(object, length, nullptr, log.data());
    return log.c_str();  // up to the terminating zero GL wrote
}

// Frees (by `free`) and drops the entries of `cache` that nobody used for more than
// `maxIdleFrames`. Each entry has a `lastUsedFrame`.
template <typename Key, typename Entry, typename Free>
void EvictIdle(std::unordered_map<Key, Entry>& cache, uint64_t frame, uint64_t maxIdleFrames,
               Free free) {
    for (auto it = cache.begin(); it != cache.end();) {
        if (frame - it->second.lastUsedFrame > maxIdleFrames) {
            free(it->second);
            it = cache.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace facet::engine::gl
