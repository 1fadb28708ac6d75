// MissileView: a homing missile is drawn only while it flies in a running level. Waiting for launch (or
// launched with nothing to chase) it sits still at the launch point at the bottom of the screen, and once the
// level is over it would show under the level-complete card or the death screen.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace gf {

class Body;
class HommingMissile;
class LevelState;
class MeshRenderer;
class ParticleEffect;

class MissileView : public Component {
public:
    Ref<HommingMissile> missile;
    Ref<Body> body;
    /// What is drawn of the missile: hull, nose, fins, flame and its trail.
    std::vector<Ref<MeshRenderer>> parts;
    std::vector<Ref<ParticleEffect>> trails;

    /// Launched, moving, and the level still running.
    bool flying() const;

    void OnCreate() override;
    void OnStart() override;
    void OnLateFrame() override;

private:
    void Show(bool shown);
    Ref<LevelState> level_;
};

}  // namespace gf
