/*
 * Reads an animator's layers and states from JSON and installs them on an animator. Loading
 * fetches the text, parsing checks it layer by layer and state by state, and Apply copies the
 * result into the animator. The states hold their clips through shared pointers, so one controller
 * can set up several animators without duplicating keyframes. The first fault ends a parse with a
 * message that names its place, and no partial controller is returned.
 */
#include "engine/anim/animator_controller.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>

#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace facet::engine {

// States are added to what the animator already has, nothing is cleared. Applying the same
// controller twice therefore stores each state twice, and lookups by name find the earlier one.
void AnimatorController::Apply(Animator& animator) const {
    for (size_t i = 0; i < layers.size(); ++i) {
        // Existing layers are filled before new ones are made. A fresh animator already has layer
        // 0, so a controller with two layers adds just one.
        const int index =
            static_cast<int>(i) < animator.layerCount() ? static_cast<int>(i) : animator.AddLayer();
        for (const AnimatorState& s : layers[i].states)
            animator.AddState(s, index);
        if (!layers[i].defaultState.empty())
            animator.SetDefaultState(layers[i].defaultState, index);
    }
    // Needed because SetDefaultState leaves the playing state alone: without this, a layer would
    // stay in its first added state even when another is named as the default.
    animator.ResetToDefaultStates();
}

namespace {

using nlohmann::json;

// The result has two levels. An empty optional is a fault with the message set, while an optional
// holding a null pointer is a valid state that has no clip.
std::optional<std::shared_ptr<const AnimationClip>> ReadClip(const json& j,
                                                             const std::string& where,
                                                             std::string& error) {
    if (j.is_null())
        return std::shared_ptr<const AnimationClip>{};
    // The clip parser takes text, so the nested object is written out again and parsed a second
    // time. Its messages then carry the layer and state as their source.
    auto clip = ParseAnimationClip(j.dump(), where, error);
    if (!clip)
        return std::nullopt;
    return std::make_shared<const AnimationClip>(std::move(*clip));
}

}  // namespace

std::optional<AnimatorController> ParseAnimatorController(std::string_view text,
                                                          std::string_view source,
                                                          std::string& error) {
    const json j = json::parse(text.begin(), text.end(), nullptr, false);
    // An empty "layers" list passes and gives a controller whose Apply only resets the animator.
    if (j.is_discarded() || !j.is_object() || !j.contains("layers") || !j["layers"].is_array()) {
        error = fmt::format("{}: not a JSON object with a \"layers\" list", source);
        return std::nullopt;
    }
    AnimatorController controller;
    for (size_t li = 0; li < j["layers"].size(); ++li) {
        const json& lj = j["layers"][li];
        const std::string where = fmt::format("{}: layer {}", source, li);
        if (!lj.is_object() || !lj.contains("states") || !lj["states"].is_array()) {
            error = where + " has no \"states\" list";
            return std::nullopt;
        }
        AnimatorController::Layer layer;
        if (lj.contains("default")) {
            if (!lj["default"].is_string()) {
                error = where + ": \"default\" must be a state name";
                return std::nullopt;
            }
            layer.defaultState = lj["default"].get<std::string>();
        }
        for (size_t si = 0; si < lj["states"].size(); ++si) {
            const json& sj = lj["states"][si];
            const std::string swhere = fmt::format("{}, state {}", where, si);
            if (!sj.is_object() || !sj.contains("name") || !sj["name"].is_string()) {
                error = swhere + " has no \"name\"";
                return std::nullopt;
            }
            AnimatorState state;
            state.name = sj["name"].get<std::string>();
            if (sj.contains("speed")) {
                if (!sj["speed"].is_number()) {
                    error = swhere + ": \"speed\" must be a number";
                    return std::nullopt;
                }
                state.speed = sj["speed"].get<float>();
            }
            // A missing "clip" is treated like an explicit null, so both give a state without
            // motion.
            auto clip = ReadClip(sj.value("clip", json()), swhere, error);
            if (!clip)
                return std::nullopt;
            state.clip = *clip;
            // The second clip is read only together with "bool"; a "clipWhenTrue" standing alone
            // is ignored and not even checked for faults.
            if (sj.contains("bool")) {
                if (!sj["bool"].is_string()) {
                    error = swhere + ": \"bool\" must be a parameter name";
                    return std::nullopt;
                }
                state.boolParameter = sj["bool"].get<std::string>();
                auto whenTrue = ReadClip(sj.value("clipWhenTrue", json()), swhere, error);
                if (!whenTrue)
                    return std::nullopt;
                state.clipWhenTrue = *whenTrue;
            }
            layer.states.push_back(std::move(state));
        }
        // Checked here because Apply disregards the result of SetDefaultState, so an unknown name
        // would otherwise go unnoticed and leave the first state as the default. An omitted or
        // empty name skips the check and means the first state.
        if (!layer.defaultState.empty() &&
            std::none_of(layer.states.begin(), layer.states.end(),
                         [&](const AnimatorState& s) { return s.name == layer.defaultState; })) {
            error = fmt::format("{}: the default state \"{}\" is not among its states", where,
                                layer.defaultState);
            return std::nullopt;
        }
        controller.layers.push_back(std::move(layer));
    }
    return controller;
}

// A missing resource and a faulty one both end in a log entry and an empty result, so the caller
// has only to test the optional. The path doubles as the source name in parse messages.
std::optional<AnimatorController> LoadAnimatorController(std::string_view resourcePath) {
    const auto text = Resources::LoadText(resourcePath);
    if (!text) {
        Log::Error("Animator set-up \"{}\" was not found among the resources", resourcePath);
        return std::nullopt;
    }
    std::string error;
    auto controller = ParseAnimatorController(*text, resourcePath, error);
    if (!controller)
        Log::Error("Animator set-up is faulty: {}", error);
    return controller;
}

}  // namespace facet::engine
