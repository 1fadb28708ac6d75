// FloatLanes: one compliment lane, and score pops that merge instead of piling up.
#include "views/FloatLanes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "hazards/Virus.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/RenderBackend.h"
#include "platform/Scene.h"
#include "platform/WorldText.h"
#include "views/FloatUp.h"

namespace gf {

namespace {

// A capital letter's height as a fraction of the font size (DejaVu Sans), and a line's visible height.
constexpr float kCapHeight = 0.73f;
constexpr float kLineHeight = 0.8f;

bool Live(const FloatUp& f) {
    return f.gameObject().activeInHierarchy() && !f.gameObject().removing();
}

/// N of a "+N" text, or -1.
long long PopValue(const std::string& text) {
    if (text.size() < 2 || text[0] != '+') return -1;
    long long v = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data() + 1, end, v);
    return ec == std::errc() && ptr == end ? v : -1;
}

Rect BoxOf(const Camera& camera, const RenderBackend& renderer, const WorldText& text, const Rect* band) {
    const FloatLanes::TextSpot spot = FloatLanes::SpotOf(camera, text);
    if (!spot.shown) return {};
    // Measuring the text is most of the cost; its rows alone tell whether it can meet the band.
    if (band && !FloatLanes::RowsMeet(spot, *band)) return {};
    return FloatLanes::BoxAt(spot, renderer, text);
}

}  // namespace

Rect FloatLanes::ScreenBox(const Camera& camera, const RenderBackend& renderer, const WorldText& text) {
    return BoxOf(camera, renderer, text, nullptr);
}

FloatLanes::SpotView::SpotView(const Camera& camera)
    : projection(camera.Projection()),
      nearPlane(camera.nearPlane),
      pixelsPerUnit(0.5f * camera.screenSize().y /
                    std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f)) {}

FloatLanes::TextSpot FloatLanes::SpotOf(const Camera& camera, const WorldText& text) {
    return SpotOf(SpotView(camera), text);
}

FloatLanes::TextSpot FloatLanes::SpotOf(const SpotView& view, const WorldText& text) {
    const glm::vec3 at = view.projection(text.transform().position());
    if (!(at.z > view.nearPlane) || text.text.empty()) return {};
    const float height = text.height * std::abs(text.transform().lossyScale().y);
    const float size = height * view.pixelsPerUnit / at.z / kCapHeight;
    return {glm::vec2(at), size, 0.5f * kLineHeight * size, true};
}

bool FloatLanes::RowsMeet(const TextSpot& spot, const Rect& band) {
    return spot.at.y - spot.halfHeight < band.max.y && band.min.y < spot.at.y + spot.halfHeight;
}

Rect FloatLanes::BoxAt(const TextSpot& spot, const RenderBackend& renderer, const WorldText& text) {
    if (!spot.shown) return {};
    const float width = renderer.TextWidth(text.text, spot.size, true);
    const glm::vec2 half(0.5f * width, spot.halfHeight);
    return {spot.at - half, spot.at + half};
}

const WorldText* FloatLanes::LiveNumber(const Virus& v) {
    if (v.called || !v.numberText || !v.gameObject().activeInHierarchy() || v.gameObject().removing())
        return nullptr;
    return v.numberText.get();
}

Rect FloatLanes::ScreenBoxInRows(const Camera& camera, const RenderBackend& renderer, const WorldText& text,
                                 const Rect& band) {
    return BoxOf(camera, renderer, text, &band);
}

void FloatLanes::KeepOneCompliment(const Camera& camera) {
    std::vector<FloatUp*> compliments;
    for (FloatUp* f : scene().FindAll<FloatUp>())
        if (f->lane == FloatLane::Compliment && Live(*f)) compliments.push_back(f);
    if (compliments.empty()) return;
    // The newest wins: the youngest, and of equals the last made.
    FloatUp* newest = compliments.front();
    for (FloatUp* f : compliments)
        if (f->age() <= newest->age()) newest = f;
    for (FloatUp* f : compliments)
        if (f != newest) Remove(f->gameObject());
    if (compliment_.get() == newest) return;
    compliment_ = newest->Self<FloatUp>();
    const Ray ray = camera.ScreenToRay(complimentAt * camera.screenSize());
    newest->transform().SetPosition(ray.origin + ray.direction * complimentDistance);
}

struct FloatLanes::Pop {
    FloatUp* up;
    WorldText* text;
    Rect box;
};

std::vector<FloatLanes::Pop> FloatLanes::ScorePops(const Camera& camera, const RenderBackend& renderer) {
    std::vector<Pop> pops;
    for (FloatUp* f : scene().FindAll<FloatUp>()) {
        if (f->lane != FloatLane::Score || !Live(*f)) continue;
        if (WorldText* t = f->gameObject().GetComponentInChildren<WorldText>())
            pops.push_back({f, t, ScreenBox(camera, renderer, *t)});
    }
    return pops;
}

void FloatLanes::MergeScorePops(const Camera& camera, const RenderBackend& renderer, std::vector<Pop>& pops) {
    // Oldest first: a newer pop gives way to the one already shown.
    std::stable_sort(pops.begin(), pops.end(),
                     [](const Pop& a, const Pop& b) { return a.up->age() > b.up->age(); });
    std::vector<Pop> kept;
    for (Pop& p : pops) {
        Pop* under = nullptr;
        for (Pop& k : kept)
            if (p.box.Overlaps(k.box)) under = &k;
        if (!under) {
            kept.push_back(p);
            continue;
        }
        // One total where they meet; a text that is not a "+N" gives way to the one already shown.
        const long long a = PopValue(under->text->text), b = PopValue(p.text->text);
        if (a >= 0 && b >= 0) {
            under->text->text = "+" + FormatInt(std::min(a + b, 999999999LL));
            under->up->Restart();
            under->box = ScreenBox(camera, renderer, *under->text);
        }
        Remove(p.up->gameObject());
    }
    pops = std::move(kept);
}

void FloatLanes::LiftOffNumbers(const Camera& camera, const RenderBackend& renderer, std::vector<Pop>& pops) {
    if (pops.empty()) return;  // most frames: no germ's number needs measuring
    // Numbers are placed first and measured only when their rows reach a pop's: measuring is the cost, and
    // most numbers are nowhere near a pop.
    struct Number {
        TextSpot spot;
        const WorldText* text;
        Rect box{};
        bool measured = false;
    };
    std::vector<Number> numbers;
    const SpotView view(camera);
    for (const Virus* v : scene().FindAll<Virus>()) {
        if (const WorldText* number = LiveNumber(*v))
            if (const TextSpot spot = SpotOf(view, *number); spot.shown) numbers.push_back({spot, number});
    }
    for (Pop& p : pops) {
        // Up, the way the text rises anyway, over the highest number it meets; a lift can land it on another
        // number, so a few rounds. The camera's tilt makes a world unit a little less than its straight-on
        // pixels, hence the margin on each round.
        for (int round = 0; round < 6 && p.box.size().x > 0.0f; ++round) {
            float top = p.box.min.y;
            for (Number& n : numbers) {
                if (!RowsMeet(n.spot, p.box)) continue;
                if (!n.measured) {
                    n.box = BoxAt(n.spot, renderer, *n.text);
                    n.measured = true;
                }
                if (n.box.size().x > 0.0f && p.box.Overlaps(n.box))
                    top = std::max(top, n.box.max.y + numberGap);
            }
            if (top <= p.box.min.y) break;
            const float depth = camera.WorldToScreen(p.text->transform().position()).z;
            glm::vec3 at = p.up->transform().position();
            at.y += 1.1f * (top - p.box.min.y) * depth / view.pixelsPerUnit;
            p.up->transform().SetPosition(at);
            p.box = ScreenBox(camera, renderer, *p.text);
        }
    }
}

void FloatLanes::OnLateFrame() {
    const Camera* camera = Camera::Main(scene());
    if (!camera) return;
    KeepOneCompliment(*camera);
    const RenderBackend& renderer = engine().renderer();
    std::vector<Pop> pops = ScorePops(*camera, renderer);
    MergeScorePops(*camera, renderer, pops);
    // The cheer's lane is where it starts; over a germ's number it gives way upwards like a pop. Not over
    // the pops: a cheer lifted over a pop over a number ends up under the top panels.
    if (FloatUp* cheer = compliment_.get(); cheer && Live(*cheer))
        if (WorldText* t = cheer->gameObject().GetComponentInChildren<WorldText>())
            pops.push_back({cheer, t, ScreenBox(*camera, renderer, *t)});
    LiftOffNumbers(*camera, renderer, pops);
}

}  // namespace gf
