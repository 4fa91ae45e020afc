/*
 * Turns clip descriptions into keyframe tracks and samples those tracks at a given time. Tracks
 * come either from the factory functions, which store the keys as handed over, or from JSON text,
 * where each key is checked before it is stored. Sampling relies on keys being in ascending time
 * order; the JSON reader enforces that, while the factories leave it to their caller. A parse
 * stops at the first fault, writes one message and returns no clip.
 */
#include "engine/anim/animation_clip.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace facet::engine {

// A track without keys yields four zeros. The two early returns hold the end values outside the
// key range and also guarantee that the search below lands strictly inside the list.
std::array<float, 4> AnimationTrack::Sample(float time) const {
    if (keys.empty())
        return {};
    if (time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    // Finds the first key later than the time, so the one before it is at or before the time. With
    // keys at 0, 1, 1 and 2, time 1 picks the second key at 1 as the start, which lets two keys at
    // the same time form a sudden jump.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (property == AnimProperty::Active)
        return a.value;  // a switch, not a blend
    const float span = b.time - a.time;
    // The fraction of the way from a to b: between keys at 0.5 and 1.0, time 0.75 gives 0.25 / 0.5
    // = 0.5, halfway between their values.
    const float f = span > 0.0f ? (time - a.time) / span : 1.0f;
    std::array<float, 4> out{};
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = a.value[i] + (b.value[i] - a.value[i]) * f;
    return out;
}

// The keys must already be in ascending time order, since Sample searches them by bisection. The
// fourth slot of each value is unused and stays 0.
AnimationTrack AnimationTrack::Vector(std::string path, AnimProperty property,
                                      std::vector<std::pair<float, Vec3>> keys) {
    AnimationTrack t;
    t.path = std::move(path);
    t.property = property;
    t.valueCount = 3;
    for (const auto& [time, v] : keys)
        t.keys.push_back({time, {v.x, v.y, v.z, 0.0f}});
    return t;
}

AnimationTrack AnimationTrack::Activity(std::string path,
                                        std::vector<std::pair<float, bool>> keys) {
    AnimationTrack t;
    t.path = std::move(path);
    t.property = AnimProperty::Active;
    t.valueCount = 1;
    for (const auto& [time, on] : keys)
        t.keys.push_back({time, {on ? 1.0f : 0.0f, 0, 0, 0}});
    return t;
}

// Stored as a custom property named "color", so at playback it reaches a registered setter or the
// target's components and not a node property.
AnimationTrack AnimationTrack::Colour(std::string path, std::vector<std::pair<float, Color>> keys) {
    AnimationTrack t;
    t.path = std::move(path);
    t.property = AnimProperty::Custom;
    t.customName = "color";
    t.valueCount = 4;
    for (const auto& [time, c] : keys)
        t.keys.push_back({time, {c.r, c.g, c.b, c.a}});
    return t;
}

AnimationTrack AnimationTrack::Custom(std::string path, std::string name, int valueCount,
                                      std::vector<Keyframe> keys) {
    AnimationTrack t;
    t.path = std::move(path);
    t.property = AnimProperty::Custom;
    t.customName = std::move(name);
    // A key holds four floats and the animator passes on a span of this many of them, so a larger
    // count would reach past the value array.
    t.valueCount = std::clamp(valueCount, 1, 4);
    t.keys = std::move(keys);
    return t;
}

namespace {

using nlohmann::json;

// The result is false every time, so a check can set the message and leave its function in a
// single return statement.
bool Fail(std::string& error, std::string_view source, const std::string& what) {
    error = fmt::format("{}: {}", source, what);
    return false;
}

// Fills the track as it reads, so after a false return it may be partly filled and has to be
// dropped, as ParseAnimationClip does.
bool ReadTrack(const json& j, size_t index, AnimationTrack& t, std::string_view source,
               std::string& error) {
    const std::string where = fmt::format("track {}", index);
    if (!j.is_object())
        return Fail(error, source, where + " is not an object");
    if (j.contains("path") && !j["path"].is_string())
        return Fail(error, source, where + ": \"path\" must be text");
    t.path = j.value("path", std::string());
    if (!j.contains("property") || !j["property"].is_string())
        return Fail(error, source, where + " has no \"property\"");
    const std::string prop = j["property"].get<std::string>();
    int expected = 0;  // 0: taken from the keys
    if (prop == "localPosition") {
        t.property = AnimProperty::LocalPosition;
        expected = 3;
    } else if (prop == "localScale") {
        t.property = AnimProperty::LocalScale;
        expected = 3;
    } else if (prop == "localEuler") {
        t.property = AnimProperty::LocalEuler;
        expected = 3;
    } else if (prop == "active") {
        t.property = AnimProperty::Active;
        expected = 1;
    } else {
        // Any unrecognised name is accepted here, so a differently spelled "localscale" becomes a
        // custom property and raises no error.
        t.property = AnimProperty::Custom;
        t.customName = prop;
    }
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
        return Fail(error, source, where + " has no \"keys\"");
    // Starting below every finite number lets the first key have any time, even a negative one.
    // Equal neighbouring times pass the check below; only a step backwards is refused.
    float lastTime = -INFINITY;
    for (const json& k : j["keys"]) {
        if (!k.is_array() || k.size() < 2 || k.size() > 5)
            return Fail(error, source, where + ": a key is [time, 1 to 4 values]");
        for (const json& v : k)
            if (!v.is_number() || !std::isfinite(v.get<double>()))
                return Fail(error, source, where + ": key values must be finite numbers");
        const int count = static_cast<int>(k.size()) - 1;
        // For a custom property the first key settles the count: after [0, 1, 1, 1, 1] each later
        // key of the track must also carry four values.
        if (expected == 0)
            expected = count;
        if (count != expected)
            return Fail(error, source,
                        fmt::format("{}: keys of \"{}\" have {} values, not {}", where, prop,
                                    expected, count));
        Keyframe key;
        key.time = k[0].get<float>();
        if (key.time < lastTime)
            return Fail(error, source, where + ": key times must not go backwards");
        lastTime = key.time;
        for (int i = 0; i < count; ++i)
            key.value[static_cast<size_t>(i)] = k[static_cast<size_t>(i) + 1].get<float>();
        t.keys.push_back(key);
    }
    t.valueCount = expected;
    return true;
}

}  // namespace

std::optional<AnimationClip> ParseAnimationClip(std::string_view text, std::string_view source,
                                                std::string& error) {
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // check treats like any other non-object.
    const json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Fail(error, source, "not a JSON object");
        return std::nullopt;
    }
    AnimationClip clip;
    if (!j.contains("name") || !j["name"].is_string()) {
        Fail(error, source, "the clip has no \"name\"");
        return std::nullopt;
    }
    clip.name = j["name"].get<std::string>();
    // The order of the tests matters: the value is read as a double only once it is known to exist
    // and to be a number, because reading another type would throw.
    if (!j.contains("length") || !j["length"].is_number() ||
        !std::isfinite(j["length"].get<double>()) || j["length"].get<double>() < 0.0) {
        Fail(error, source, "\"length\" must be a number of seconds, 0 or more");
        return std::nullopt;
    }
    clip.length = j["length"].get<float>();
    if (j.contains("loop") && !j["loop"].is_boolean()) {
        Fail(error, source, "\"loop\" must be true or false");
        return std::nullopt;
    }
    clip.loop = j.value("loop", false);
    // The list is optional; a clip without it is valid and simply animates nothing.
    if (j.contains("tracks")) {
        if (!j["tracks"].is_array()) {
            Fail(error, source, "\"tracks\" must be a list");
            return std::nullopt;
        }
        for (size_t i = 0; i < j["tracks"].size(); ++i) {
            AnimationTrack t;
            if (!ReadTrack(j["tracks"][i], i, t, source, error))
                return std::nullopt;
            clip.tracks.push_back(std::move(t));
        }
    }
    return clip;
}

}  // namespace facet::engine
