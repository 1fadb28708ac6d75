// Sound: one named sound of the audio manager — its clip, how it plays, and the source that plays it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/ClipJob.h"
#include "platform/Ref.h"

namespace gf {

struct Sound {
    /// The key callers pass; compared exactly (case-sensitive).
    std::string name;
    std::shared_ptr<const AudioClip> clip;
    /// Makes the clip when `clip` is empty: the manager has it made once the first frame is shown, and a
    /// play asked for before then waits for it.
    ClipMaker make;
    /// 0 silent .. 1 full.
    float volume = 1.0f;
    /// Speed multiplier, 1 unchanged.
    float pitch = 1.0f;
    bool loop = false;
    /// Each play draws the pitch within ± this fraction of `pitch` and the volume up to this fraction below
    /// `volume`, so a sound repeated many times a second does not drill. 0: always the same.
    float variation = 0.0f;
    /// Made by the audio manager at set-up, on its own object; not edited.
    Ref<AudioSource> source;
};

}  // namespace gf
