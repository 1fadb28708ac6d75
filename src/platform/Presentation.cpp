/*
 * Turns the registered components into one reusable RenderFrame and passes it to the renderer.
 * Register and Unregister keep a list per ModelKind, and the gathering code walks those lists,
 * passing over whatever Shown rejects. Present calls BuildFrame, which refills the frame with the
 * world first, then the UI, then the cursor, and draws the result. BuildFrame and lastFrame refer
 * to the same stored frame, so the next build overwrites what an earlier caller was given.
 */
#include "platform/Presentation.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Line.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleEffect.h"
#include "platform/RenderBackend.h"
#include "platform/Ui.h"
#include "platform/Window.h"
#include "platform/WorldText.h"

namespace gf {

namespace {

bool Shown(const Component& c) {
    const GameObject& o = c.gameObject();
    return c.enabled && o.activeInHierarchy() && !o.removing();
}

// The cast is unchecked: T must be the class registered under that list's kind. The callback must
// not register or unregister components of that kind, since this would invalidate the running
// loop.
template <class T, class Fn>
void ForEachShown(const std::vector<Component*>& list, Fn&& fn) {
    for (Component* c : list)
        if (Shown(*c)) fn(static_cast<T&>(*c));
}

}  // namespace

Presentation::Presentation(Engine& engine) : engine_(engine), ui_(engine.scene()) {}

// Appending keeps registration order, which decides the main camera and the light when several
// qualify. The list holds a bare pointer, so the component must be unregistered before it is
// destroyed.
void Presentation::Register(ModelKind kind, Component& component) {
    models_[Index(kind)].push_back(&component);
    if (IsUiKind(kind)) ui_.Add(kind, component.gameObject(), component);
}

void Presentation::Unregister(ModelKind kind, const Component* component, const GameObject* object) {
    std::erase(models_[Index(kind)], component);
    if (IsUiKind(kind)) ui_.Drop(kind, object, component);
}

Camera* Presentation::MainCamera() const {
    for (Component* c : models_[Index(ModelKind::Camera)]) {
        auto* camera = static_cast<Camera*>(c);
        // A main camera that is disabled or inactive is passed over, so a later one can take its
        // place.
        if (camera->isMain && Shown(*camera)) return camera;
    }
    return nullptr;
}

void Presentation::HandleInput() {
    const RenderBackend& renderer = engine_.renderer();
    ui_.HandleInput(engine_.input(), renderer.ScreenSize(), renderer.SafeArea());
}

void Presentation::Present() {
    BuildFrame();
    engine_.renderer().Draw(frame_);
    if (Window* window = engine_.window()) {
        const int shown = cursor.systemCursorShown() ? 1 : 0;
        // The stored state starts at -1, which matches neither 0 nor 1, so the first call with a
        // window sets the cursor; later calls do so only on a change.
        if (shown != systemCursorShown_) window->SetCursorVisible(shown == 1);
        systemCursorShown_ = shown;
    }
}

const RenderFrame& Presentation::BuildFrame() {
    frame_.ClearDraws();
    GatherWorld();
    RenderBackend& renderer = engine_.renderer();
    ui_.Layout(renderer.ScreenSize(), renderer.SafeArea());
    ui_.Draw(renderer, frame_.ui);
    FollowCursor();
    // UI elements are drawn in list order, so the cursor has to be added last to lie on top.
    cursor.Draw(frame_.ui);
    return frame_;
}

void Presentation::FollowCursor() {
    cursor.position = engine_.input().mousePosition();
}

void Presentation::GatherWorld() {
    frame_.sky = sky;
    const Camera* camera = MainCamera();
    frame_.camera = camera ? camera->view() : CameraView{};

    // Only the draw lists are cleared between frames; without this reset, the last light would
    // linger after it was hidden.
    frame_.light = DirectionalLight{};
    for (Component* c : models_[Index(ModelKind::Light)]) {
        if (!Shown(*c)) continue;
        const auto& light = static_cast<const Light&>(*c);
        frame_.light.direction = light.transform().forward();
        frame_.light.color = light.color;
        frame_.light.intensity = light.intensity;
        frame_.light.ambient = light.ambient;
        break;
    }

    ForEachShown<MeshRenderer>(models_[Index(ModelKind::MeshRenderer)], [&](MeshRenderer& r) {
        if (!r.visible || !r.mesh) return;
        MeshDraw d;
        const glm::vec4 base = r.material ? r.material->color : glm::vec4(1.0f);
        d.color = base * r.tint;
        // Written as a negation so that a NaN alpha is skipped too. Material alpha 0.5 with tint
        // alpha 0.5 gives 0.25, which is kept.
        if (!(d.color.a > 0.0f)) return;
        d.mesh = r.mesh;
        d.model = r.transform().localToWorld();
        if (r.material) {
            d.specular = r.material->specular;
            d.emission = r.material->emission;
        }
        frame_.meshes.push_back(std::move(d));
    });

    ForEachShown<Line>(models_[Index(ModelKind::Line)], [&](Line& line) {
        if (!line.visible) return;
        frame_.lines.push_back({line.WorldPoint(0), line.WorldPoint(1), line.color, line.width});
    });

    ForEachShown<ParticleEffect>(models_[Index(ModelKind::Particles)], [&](ParticleEffect& fx) {
        if (!fx.visible) return;
        const ParticleSettings& s = fx.settings;
        const int shape = std::clamp(s.shape, 0, 2);
        for (const ParticleEffect::Particle& p : fx.particles()) {
            // Age 0.3 of life 0.6 gives t = 0.5, so size 0.3 fading to 0 is drawn at 0.15. A life
            // of zero counts as finished, which also avoids dividing by it.
            const float t = p.life > 0.0f ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1.0f;
            BillboardDraw b;
            b.position = p.position;
            b.size = std::max(0.0f, s.sizeStart + (s.sizeEnd - s.sizeStart) * t);
            b.color = s.colorStart + (s.colorEnd - s.colorStart) * t;
            b.rotation = p.rotation;
            b.shape = shape;
            if (b.size > 0.0f && b.color.a > 0.0f) frame_.billboards.push_back(b);
        }
    });

    const auto text = [&](const Component& c, const std::string& s, float height, const glm::vec4& color,
                          bool outline) {
        if (s.empty()) return;
        WorldTextDraw d;
        d.position = c.transform().position();
        d.text = s;
        // The absolute value keeps the height positive under a mirrored, negative y scale.
        d.height = height * std::abs(c.transform().lossyScale().y);
        d.color = color;
        d.outline = outline;
        frame_.texts.push_back(std::move(d));
    };
    ForEachShown<WorldText>(models_[Index(ModelKind::WorldText)],
                            [&](WorldText& t) { text(t, t.text, t.height, t.color, t.outline); });
    ForEachShown<TextMesh>(models_[Index(ModelKind::TextMesh)], [&](TextMesh& t) {
        // Font size 20 with character size 0.5 gives a height of 1 world unit before the object's
        // scale.
        text(t, t.text, static_cast<float>(t.fontSize) * t.characterSize / 10.0f, t.color, true);
    });
}

// Reads the live components rather than the stored frame, so it needs no earlier BuildFrame.
// Labels come first, then world texts, then 3D texts.
std::vector<ShownText> Presentation::ShownTexts() const {
    std::vector<ShownText> out;
    const auto add = [&](const Component& c, const std::string& text) {
        if (!text.empty()) out.push_back({c.gameObject().name, text});
    };
    ForEachShown<Label>(models_[Index(ModelKind::Label)], [&](Label& l) { add(l, l.text); });
    ForEachShown<WorldText>(models_[Index(ModelKind::WorldText)], [&](WorldText& t) { add(t, t.text); });
    ForEachShown<TextMesh>(models_[Index(ModelKind::TextMesh)], [&](TextMesh& t) { add(t, t.text); });
    return out;
}

}  // namespace gf
