// FloatUp: a world-space pop-up ("+12", "Nice!") that grows in, drifts upwards and fades out.
#pragma once

#include "platform/Component.h"

namespace gf {

/// Which lane a pop-up keeps to (see FloatLanes): its own place, the one compliment lane, or the score pops
/// that merge rather than overlap.
enum class FloatLane { Free, Compliment, Score };

class FloatUp : public Component {
public:
    FloatLane lane = FloatLane::Free;
    /// Rise, world units per second.
    float speed = 1.5f;
    /// Seconds to grow from popScale to full size.
    float popTime = 0.12f;
    float popScale = 0.4f;
    /// Seconds fully shown before the fade, and the fade's length.
    float holdTime = 0.5f;
    float fadeTime = 0.5f;

    /// Seconds since it started.
    float age() const { return age_; }
    /// Pops in again from the start (a merged score pop showing its new total).
    void Restart() { age_ = 0.0f; }

    void OnStart() override;
    void OnFrame() override;

private:
    float age_ = 0.0f;
    float alpha_ = 1.0f;
};

}  // namespace gf
