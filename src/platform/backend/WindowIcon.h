// The window icon, drawn in code: a green germ with spikes and eyes on a transparent square.
#pragma once

#include <cstdint>
#include <vector>

namespace gf {

/// size x size pixels, rows from the top, 4 bytes each in R, G, B, A order (SDL_PIXELFORMAT_RGBA32),
/// anti-aliased edges. size is clamped to 16..512.
std::vector<std::uint8_t> MakeGermIcon(int size);

}  // namespace gf
