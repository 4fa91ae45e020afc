#pragma once
// Which vertices of a merged mesh draw something, so that a renderer keeping an image of the
// mesh can tell a run of rewritten vertices that only adds to it (a triangle of the picture
// that appears: its vertices were collapsed to a point before) from one that changes what the
// image shows (a triangle that moves, fades or hides). A vertex draws something when a face
// with distinct corners uses it. Telling which faces use a run needs the faces in vertex order
// (each face's lowest vertex no lower than the one before's), as a merged mesh lays them out;
// a mesh laid out otherwise is refused.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/mesh.h"

namespace facet::engine {

class MeshGrowth {
  public:
    // A run of whole faces: `count` indices from index `first`.
    struct Faces {
        size_t first = 0;
        size_t count = 0;
    };

    // Starts over from the mesh as it is now; false (and nothing known) when its faces are not
    // in vertex order or an index is out of range.
    bool Reset(const Mesh& mesh);
    bool ready() const { return ready_; }
    // Faces that draw something now (with distinct corners).
    size_t drawingFaces() const { return drawingFaces_; }

    // Takes the runs of `mesh` rewritten since the last call (its data now holds their new
    // values). True when none of their vertices drew anything before, so drawing the faces
    // that use them onto the old image gives the new one.
    bool Grow(const Mesh& mesh, std::span<const Mesh::Run> runs);

    // The faces that use vertices of `run` (with, at most, neighbours between them that do
    // not, which draw the same pixels again).
    Faces FacesOf(Mesh::Run run) const;

  private:
    void Mark(const Mesh& mesh, Faces faces);

    bool ready_ = false;
    size_t drawingFaces_ = 0;
    std::vector<uint8_t> faceDraws_;      // per face
    std::vector<uint32_t> lowest_;        // per face: its lowest vertex
    std::vector<uint32_t> highestSoFar_;  // per face: the highest vertex of it and all before
    std::vector<uint8_t> draws_;          // per vertex
};

}  // namespace facet::engine
