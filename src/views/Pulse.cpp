// Pulse: a sharp rise and a slower fade, like a rotating beacon passing by.
#include "views/Pulse.h"

#include <cmath>

#include "platform/Time.h"

namespace gf {

void Pulse::OnFrame() {
    if (!material || !(period > 0.0f)) return;
    clock_ = std::fmod(clock_ + time().realFrameTime, period);
    const float u = clock_ / period;
    const float flash = u < 0.2f ? u / 0.2f : 1.0f - (u - 0.2f) / 0.8f;
    material->emission = low + (high - low) * flash * flash;
}

}  // namespace gf
