#pragma once
// Where the main camera heads while a picture is being drawn. The bare rule frames the drawn
// triangles tightly (the camera's size is the drawn box's largest side) and follows their centre;
// the scene adds a floor under the framed size, a margin round it and a lift that moves the
// picture into the free band between the top bar and the upgrades strip. With a floor the camera
// also stays over the picture: it follows the drawn triangles only as far as its view still lies
// inside the picture, so the first few triangles of a small picture do not swing the view about.

#include "engine/core/vec3.h"

namespace facet {

struct DrawingFraming {
    // Smallest framed size as a share of the picture's width (0: no floor, and the camera
    // follows the drawn triangles wherever they are).
    float minimumSize = 0.0f;
    // The framed size is the drawn size times this (1: edge to edge).
    float margin = 1.0f;
    // How far the camera rises, as a share of its size, while the picture is being drawn; the
    // picture shows that much lower.
    float lift = 0.0f;
    // The same once the picture is finished (the sell screen shows it): the camera glides there.
    float finishedLift = 0.0f;
};

struct FramingInput {
    float visibleMaxWidth = 0.0f;  // the drawn box's largest side, corrected for tall screens
    engine::Vec3 visibleCentre;    // world centre of the drawn triangles
    engine::Vec3 pictureCentre;    // world centre of the whole picture
    float pictureWidth = 0.0f;
    float pictureHeight = 0.0f;
    float viewAspect = 0.5625f;  // width / height of the camera's view
    bool finished = false;       // every triangle drawn
};

struct FramingTarget {
    float size = 0.0f;      // orthographic size
    engine::Vec3 position;  // z is left at zero: the camera keeps its own
};

// With the default settings this is the bare rule: size = visibleMaxWidth, position = the
// drawn centre lowered by visibleMaxWidth × (height / 5) / width.
FramingTarget DrawingCameraTarget(const DrawingFraming& framing, const FramingInput& in);

}  // namespace facet
