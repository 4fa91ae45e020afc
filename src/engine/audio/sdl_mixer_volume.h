#pragma once
// A volume from 0 to 1 in SDL_mixer's own steps, for its channels and for its music stream.

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace facet::engine {

inline int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace facet::engine
