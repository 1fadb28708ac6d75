// FinishCardView: makes the level-complete card a moment — the coins won count up with ticks and end in a
// shower, and a caption says whether the level shown is the one just won or the one coming next.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace gf {

class AudioSource;
class Label;
class ParticleEffect;

class FinishCardView : public Component {
public:
    /// The card's level line and coin line, as the game manager writes them.
    Ref<Label> levelText;
    Ref<Label> coinText;
    /// Above the level line: what the level shown is.
    Ref<Label> caption;
    std::string wonCaption = "CLEARED";
    std::string nextCaption = "NEXT UP";
    /// Ticks while the coins count; the shower when they are all in.
    Ref<AudioSource> tick;
    Ref<ParticleEffect> shower;
    /// Seconds the count takes, and between two ticks.
    float countSeconds = 0.9f;
    float tickEvery = 0.07f;

    /// The number shown `t` seconds into a count to `target` that takes `seconds`: from 0, fast at first,
    /// landing exactly on the target.
    static long long CountAt(long long target, float t, float seconds);

    void OnLateFrame() override;

private:
    std::string firstLevel_;
    std::string shown_ = "0";  // what the coin line shows, as this view last wrote it
    long long target_ = 0;
    float counted_ = -1.0f;  // seconds into the count; below 0 while not counting
    float sinceTick_ = 0.0f;
};

}  // namespace gf
