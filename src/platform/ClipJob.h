// A sound clip made in pieces, and what makes one: recipes hand out jobs, so a clip can be made whole on a
// worker or a few pieces a frame where there is none.
#pragma once

#include <functional>
#include <memory>

#include "platform/AudioClip.h"
#include "platform/Piecewise.h"

namespace gf {

using ClipJob = Piecewise<std::shared_ptr<const AudioClip>>;
using ClipMaker = std::function<ClipJob()>;

/// A job of one piece: make() runs whole at its one step.
inline ClipJob MadeInOne(std::function<std::shared_ptr<const AudioClip>()> make) {
    co_return make();
}

}  // namespace gf
