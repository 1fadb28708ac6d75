// BombMarkers: edge markers with the countdown for bombs out of sight.
#include "views/BombMarkers.h"

#include <algorithm>

#include "bosses/BossBomb.h"
#include "hazards/Bomb.h"
#include "platform/Camera.h"
#include "platform/CameraMath.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Ui.h"
#include "platform/UiLayout.h"

namespace gf {

namespace {

Rect Grown(Rect r, float by) {
    r.min -= glm::vec2(by);
    r.max += glm::vec2(by);
    return r;
}

bool Live(const Component& c) {
    return c.gameObject().activeInHierarchy() && !c.gameObject().removing();
}

}  // namespace

std::string BombMarkers::MarkerText(bool timeBomb, int secondsLeft) {
    return timeBomb ? FormatInt(std::max(secondsLeft, 0)) : std::string("!");
}

// Bombs come before boss bombs, and markers are handed out in this order, so boss bombs are the
// first to go without.
std::vector<BombMarkers::Target> BombMarkers::Targets() const {
    std::vector<Target> out;
    for (const Bomb* b : scene().FindAll<Bomb>())
        if (Live(*b)) out.push_back({b->transform().position(), b->timeBomb, b->timeT});
    for (const BossBomb* b : scene().FindAll<BossBomb>())
        if (Live(*b)) out.push_back({b->transform().position(), b->timeBomb, b->timeT});
    return out;
}

// `safe` and `hidden` arrive already adjusted by OnLateFrame, in pixels with y upwards. On false,
// `at` is left unwritten.
bool BombMarkers::MarkerPosition(glm::vec3 p, glm::vec2 size, const std::vector<Rect>& hidden,
                                 const Rect& safe, float scale, glm::vec2& at) const {
    const glm::vec2 half = 0.5f * size;
    glm::vec2 point(p);
    if (p.z <= 0.0f) {
        // Behind the camera the projection mirrors: turn it back and push it off the screen.
        const glm::vec2 centre = safe.center();
        // With the centre at x 400, a mirrored point at 500 becomes 400 - 100 * 10000, far off to
        // the left, so the clamp below puts the marker on the left edge.
        point = centre - (point - centre) * 1e4f;
    }
    const bool onScreen = p.z > 0.0f && safe.Contains(point);
    const auto under = [&](glm::vec2 q) {
        for (const Rect& r : hidden)
            if (r.Contains(q)) return &r;
        return static_cast<const Rect*>(nullptr);
    };
    if (onScreen && !under(point)) return false;

    // The max keeps `hi` from dropping under `lo` when the marker is larger than the safe area, as
    // clamp needs ordered bounds.
    const glm::vec2 lo = safe.min + half, hi = glm::max(lo, safe.max - half);
    at = glm::clamp(point, lo, hi);
    // Below whatever panel the marker would land on, at the bomb's side of the screen.
    for (int pass = 0; pass < 4; ++pass) {
        // Moving below one panel can land the marker on another, hence the repeated passes, capped
        // at four so that it ends even when `lo.y` holds the marker inside a panel. With a panel
        // bottom at 900, a marker 40 high, margin 10 and scale 1, y becomes 870.
        const Rect* r = under(at);
        if (!r) break;
        at.y = std::max(lo.y, r->min.y - half.y - margin * scale);
    }
    return true;
}

void BombMarkers::OnLateFrame() {
    const Camera* camera = Camera::Main(scene());
    // Without a camera the list stays empty, and the loop at the end still hides every marker.
    std::vector<Target> targets = camera ? Targets() : std::vector<Target>{};
    std::size_t used = 0;
    if (!targets.empty()) {
        const glm::vec2 screen = camera->screenSize();
        const float scale = UiScale(screen);
        Rect safe = SafeRect(screen, camera->safeArea());
        // Shrinking the area here also means that a bomb inside the margin strip counts as out of
        // sight.
        safe.min += glm::vec2(margin * scale);
        safe.max = glm::max(safe.min, safe.max - glm::vec2(margin * scale));
        const ScreenProjection& project = camera->Projection();
        std::vector<Rect> hidden;
        for (const Ref<GameObject>& cover : covers)
            if (const GameObject* o = cover.get(); o && o->activeInHierarchy())
                if (const ScreenRect* r = o->GetComponent<ScreenRect>())
                    hidden.push_back(Grown(r->ScreenRectPixels(), coverReach * scale));
        for (const Target& t : targets) {
            if (used >= markers.size()) break;
            const Marker& m = markers[used];
            GameObject* object = m.object.get();
            ScreenRect* rect = object ? object->GetComponent<ScreenRect>() : nullptr;
            if (!rect) continue;
            glm::vec2 at;
            if (!MarkerPosition(project(t.world), rect->sizeDelta * scale, hidden, safe, scale, at)) continue;
            object->SetActive(true);
            rect->SetScreenPosition(at);
            if (Label* label = m.label.get()) label->text = MarkerText(t.timeBomb, t.secondsLeft);
            // Only a placed marker is used up; bombs in sight take none, so the active markers are
            // always the first `used` ones.
            ++used;
        }
    }
    for (std::size_t i = used; i < markers.size(); ++i)
        if (GameObject* o = markers[i].object.get()) o->SetActive(false);
}

}  // namespace gf
