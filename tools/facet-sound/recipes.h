#pragma once
// The game's sounds, each a recipe of notes: the background music loop and the four interface
// sounds ("back", "menu", "reward", "upgrade").

#include <functional>
#include <string>
#include <vector>

#include "sample_buffer.h"

namespace facet::sound {

constexpr int kSampleRate = 22050;
constexpr double kPeakDbfs = -1.0;

struct Recipe {
    std::string name;
    std::function<SampleBuffer()> make;
};

const std::vector<Recipe>& AllRecipes();

}  // namespace facet::sound
