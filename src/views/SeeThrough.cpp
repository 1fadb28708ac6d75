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

// Records the alpha each image and label has at start, because Apply overwrites the live colour
// and needs an unchanged base to scale. Children added later are not faded.
void SeeThrough::OnStart() {
    std::vector<Image*> images;
    gameObject().GetComponentsInChildren(images);
    for (Image* i : images) parts_.push_back({i->Self<Image>(), {}, i->color.a});
    std::vector<Label*> labels;
    gameObject().GetComponentsInChildren(labels);
    for (Label* l : labels) parts_.push_back({{}, l->Self<Label>(), l->color.a});
}

// Every panel is judged at once, by the first to ask in a frame, so each germ's number is placed on the
// screen once a frame however many panels there are.
void SeeThrough::JudgeAll() {
    std::vector<Asking>& asking = asking_;
    asking.clear();
    const Camera* camera = Camera::Main(scene());
    scene().FindAll(panels_);
    for (SeeThrough* s : panels_) {
        // Inactive panels are stamped too, and a panel's old verdict is cleared before any early
        // exit, so with no camera every panel counts as clear.
        s->judged_ = time().frameCount;
        s->behind_ = false;
        if (!camera || !s->gameObject().activeInHierarchy()) continue;
        if (!s->rect_) s->rect_ = s->gameObject().GetComponent<ScreenRect>();
        if (s->rect_) asking.push_back({s, s->rect_->ScreenRectPixels()});
    }
    // Panels not yet found covered; at zero the remaining germs cannot change a verdict, so the
    // loop stops.
    std::size_t open = asking.size();
    if (open == 0) return;
    const FloatLanes::SpotView view(*camera);
    scene().FindAll(germs_);
    for (const Virus* v : germs_) {
        if (open == 0) break;
        const WorldText* text = FloatLanes::LiveNumber(*v);
        if (!text) continue;
        const FloatLanes::TextSpot spot = FloatLanes::SpotOf(view, *text);
        if (!spot.shown) continue;
        Rect number;
        bool measured = false;
        for (Asking& a : asking) {
            if (a.panel->behind_ || !FloatLanes::RowsMeet(spot, a.rect)) continue;
            // The width is measured at most once per germ, and only if its rows reach a panel
            // still uncovered.
            if (!measured) {
                number = FloatLanes::BoxAt(spot, engine().renderer(), *text);
                measured = true;
            }
            if (number.size().x > 0.0f && a.rect.Overlaps(number)) {
                a.panel->behind_ = true;
                --open;
            }
        }
    }
}

void SeeThrough::OnLateFrame() {
    if (judged_ != time().frameCount) JudgeAll();
    clearFor_ = behind_ ? 0.0f : clearFor_ + time().realFrameTime;
    const float target = clearFor_ < holdTime ? faded : 1.0f;
    // The step covers the whole range from 1 to faded in fadeTime: with 0.25 and 0.15 s, a 0.03 s
    // frame moves 0.15, so five frames. A fadeTime of 0 jumps at once.
    const float step = fadeTime > 0.0f ? time().realFrameTime * (1.0f - faded) / fadeTime : 1.0f;
    opacity_ = opacity_ < target ? std::min(target, opacity_ + step) : std::max(target, opacity_ - step);
    Apply();
}

// Each part holds either an image or a label. An alpha of 0.8 at opacity 0.25 is drawn at 0.2.
void SeeThrough::Apply() {
    for (const Part& p : parts_) {
        if (Image* i = p.image.get()) i->color.a = p.alpha * opacity_;
        if (Label* l = p.label.get()) l->color.a = p.alpha * opacity_;
    }
}

}  // namespace gf
