/*
 * Lays out, draws and feeds input to the UI parts registered through Add and Drop. LayOut walks
 * the scene from each root that holds UI and writes nodes in draw order; Draw reads that list
 * forwards and HitTest backwards, so what is drawn last is hit first. HandleInput stores the
 * screen, marks the layout stale and passes touches or the mouse to PointerDown, PointerMove and
 * PointerUp. A press that finds a receiver becomes a capture, which ties that pointer to one
 * object until Release ends it, whatever lies under the pointer meanwhile.
 */
#include "platform/UiSystem.h"

#include <algorithm>
#include <limits>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/RenderBackend.h"
#include "platform/Scene.h"
#include "platform/UiLayout.h"

namespace gf {

namespace {

// Touch ids come from the device and may take any value but this one.
constexpr std::int64_t kMouseKey = std::numeric_limits<std::int64_t>::min();

// Handle of a slider, as a multiple of its height.
constexpr float kHandleSize = 1.6f;
// Ring width, as a fraction of the smaller side.
constexpr float kRingWidth = 0.12f;
// Label shadow offset, as a fraction of the font size.
constexpr float kShadowOffset = 0.05f;
constexpr float kShadowAlpha = 0.45f;

// A missing part and a disabled one count the same.
template <class T>
bool On(const T* part) {
    return part && part->enabled;
}

// Objects without a ScreenRect sort as order 0, level with rects that keep the default.
int OrderOf(const UiParts* parts) {
    return parts && parts->rect ? parts->rect->order : 0;
}

bool Visible(const glm::vec4& color) {
    return color.a > 0.0f;
}

// A button that is not interactable shows disabledColor even while it is held down.
glm::vec4 ButtonTint(const Button& b) {
    if (!b.interactable) return b.disabledColor;
    return b.pressedNow() ? b.pressedColor : b.normalColor;
}

// The inverse of Slider::normalized for a pointer: over a rect from x = 100 to 300, x = 150 gives
// t = 0.25, which is 2 on a range of 0 to 8. Positions past an end give that end, and a rect
// without width gives minValue.
float SliderValueAt(const Slider& slider, const Rect& rect, float x) {
    const float width = rect.size().x;
    const float t = width > 0.0f ? std::clamp((x - rect.min.x) / width, 0.0f, 1.0f) : 0.0f;
    return slider.minValue + t * (slider.maxValue - slider.minValue);
}

UiDraw Box(UiDraw::Kind kind, glm::vec2 min, glm::vec2 max, const glm::vec4& color) {
    UiDraw d;
    d.kind = kind;
    d.min = min;
    d.max = max;
    d.color = color;
    return d;
}

void DrawImage(const Image& image, const Rect& r, const glm::vec4& color, float scale,
               std::vector<UiDraw>& out) {
    if (!Visible(color)) return;
    switch (image.shape) {
        case 1:
            out.push_back(Box(UiDraw::Kind::Circle, r.min, r.max, color));
            return;
        case 2: {
            UiDraw ring = Box(UiDraw::Kind::Circle, r.min, r.max, color);
            ring.filled = false;
            // A 100 x 50 ring is 0.12 * 50 = 6 pixels thick; small rings stay at least 1 pixel
            // thick.
            ring.thickness = std::max(1.0f, kRingWidth * std::min(r.size().x, r.size().y));
            out.push_back(ring);
            return;
        }
        default: {
            // Fill and rounding apply to this shape only. A fill above 1 counts as whole; zero, a
            // negative value or NaN draws nothing.
            const float fill = std::min(image.fill, 1.0f);
            if (!(fill > 0.0f)) return;
            glm::vec2 max = r.max;
            if (image.fillVertical)
                max.y = r.min.y + fill * r.size().y;
            else
                max.x = r.min.x + fill * r.size().x;
            UiDraw d = Box(UiDraw::Kind::Rect, r.min, max, color);
            d.rounding = std::max(0.0f, image.rounding * scale);
            out.push_back(d);
            return;
        }
    }
}

void DrawSlider(const Slider& slider, const Rect& r, float scale, std::vector<UiDraw>& out) {
    const float rounding = std::max(0.0f, slider.rounding * scale);
    if (Visible(slider.backColor)) {
        UiDraw back = Box(UiDraw::Kind::Rect, r.min, r.max, slider.backColor);
        back.rounding = rounding;
        out.push_back(back);
    }
    const float t = slider.normalized();
    const float x = r.min.x + t * r.size().x;
    if (t > 0.0f && Visible(slider.fillColor)) {
        UiDraw fill = Box(UiDraw::Kind::Rect, r.min, {x, r.max.y}, slider.fillColor);
        fill.rounding = rounding;
        out.push_back(fill);
    }
    if (slider.showHandle && slider.interactable && Visible(slider.handleColor)) {
        // A bar 20 pixels high gets a handle 32 across, centred on the end of the fill, so it
        // overhangs the bar.
        const float half = 0.5f * kHandleSize * r.size().y;
        const glm::vec2 c(x, r.center().y);
        out.push_back(Box(UiDraw::Kind::Circle, c - half, c + half, slider.handleColor));
    }
}

void DrawLabel(const Label& label, const Rect& r, float scale, const RenderBackend& renderer,
               std::vector<UiDraw>& out) {
    float size = label.fontSize * scale;
    if (label.text.empty() || !(size > 0.0f) || !Visible(label.color)) return;
    // The box hugs the text so what the player sees can be read off the frame.
    float width = renderer.TextWidth(label.text, size, label.bold);
    // Shrinks by the ratio of the widths, then measures again, since the box is built from the
    // measured width. Text 200 wide in a rect of 100 is drawn at half size.
    if (label.shrinkToFit && width > r.size().x && width > 0.0f) {
        size *= r.size().x / width;
        width = renderer.TextWidth(label.text, size, label.bold);
    }
    float x = r.center().x - 0.5f * width;
    if (label.align == TextAlign::Left) x = r.min.x;
    if (label.align == TextAlign::Right) x = r.max.x - width;
    UiDraw text = Box(UiDraw::Kind::Text, {x, r.min.y}, {x + width, r.max.y}, label.color);
    text.text = label.text;
    text.fontSize = size;
    text.align = static_cast<int>(label.align);
    text.bold = label.bold;
    if (label.shadow) {
        // Right and down, as y grows upwards. Size 32 gives 1.6 pixels; below size 20 the minimum
        // of 1 pixel applies.
        const glm::vec2 o(std::max(1.0f, size * kShadowOffset), -std::max(1.0f, size * kShadowOffset));
        UiDraw shade = text;
        shade.min += o;
        shade.max += o;
        // Scaled by the label's alpha so the shadow fades with the text.
        shade.color = {0.0f, 0.0f, 0.0f, kShadowAlpha * label.color.a};
        // Goes in before the text so that it is drawn beneath.
        out.push_back(std::move(shade));
    }
    out.push_back(std::move(text));
}

}  // namespace

void UiSystem::Add(ModelKind kind, GameObject& object, Component& part) {
    UiParts& p = parts_[&object];
    // Each slot keeps the first part of its kind, as GetComponent would find it.
    const auto fill = [&](auto*& slot) {
        using T = std::remove_reference_t<decltype(*slot)>;
        if (!slot) slot = static_cast<T*>(&part);
    };
    switch (kind) {
        case ModelKind::ScreenRect:
            fill(p.rect);
            break;
        case ModelKind::Label:
            fill(p.label);
            break;
        case ModelKind::Image:
            fill(p.image);
            break;
        case ModelKind::PointerEvents:
            fill(p.events);
            break;
        case ModelKind::Button:
            fill(p.button);
            break;
        case ModelKind::Slider:
            fill(p.slider);
            break;
        default:
            break;
    }
    // The lookup above makes an entry even for a kind with no slot here; an empty one is taken out
    // again.
    if (p.empty()) parts_.erase(&object);
}

void UiSystem::Drop(ModelKind kind, const GameObject* object, const Component* part) {
    const auto it = parts_.find(object);
    if (it == parts_.end()) return;
    UiParts& p = it->second;
    const auto clear = [&](auto*& slot) {
        // Compares identity: dropping a second part of a kind, which holds no slot, leaves the
        // first registered.
        if (static_cast<const Component*>(slot) == part) slot = nullptr;
    };
    switch (kind) {
        case ModelKind::ScreenRect:
            clear(p.rect);
            break;
        case ModelKind::Label:
            clear(p.label);
            break;
        case ModelKind::Image:
            clear(p.image);
            break;
        case ModelKind::PointerEvents:
            clear(p.events);
            break;
        case ModelKind::Button:
            clear(p.button);
            break;
        case ModelKind::Slider:
            clear(p.slider);
            break;
        default:
            break;
    }
    if (p.empty()) parts_.erase(it);
    // The last layout may still name it.
    std::erase_if(nodes_, [object](const Node& n) { return n.object == object; });
}

const UiParts* UiSystem::PartsOf(const GameObject& object) const {
    const auto it = parts_.find(&object);
    return it == parts_.end() ? nullptr : &it->second;
}

// Lays out at once, while HandleInput only marks the layout stale and leaves the work to the first
// query.
void UiSystem::Layout(glm::vec2 screen, const SafeInsets& safeArea) {
    screen_ = screen;
    safeArea_ = safeArea;
    LayOut();
}

const std::vector<UiSystem::Node>& UiSystem::nodes() const {
    Fresh();
    return nodes_;
}

void UiSystem::Fresh() const {
    if (stale_) LayOut();
}

void UiSystem::LayOut() const {
    stale_ = false;
    const glm::vec2 screen = screen_;
    scale_ = UiScale(screen);
    nodes_.clear();
    rootSet_.clear();
    roots_.clear();
    // Climbs from every object with parts to its topmost ancestor; the set keeps a root once
    // however many parts hang below it.
    for (const auto& [object, parts] : parts_) {
        const GameObject* root = object;
        while (const Transform* p = root->transform().parent()) root = &p->gameObject();
        rootSet_.insert(root);
    }
    // Roots in scene order, so equal orders draw as they were made.
    for (const auto& o : scene_.objects())
        if (!o->transform().parent() && rootSet_.contains(o.get())) roots_.push_back(o.get());
    std::stable_sort(roots_.begin(), roots_.end(), [this](const GameObject* a, const GameObject* b) {
        return OrderOf(PartsOf(*a)) < OrderOf(PartsOf(*b));
    });
    const Rect whole{{0.0f, 0.0f}, screen};
    for (GameObject* root : roots_) Visit(*root, whole);
}

// Depth first, the object before its children, so nodes_ comes out back to front. An object that
// is inactive or being removed cuts off its whole subtree. One without a ScreenRect hands its
// parent's rectangle down unchanged, and one without parts gets no node though its children are
// still visited.
void UiSystem::Visit(GameObject& object, const Rect& parentRect) const {
    if (!object.activeInHierarchy() || object.removing()) return;
    const UiParts* parts = PartsOf(object);
    const Rect rect =
        parts && parts->rect ? PlaceRect(*parts->rect, parentRect, scale_, {screen_, safeArea_}) : parentRect;
    if (parts) nodes_.push_back({&object, rect, parts});
    const std::vector<Transform*>& children = object.transform().children();
    const auto orderOf = [this](const Transform* t) { return OrderOf(PartsOf(t->gameObject())); };
    if (std::is_sorted(children.begin(), children.end(),
                       [&](const Transform* a, const Transform* b) { return orderOf(a) < orderOf(b); })) {
        // Siblings are usually in order already: no copy to sort. Index loop: nothing here changes the
        // hierarchy, but the list is the transform's own.
        for (std::size_t i = 0; i < children.size(); ++i) Visit(children[i]->gameObject(), rect);
        return;
    }
    // The scratch list is shared by every level: take this level's part off its end.
    const std::size_t first = kids_.size();
    for (Transform* c : children) kids_.push_back(&c->gameObject());
    std::stable_sort(kids_.begin() + static_cast<std::ptrdiff_t>(first), kids_.end(),
                     [this](const GameObject* a, const GameObject* b) {
                         return OrderOf(PartsOf(*a)) < OrderOf(PartsOf(*b));
                     });
    // Indices, not iterators: deeper calls append to kids_ and may move its storage. Each call
    // trims the list back to the length it found, so this level's entries stay in place.
    for (std::size_t i = first; i < first + children.size(); ++i) Visit(*kids_[i], rect);
    kids_.resize(first);
}

// Null for an object the layout left out, such as an inactive one. The pointer goes into nodes_,
// so the next layout or Drop can invalidate it: use it at once.
const Rect* UiSystem::RectOf(const GameObject& object) const {
    Fresh();
    for (const Node& n : nodes_)
        if (n.object == &object) return &n.rect;
    return nullptr;
}

GameObject* UiSystem::HitTest(glm::vec2 pixel) const {
    Fresh();
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        const GameObject& o = *it->object;
        // A handler earlier this frame may have hidden or removed it.
        if (!o.activeInHierarchy() || o.removing()) continue;
        const UiParts& p = *it->parts;
        // Only this object lets the press through; its children have nodes of their own and can
        // still be hit.
        if (p.rect && !p.rect->raycastTarget) continue;
        // A bare rect or a label alone takes no presses. An enabled image does even at alpha 0,
        // since colour is not looked at.
        if (!On(p.image) && !On(p.button) && !On(p.slider) && !On(p.events)) continue;
        if (it->rect.Contains(pixel)) return it->object;
    }
    return nullptr;
}

// Climbs from the object hit to the nearest one that can react, so a press on an icon inside a
// button reaches the button. Null means the press is swallowed: nothing beneath the hit object is
// tried.
GameObject* UiSystem::Receiver(GameObject* hit) const {
    for (GameObject* o = hit; o;) {
        if (const UiParts* p = PartsOf(*o); p && (On(p->events) || On(p->button) || On(p->slider))) return o;
        const Transform* parent = o->transform().parent();
        o = parent ? &parent->gameObject() : nullptr;
    }
    return nullptr;
}

UiSystem::Capture* UiSystem::FindCapture(std::int64_t key) {
    for (Capture& c : captures_)
        if (c.key == key) return &c;
    return nullptr;
}

void UiSystem::HandleInput(const Input& input, glm::vec2 screen, const SafeInsets& safeArea) {
    screen_ = screen;
    safeArea_ = safeArea;
    stale_ = true;
    // PointerDown and PointerMove set seen again; a capture still false after the events has lost
    // its pointer. A mouse press held when touches arrive ends this way too.
    for (Capture& c : captures_) c.seen = false;
    // The pilot's pointer shows up both as touch 0 and as the mouse: while there are touches, they win.
    if (!input.touches().empty()) {
        for (const TouchPoint& t : input.touches()) {
            switch (t.phase) {
                case TouchPoint::Phase::Began:
                    PointerDown(t.id, static_cast<int>(t.id), t.position);
                    break;
                case TouchPoint::Phase::Moved:
                case TouchPoint::Phase::Stationary:
                    PointerMove(t.id, t.position);
                    break;
                case TouchPoint::Phase::Ended:
                    PointerUp(t.id, t.position);
                    break;
            }
        }
    } else {
        const glm::vec2 m = input.mousePosition();
        // Down, move, up in this order lets a press and release within one frame still count as a
        // click.
        if (input.GetMouseButtonDown(0)) PointerDown(kMouseKey, kMousePointerId, m);
        if (input.GetMouseButton(0)) PointerMove(kMouseKey, m);
        if (input.GetMouseButtonUp(0)) PointerUp(kMouseKey, m);
    }
    // A pointer that vanished without an up (focus lost, device gone) lets go where it was last seen.
    for (std::size_t i = 0; i < captures_.size();) {
        if (captures_[i].seen) {
            ++i;
            continue;
        }
        // Copied and taken out before Release runs handlers. The index stays, as the next capture
        // has moved into this place. With click false the up handlers run but onPress does not.
        const Capture gone = captures_[i];
        captures_.erase(captures_.begin() + static_cast<std::ptrdiff_t>(i));
        Release(gone, gone.last, false);
    }
}

void UiSystem::PointerDown(std::int64_t key, int pointerId, glm::vec2 at) {
    // A second down without an up first ends the old press, without a click, so a key has one
    // capture at most.
    if (Capture* old = FindCapture(key)) {
        const Capture stale = *old;
        std::erase_if(captures_, [key](const Capture& c) { return c.key == key; });
        Release(stale, stale.last, false);
    }
    GameObject* target = Receiver(HitTest(at));
    // Without a capture, later moves of this pointer are ignored: sliding onto a button from
    // outside does not press it.
    if (!target) return;
    Capture capture;
    capture.key = key;
    capture.pointerId = pointerId;
    capture.target = target->Self();
    capture.last = at;
    capture.seen = true;
    const UiParts* p = PartsOf(*target);
    // Fixed at the press: a button made interactable while the pointer is down does not click on
    // release.
    capture.buttonArmed = p && On(p->button) && p->button->interactable;
    captures_.push_back(capture);

    if (p && On(p->events)) {
        // Set before the handlers run, so they see held() as true.
        p->events->held_ = true;
        p->events->pointerId_ = pointerId;
        const auto handlers = p->events->onPointerDown;  // a handler may add more
        for (const auto& h : handlers)
            if (h) h(at);
    }
    // Parts may have changed under the handlers.
    if (!capture.target || !target->activeInHierarchy()) return;
    p = PartsOf(*target);
    if (!p) return;
    if (On(p->button) && p->button->interactable) p->button->pressed_ = true;
    // The value jumps to the pointer on the press itself, before any move.
    if (On(p->slider) && p->slider->interactable)
        if (const Rect* r = RectOf(*target)) p->slider->SetValue(SliderValueAt(*p->slider, *r, at.x));
}

void UiSystem::PointerMove(std::int64_t key, glm::vec2 at) {
    Capture* c = FindCapture(key);
    if (!c) return;
    // Comes before the early returns: a pointer whose target is hidden is still present and must
    // not be taken for vanished.
    c->seen = true;
    c->last = at;
    GameObject* target = c->target.get();
    if (!target || !target->activeInHierarchy()) return;
    const UiParts* p = PartsOf(*target);
    if (!p) return;
    // The pressed look follows the finger on and off the button.
    if (p->button)
        p->button->pressed_ = c->buttonArmed && p->button->interactable && Receiver(HitTest(at)) == target;
    // No hit test here: a drag goes on outside the slider, held to the ends of its range.
    if (On(p->slider) && p->slider->interactable)
        if (const Rect* r = RectOf(*target)) p->slider->SetValue(SliderValueAt(*p->slider, *r, at.x));
}

void UiSystem::PointerUp(std::int64_t key, glm::vec2 at) {
    Capture* c = FindCapture(key);
    if (!c) return;
    // Brings a slider to the final position before the up handlers run.
    PointerMove(key, at);
    const Capture done = *c;
    // Taken out before Release, so its handlers run with the capture already gone.
    std::erase_if(captures_, [key](const Capture& x) { return x.key == key; });
    Release(done, at, true);
}

// Ends a press in a fixed order: decide the click, clear the pressed and held marks, run the up
// handlers, then click.
void UiSystem::Release(const Capture& capture, glm::vec2 at, bool click) {
    GameObject* target = capture.target.get();
    if (!target) return;
    const UiParts* p = PartsOf(*target);
    if (!p) return;
    const bool live = target->activeInHierarchy() && !target->removing();
    // Decided before the up handlers run: they may hide or move things.
    const bool pressed = click && live && capture.buttonArmed && On(p->button) && p->button->interactable &&
                         Receiver(HitTest(at)) == target;
    // Cleared even on a hidden or disabled target, so that it does not come back looking pressed.
    if (p->button) p->button->pressed_ = false;
    if (p->events) {
        p->events->held_ = false;
        p->events->pointerId_ = -1;
        if (live && p->events->enabled) {
            const auto handlers = p->events->onPointerUp;
            for (const auto& h : handlers)
                if (h) h(at);
        }
    }
    // An up handler may have removed the object or its button, so both are checked again. Click
    // tests interactable once more, so a handler that turned the button off also stops onPress.
    if (!pressed || !capture.target) return;
    p = PartsOf(*target);
    if (p && p->button) p->button->Click();
}

void UiSystem::Draw(const RenderBackend& renderer, std::vector<UiDraw>& out) const {
    Fresh();
    for (const Node& n : nodes_) DrawNode(n, renderer, out);
}

void UiSystem::DrawNode(const Node& node, const RenderBackend& renderer, std::vector<UiDraw>& out) const {
    const UiParts& p = *node.parts;
    // Later parts cover earlier ones: image, then slider, then label.
    if (On(p.image)) {
        glm::vec4 color = p.image->color;
        // The tint multiplies: an image alpha of 0.5 under the default disabledColor becomes 0.3.
        // Slider and label colours are not tinted.
        if (On(p.button)) color *= ButtonTint(*p.button);
        DrawImage(*p.image, node.rect, color, scale_, out);
    }
    if (On(p.slider)) DrawSlider(*p.slider, node.rect, scale_, out);
    if (On(p.label)) DrawLabel(*p.label, node.rect, scale_, renderer, out);
}

}  // namespace gf
