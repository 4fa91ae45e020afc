#pragma once
// A sold picture's thumbnail at the size it is shown. A chapters cell shows the picture's icon a
// fraction of the icon camera's size, so a cell keeps a texture of its own size, not the full
// image: a player with hundreds of sold pictures otherwise waited for every full image to be
// decoded at start and kept hundreds of megabytes of them.

#include <filesystem>

#include "engine/render/texture.h"

namespace facet::thumbnail {

// The side, in pixels, an icon is written at: the height of a cell's icon at the layout's
// reference size, which is as large as a cell is shown on a screen of that size.
inline constexpr int kStoredPixels = 170;

// `source` shrunk so that neither side exceeds `pixels`, keeping its aspect, each pixel the
// average of those it covers (weighted by their alpha, so the transparent ground around a
// picture does not darken its edges); a copy when it is no larger already.
engine::Texture Shrunk(const engine::Texture& source, int pixels);

// The PNG file at `file` decoded and shrunk likewise; null when it is missing or unreadable.
engine::TexturePtr Load(const std::filesystem::path& file, int pixels);

}  // namespace facet::thumbnail
