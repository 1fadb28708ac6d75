// One reset for every shared (static) value of the game, so each test starts as a fresh program would.
#pragma once

namespace gf {

void ResetSharedValues();

}  // namespace gf
