#include "drawing/color_hues.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace facet {

namespace {

// Grey, white and black carry no hue: a triangle counts only when its channels differ by more.
constexpr float kColouredThreshold = 0.1f;
// Below this share of coloured triangles a picture has no dominant hue.
constexpr float kMinColouredShare = 0.1f;

bool IsColoured(engine::Color c) {
    return std::fabs(c.r - c.g) > kColouredThreshold || std::fabs(c.g - c.b) > kColouredThreshold ||
           std::fabs(c.r - c.b) > kColouredThreshold;
}

struct BandTally {
    std::string_view name;
    int count = 0;
    int hueSum = 0;
};

}  // namespace

const std::array<ColorHues, 8>& ColorHues::Table() {
    static const std::array<ColorHues, 8> table = {{
        {0, 23, "red"},
        {24, 38, "orange"},
        {39, 68, "yellow"},
        {69, 157, "green"},
        {158, 261, "blue"},
        {262, 290, "purple"},
        {291, 333, "pink"},
        {334, 360, "red"},
    }};
    return table;
}

std::string_view ColorHues::BandOf(int degree) {
    degree = std::clamp(degree, 0, 360);
    for (const ColorHues& band : Table())
        if (degree >= band.minH && degree <= band.maxH)
            return band.name;
    return Table().front().name;
}

float ColorHues::MostPopularHue(std::span<const engine::Color> colors) {
    // Bands in the order they are first met, so that a tie goes to the earlier one.
    std::vector<BandTally> tallies;
    int coloured = 0;
    for (const engine::Color c : colors) {
        if (!IsColoured(c))
            continue;
        float h = 0.0f, s = 0.0f, v = 0.0f;
        engine::Color::RGBToHSV(c, h, s, v);
        const int hue = static_cast<int>(h * 360.0f);
        const std::string_view name = BandOf(hue);
        auto it = std::find_if(tallies.begin(), tallies.end(),
                               [name](const BandTally& t) { return t.name == name; });
        if (it == tallies.end())
            it = tallies.insert(tallies.end(), BandTally{name, 0, 0});
        ++it->count;
        it->hueSum += hue;
        ++coloured;
    }
    // An empty picture has no coloured share at all.
    if (colors.empty() ||
        static_cast<float>(coloured) / static_cast<float>(colors.size()) < kMinColouredShare)
        return -1.0f;
    const BandTally* best = &tallies.front();
    for (const BandTally& t : tallies)
        if (t.count > best->count)
            best = &t;
    // The mean of plain degree values: a band wrapping around 0 averages toward 180.
    return static_cast<float>(best->hueSum / best->count);
}

}  // namespace facet
