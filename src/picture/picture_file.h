#pragma once
// A stored picture: coloured triangles on a background, with a nominal size. Read from the
// packaged binary resource or from the authoring text file, written back as a binary, and
// rescaled so that the pens finish it in a given time.
//
// Binary layout (little-endian, no magic, no version; 16 + 39 x N bytes):
//   header  int32 N, int32 width, int32 height, uint8 background r, g, b, a
//   N x     uint8 r, g, b, a, int32 layer, int32 figure, float32 ax, ay, bx, by, cx, cy,
//           uint8 offsetA, offsetB, offsetC
// Text layout, fields separated by single spaces:
//   width height background
//   colour layer figure ax ay bx by cx cy      (one line per triangle)
//
// Every reader and the writer throw PictureFileError naming the file and the fault.

#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string_view>
#include <vector>

#include "picture/picture_file_error.h"
#include "picture/picture_file_triangle.h"
#include "picture/picture_vec2.h"

namespace facet {

struct PictureFile {
    static constexpr size_t kHeaderSize = 16;
    static constexpr size_t kTriangleRecordSize = 39;

    float Width = 0.0f;
    float Height = 0.0f;
    float bgColorR = 0.0f;
    float bgColorG = 0.0f;
    float bgColorB = 0.0f;
    float bgColorA = 0.0f;
    std::vector<PictureFileTriangle> triangles;  // file order is drawing order

    // The packaged picture "pics/{name}".
    static PictureFile ParseBinaryResource(std::string_view name);
    // A binary picture at a path of the player's or the author's choosing.
    static PictureFile ParseBinaryFile(const std::filesystem::path& filePath);
    // `source` names the bytes in error messages. Bytes after the last record are ignored.
    static PictureFile ParseBinary(std::span<const uint8_t> bytes, std::string_view source);

    // The authoring text file. Layers are renumbered by rank; with `enableXYOffsets` the flags
    // of triangles lying on a lower neighbour that shares an edge are derived, otherwise all
    // flags stay false.
    static PictureFile ParsePictureFile(const std::filesystem::path& filePath,
                                        bool enableXYOffsets);
    static PictureFile ParsePictureText(std::string_view text, std::string_view source,
                                        bool enableXYOffsets);

    // Layer number -> rank among the distinct layer numbers of the triangle lines.
    static std::map<int32_t, int32_t> getLayerSubstitutionMap(
        const std::filesystem::path& filePath);
    static std::map<int32_t, int32_t> getLayerSubstitutionMapFromText(std::string_view text,
                                                                      std::string_view source);

    // Whether the edge cur lies along the edge prev, within one picture unit.
    static bool checkSideWithSide(facet::Vec2 curV1, facet::Vec2 curV2, facet::Vec2 prevV1,
                                  facet::Vec2 prevV2);

    // Creates or truncates the file. A failure removes the partial file and throws.
    void WriteToBinary(const std::filesystem::path& filePath) const;
    std::vector<uint8_t> ToBinary() const;

    // Seconds `pens` pens of this stroke width and speed need for the whole picture.
    float EstimateDrawTime(float pens, float penWidth, float penSpeed) const;
    void Scale(float scale);
    // Rescales until the estimate lies within 5 seconds of `fitToTime`, at most five times;
    // returns the last estimate. A picture with nothing to draw is left as it is.
    float ScaleToFitTime(float fitToTime, float pens, float penWidth, float penSpeed);

    bool operator==(const PictureFile&) const = default;
};

}  // namespace facet
