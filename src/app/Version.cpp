// The game's version string, from the build.
#include "app/Version.h"

namespace gf {

const char* Version() { return GF_VERSION; }

}  // namespace gf
