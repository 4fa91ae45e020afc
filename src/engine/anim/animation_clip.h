#pragma once
// Keyframed motion of node properties: what an animator state plays.
//
// A track names its target by a node path from the animator's node ("" is that node itself,
// "Content" a child, "A/B" deeper) and one property:
//   LocalPosition, LocalScale, LocalEuler   three values, linear between keys
//   Active                                  one value, a step: the node is active while >= 0.5
//   Custom                                  1..4 values handed to the target's components
//                                           through Component::SetAnimatedProperty(name, ...);
//                                           the interface answers to "color" (r, g, b, a) and
//                                           "alpha" (a), for example.
// Before the first key a track holds the first key's value, after the last key the last one.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/vec3.h"

namespace facet::engine {

enum class AnimProperty { LocalPosition, LocalScale, LocalEuler, Active, Custom };

struct Keyframe {
    float time = 0.0f;
    std::array<float, 4> value{};
};

struct AnimationTrack {
    std::string path;
    AnimProperty property = AnimProperty::LocalScale;
    std::string customName;  // Custom only
    int valueCount = 3;
    std::vector<Keyframe> keys;  // by ascending time

    std::array<float, 4> Sample(float time) const;

    static AnimationTrack Vector(std::string path, AnimProperty property,
                                 std::vector<std::pair<float, Vec3>> keys);
    static AnimationTrack Activity(std::string path, std::vector<std::pair<float, bool>> keys);
    static AnimationTrack Colour(std::string path, std::vector<std::pair<float, Color>> keys);
    static AnimationTrack Custom(std::string path, std::string name, int valueCount,
                                 std::vector<Keyframe> keys);
};

struct AnimationClip {
    std::string name;
    float length = 0.0f;  // seconds; a clip of length 0 shows its end pose at once
    bool loop = false;
    std::vector<AnimationTrack> tracks;
};

// Reads a clip from JSON text:
//   {"name": "popup_show", "length": 0.25, "loop": false,
//    "tracks": [{"path": "Content", "property": "localScale",
//                "keys": [[0, 0, 0, 0], [0.25, 1, 1, 1]]}]}
// "property" is one of "localPosition", "localScale", "localEuler", "active" or any other name
// (a custom property; its value count is taken from the keys). Each key is the time followed
// by the values. On a fault returns nothing and sets `error` to a message naming `source`.
std::optional<AnimationClip> ParseAnimationClip(std::string_view json, std::string_view source,
                                                std::string& error);

}  // namespace facet::engine
