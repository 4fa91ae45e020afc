// A packaged image decoded so that its CPU pixels may be let go once a renderer holds its own:
// the encoded bytes, a tenth of the decoded pixels or less for the interface's flat art, stay
// as the texture's source to decode from again when the pixels are read later.
#include <memory>
#include <utility>

#include "engine/render/png.h"

namespace facet::engine {

PngResult DecodeReloadablePng(std::vector<uint8_t> bytes, Texture& out) {
    auto encoded = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    const PngResult r = DecodePng(*encoded, out);
    if (!r)
        return r;
    out.SetPixelSource([encoded] {
        Texture again;
        if (!DecodePng(*encoded, again))
            return std::vector<Color32>{};
        return std::move(again.MutablePixels());
    });
    return r;
}

}  // namespace facet::engine
