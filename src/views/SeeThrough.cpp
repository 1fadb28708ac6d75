// SeeThrough: fades a panel's images and labels while a germ's number lies under it.
#include "views/SeeThrough.h"

#include <algorithm>

#include "hazards/Virus.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "platform/WorldText.h"
#include "views/FloatLanes.h"

namespace gf {

namespace {

bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

}  // namespace

void SeeThrough::OnStart() {
    std::vector<Image*> images;
    gameObject().GetComponentsInChildren(images);
    for (Image* i : images) parts_.push_back({i->Self<Image>(), {}, i->color.a});
    std::vector<Label*> labels;
    gameObject().GetComponentsInChildren(labels);
    for (Label* l : labels) parts_.push_back({{}, l->Self<Label>(), l->color.a});
}

bool SeeThrough::NumberBehind() const {
    const ScreenRect* rect = gameObject().GetComponent<ScreenRect>();
    const Camera* camera = Camera::Main(scene());
    if (!rect || !camera) return false;
    const Rect panel = rect->ScreenRectPixels();
    for (const Virus* v : scene().FindAll<Virus>()) {
        if (v->called || !v->numberText || !v->gameObject().activeInHierarchy() || v->gameObject().removing())
            continue;
        const Rect number = FloatLanes::ScreenBoxInRows(*camera, engine().renderer(), *v->numberText, panel);
        if (number.size().x > 0.0f && Overlap(panel, number)) return true;
    }
    return false;
}

void SeeThrough::OnLateFrame() {
    const float target = NumberBehind() ? faded : 1.0f;
    const float step = fadeTime > 0.0f ? time().realFrameTime * (1.0f - faded) / fadeTime : 1.0f;
    opacity_ = opacity_ < target ? std::min(target, opacity_ + step) : std::max(target, opacity_ - step);
    Apply();
}

void SeeThrough::Apply() {
    for (const Part& p : parts_) {
        if (Image* i = p.image.get()) i->color.a = p.alpha * opacity_;
        if (Label* l = p.label.get()) l->color.a = p.alpha * opacity_;
    }
}

}  // namespace gf
