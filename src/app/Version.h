// The game's version string.
#pragma once

namespace gf {

const char* Version();

}  // namespace gf
