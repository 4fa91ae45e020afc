/*
 * Plays one state per layer and writes the sampled clip values onto the nodes below the animator.
 * Play, AddState and the reset only set a layer's current state and its time in seconds; the nodes
 * change when Evaluate runs, either from the frame's Animate or by a direct call. Animate first
 * moves every layer's time and then evaluates the layers in index order, so a later layer
 * overwrites an earlier one on a shared property. Bool parameters are consulted whenever a clip is
 * needed, so they take effect without a new Play.
 */
#include "engine/anim/animator.h"

#include <cmath>

#include "engine/core/log.h"

namespace facet::engine {

int Animator::AddLayer() {
    layers_.emplace_back();
    return static_cast<int>(layers_.size()) - 1;
}

void Animator::AddState(AnimatorState state, int layer) {
    if (layer < 0 || layer >= layerCount()) {
        Log::Error("Animator on '{}': no layer {} for state '{}'",
                   node() ? node()->Path() : std::string(), layer, state.name);
        return;
    }
    Layer& l = layers_[static_cast<size_t>(layer)];
    l.states.push_back(std::move(state));
    // Only the first state to reach a layer becomes its default and starts playing; later ones are
    // just stored.
    if (l.defaultState < 0) {
        l.defaultState = 0;
        l.current = 0;  // an animator set up after it was enabled starts in it too
        l.time = 0.0f;
    }
}

void Animator::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, int layer) {
    AnimatorState state;
    state.name = std::move(name);
    state.clip = std::move(clip);
    AddState(std::move(state), layer);
}

// Changes only where the next reset or enable will start. The state playing now goes on
// undisturbed.
bool Animator::SetDefaultState(std::string_view state, int layer) {
    if (layer < 0 || layer >= layerCount())
        return false;
    Layer& l = layers_[static_cast<size_t>(layer)];
    for (size_t i = 0; i < l.states.size(); ++i)
        if (l.states[i].name == state) {
            l.defaultState = static_cast<int>(i);
            return true;
        }
    return false;
}

bool Animator::HasState(std::string_view state, int layer) const {
    for (int i = 0; i < layerCount(); ++i) {
        if (layer >= 0 && i != layer)
            continue;
        for (const auto& s : layers_[static_cast<size_t>(i)].states)
            if (s.name == state)
                return true;
    }
    return false;
}

bool Animator::Play(std::string_view state, int layer, float normalizedTime) {
    bool played = false;
    for (int i = 0; i < layerCount(); ++i) {
        if (layer >= 0 && i != layer)
            continue;
        Layer& l = layers_[static_cast<size_t>(i)];
        for (size_t s = 0; s < l.states.size(); ++s) {
            if (l.states[s].name != state)
                continue;
            l.current = static_cast<int>(s);
            const AnimationClip* clip = ClipOf(l.states[s]);
            // Layer time is kept in seconds, so 0.5 on a 2-second clip starts at 1 second. The
            // length is that of the clip the bool parameter selects at this moment.
            l.time = clip ? normalizedTime * clip->length : 0.0f;
            played = true;
            // The first match wins, so a second state of the same name on this layer is never
            // reached by Play.
            break;
        }
    }
    if (!played)
        Log::Error("Animator on '{}' has no state '{}'{}", node() ? node()->Path() : std::string(),
                   state, layer >= 0 ? fmt::format(" on layer {}", layer) : std::string());
    return played;
}

const AnimatorState* Animator::Current(const Layer& l) const {
    return l.current >= 0 ? &l.states[static_cast<size_t>(l.current)] : nullptr;
}

// The choice is made afresh on each call. If the parameter flips in the middle of a state, the
// other clip carries on from the same second and not from its beginning. A null result means the
// state animates nothing.
const AnimationClip* Animator::ClipOf(const AnimatorState& s) const {
    if (!s.boolParameter.empty() && s.clipWhenTrue && GetBool(s.boolParameter))
        return s.clipWhenTrue.get();
    return s.clip.get();
}

const std::string& Animator::GetCurrentStateName(int layer) const {
    static const std::string kNone;
    if (layer < 0 || layer >= layerCount())
        return kNone;
    const AnimatorState* s = Current(layers_[static_cast<size_t>(layer)]);
    return s ? s->name : kNone;
}

float Animator::NormalizedTime(const Layer& l) const {
    const AnimatorState* s = Current(l);
    const AnimationClip* clip = s ? ClipOf(*s) : nullptr;
    if (!clip)
        return 0.0f;
    // A clip without length counts as finished, which also avoids dividing by zero.
    if (clip->length <= 0.0f)
        return 1.0f;
    const float n = l.time / clip->length;
    // At 2.5 seconds into a 1-second clip, a looping state reports 2.5, while a clamped one
    // reports 1.
    return clip->loop ? n : std::fmin(std::fmax(n, 0.0f), 1.0f);
}

float Animator::GetCurrentStateNormalizedTime(int layer) const {
    if (layer < 0 || layer >= layerCount())
        return 0.0f;
    return NormalizedTime(layers_[static_cast<size_t>(layer)]);
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

float Animator::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

void Animator::Animate(float deltaTime) {
    for (Layer& l : layers_) {
        const AnimatorState* s = Current(l);
        const AnimationClip* clip = s ? ClipOf(*s) : nullptr;
        if (!clip)
            continue;
        // The animator's speed and the state's speed multiply: a 0.02-second frame at speeds 2 and
        // 0.5 advances 0.02 seconds.
        l.time += deltaTime * speed_ * s->speed;
        // Clamping the stored time keeps a finished clip from running on, so a negative speed
        // later moves it back from its end at once. Looping time is left unwrapped because the
        // normalized time counts the cycles.
        if (!clip->loop)
            l.time = std::fmin(std::fmax(l.time, 0.0f), clip->length);
    }
    Evaluate();
}

void Animator::Evaluate() {
    for (const Layer& l : layers_) {
        const AnimatorState* s = Current(l);
        const AnimationClip* clip = s ? ClipOf(*s) : nullptr;
        if (!clip)
            continue;
        float t = l.time;
        if (clip->loop && clip->length > 0.0f) {
            // The remainder keeps the sign of the time, so playing backwards needs the extra step:
            // -0.5 seconds in a 2-second clip becomes 1.5.
            t = std::fmod(t, clip->length);
            if (t < 0.0f)
                t += clip->length;
        } else {
            t = std::fmin(std::fmax(t, 0.0f), clip->length);
        }
        Apply(*clip, t);
    }
}

Node* Animator::Target(const std::string& path) {
    // Looked up each time: the subtree may change under the animator between frames.
    return path.empty() ? node() : node()->Find(path);
}

// Writes one clip's values at the given time, track by track. Within a clip too, a later track
// overwrites an earlier one that drives the same property of the same node.
void Animator::Apply(const AnimationClip& clip, float time) {
    for (const AnimationTrack& track : clip.tracks) {
        Node* target = Target(track.path);
        if (!target)
            continue;  // a missing target is left alone, as the scene may not have it
        const auto v = track.Sample(time);
        const Vec3 vec{v[0], v[1], v[2]};
        switch (track.property) {
            case AnimProperty::LocalPosition:
                target->SetLocalPosition(vec);
                break;
            case AnimProperty::LocalScale:
                target->SetLocalScale(vec);
                break;
            case AnimProperty::LocalEuler:
                target->SetLocalEulerAngles(vec);
                break;
            case AnimProperty::Active:
                target->SetActive(v[0] >= 0.5f);
                break;
            case AnimProperty::Custom: {
                const std::span<const float> values(v.data(),
                                                    static_cast<size_t>(track.valueCount));
                // A registered setter takes the property completely; the target's components are
                // not asked.
                if (auto it = setters_.find(track.customName); it != setters_.end()) {
                    it->second(*target, values);
                    break;
                }
                // Components are offered the value in order until one returns true, so at most one
                // of them accepts it. If none does, the value is dropped silently.
                for (size_t i = 0; i < target->componentCount(); ++i)
                    if (target->GetComponentAt(i)->SetAnimatedProperty(track.customName, values))
                        break;
                break;
            }
        }
    }
}

// Passing an empty function removes the setter, and the property goes to the target's components
// again.
void Animator::SetPropertySetter(std::string property, PropertySetter setter) {
    if (setter)
        setters_[std::move(property)] = std::move(setter);
    else
        setters_.erase(property);
}

void Animator::ResetToDefaultStates() {
    for (Layer& l : layers_) {
        // A layer without states has -1 as its default, so it ends up with no current state and is
        // skipped when playing.
        l.current = l.defaultState;
        l.time = 0.0f;
    }
}

void Animator::OnEnable() {
    // State and time are reset on each enable, so an animator that is switched off and on starts
    // over and does not resume.
    ResetToDefaultStates();
    AnimationSystem::Of(world()).Add(this);
}

void Animator::OnDisable() {
    // This may run in the middle of a walk, for instance when an Active track switches off the
    // animator's own node; Remove then blanks the slot and leaves the list's size alone.
    AnimationSystem::Of(world()).Remove(this);
}

}  // namespace facet::engine
