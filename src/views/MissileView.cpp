// MissileView: shows the missile's parts while it is in flight.
#include "views/MissileView.h"

#include <glm/geometric.hpp>

#include "core/LevelState.h"
#include "platform/Body.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleEffect.h"
#include "platform/Scene.h"
#include "weapons/HommingMissile.h"

namespace gf {

bool MissileView::flying() const {
    if (!missile || !missile->started || !body) return false;
    if (level_ && !level_->active) return false;
    const glm::vec3 v = body->velocity();
    return glm::dot(v, v) > 1e-6f;
}

void MissileView::OnCreate() {
    // Hidden from its first frame: it is made while the frame's sequences run, before the frame is drawn.
    Show(false);
}

void MissileView::OnStart() {
    if (LevelState* level = scene().FindFirst<LevelState>()) level_ = level->Self<LevelState>();
    Show(flying());
}

void MissileView::OnLateFrame() {
    Show(flying());
}

void MissileView::Show(bool shown) {
    for (const Ref<MeshRenderer>& part : parts)
        if (part) part->visible = shown;
    for (const Ref<ParticleEffect>& trail : trails)
        if (trail) trail->visible = shown;
}

}  // namespace gf
