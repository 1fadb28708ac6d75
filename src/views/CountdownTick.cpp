// CountdownTick: compares the label with what it showed last frame.
#include "views/CountdownTick.h"

#include "core/LevelState.h"
#include "platform/AudioSource.h"
#include "platform/WorldText.h"

namespace gf {

void CountdownTick::OnLateFrame() {
    if (!label || label->text == shown_) return;
    shown_ = label->text;
    // Quiet once the level is lost, like every game-play sound.
    if (source && LevelState::aMActive && !shown_.empty()) source->Play();
}

}  // namespace gf
