// BossSounds: the clips the boss levels play through their own sources (the named sounds are in SoundBank).
#pragma once

#include <memory>

#include "platform/AudioClip.h"

namespace gf {

/// Each clip is made on the first call and the same clip is returned after it.
/// A rubbery upward "bloop" as a boss grows.
std::shared_ptr<const AudioClip> MakeBossGrowth();
/// A low, falling "wah-wah" as a boss is left standing when the level is lost.
std::shared_ptr<const AudioClip> MakeBossTaunt();

}  // namespace gf
