#pragma once
// An animator's set-up as data: layers of named states with their clips, read from JSON text
//   {"layers": [{"default": "idle",
//                "states": [{"name": "idle", "clip": null},
//                           {"name": "popup_show", "speed": 1, "clip": {...clip...}},
//                           {"name": "pattern", "clip": {...}, "bool": "Icon-Pattern_1",
//                            "clipWhenTrue": {...}}]}]}
// where each clip is written as ParseAnimationClip reads it. Apply() gives an animator those
// layers and states and puts every layer in its default state.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator.h"

namespace facet::engine {

struct AnimatorController {
    struct Layer {
        std::string defaultState;  // empty: the first state
        std::vector<AnimatorState> states;
    };
    std::vector<Layer> layers;

    void Apply(Animator& animator) const;
};

// On a fault returns nothing and sets `error` to a message naming `source` and the fault.
std::optional<AnimatorController> ParseAnimatorController(std::string_view json,
                                                          std::string_view source,
                                                          std::string& error);

// Reads a controller from a resource path (see engine/resources); faults are logged.
std::optional<AnimatorController> LoadAnimatorController(std::string_view resourcePath);

}  // namespace facet::engine
