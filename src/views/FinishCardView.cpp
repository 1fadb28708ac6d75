// FinishCardView: the coin count-up and the next-level caption of the level-complete card.
#include "views/FinishCardView.h"

#include <algorithm>
#include <charconv>

#include "platform/AudioSource.h"
#include "platform/Format.h"
#include "platform/ParticleEffect.h"
#include "platform/Time.h"
#include "platform/Ui.h"

namespace gf {

namespace {

// The whole text must be one number that fits: "12a", an empty text or an overflow gives false.
bool ParseCount(const std::string& text, long long& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

long long FinishCardView::CountAt(long long target, float t, float seconds) {
    if (!(seconds > 0.0f) || t >= seconds) return target;
    const float x = std::clamp(t / seconds, 0.0f, 1.0f);
    const float eased = 1.0f - (1.0f - x) * (1.0f - x) * (1.0f - x);  // ease out: quick, then settling
    // Halfway through, x is 0.5 and eased 0.875, so a target of 100 shows 87. The product is taken
    // in double because a float would lose digits of large amounts.
    return std::min(target, static_cast<long long>(static_cast<double>(target) * eased));
}

void FinishCardView::OnLateFrame() {
    if (Label* level = levelText.get(); level && caption) {
        // The first level text seen is the reference; the caption switches once the label differs
        // from it.
        if (firstLevel_.empty()) firstLevel_ = level->text;
        caption->text = level->text == firstLevel_ ? wonCaption : nextCaption;
    }
    Label* coins = coinText.get();
    if (!coins) return;
    // A text this view did not write is the game's new amount: count up to it.
    if (coins->text != shown_) {
        long long value = 0;
        if (ParseCount(coins->text, value) && value > 0) {
            target_ = value;
            counted_ = 0.0f;
            // Starting with a full interval makes the first frame of the count tick at once.
            sinceTick_ = tickEvery;
        } else {
            shown_ = coins->text;
            return;
        }
    }
    // Negative means that no count is running; the end of a count sets it, so the shower plays
    // once per amount.
    if (counted_ < 0.0f) return;
    const float dt = time().frameTime;
    counted_ += dt;
    sinceTick_ += dt;
    const long long now = CountAt(target_, counted_, countSeconds);
    // Remembering exactly what is written keeps the next frame from taking it for a new amount and
    // restarting.
    shown_ = FormatInt(now);
    coins->text = shown_;
    if (sinceTick_ >= tickEvery && now < target_) {
        sinceTick_ = 0.0f;
        if (AudioSource* s = tick.get()) s->Play();
    }
    if (now >= target_) {
        counted_ = -1.0f;
        if (ParticleEffect* p = shower.get()) p->Play();
    }
}

}  // namespace gf
