// ModelLink: a component's entry in the presentation's registries, dropped when the link ends.
#pragma once

#include <cstdint>

namespace gf {

class Component;
class GameObject;
class Presentation;

/// What a registered component is to the presentation.
enum class ModelKind : std::uint8_t {
    MeshRenderer,
    Light,
    Line,
    Particles,
    WorldText,
    TextMesh,
    Camera,
    // UI parts, grouped by their object.
    ScreenRect,
    Label,
    Image,
    PointerEvents,
    Button,
    Slider,
};
inline constexpr int kModelKinds = static_cast<int>(ModelKind::Slider) + 1;
constexpr bool IsUiKind(ModelKind kind) {
    return kind >= ModelKind::ScreenRect;
}

/// Held by a presentation component: Join in OnCreate, Reset in OnRemove. The destructor resets too, so a
/// component destroyed without its removal call leaves nothing dangling behind.
class ModelLink {
public:
    ModelLink() = default;
    ~ModelLink() { Reset(); }
    ModelLink(const ModelLink&) = delete;
    ModelLink& operator=(const ModelLink&) = delete;

    /// Registers the component with its engine's presentation (again, if already registered).
    void Join(ModelKind kind, Component& component);
    void Reset();
    bool linked() const { return presentation_ != nullptr; }

private:
    // Not owned; the engine's presentation outlives every component of its scene.
    Presentation* presentation_ = nullptr;
    Component* component_ = nullptr;
    const GameObject* object_ = nullptr;
    ModelKind kind_ = ModelKind::MeshRenderer;
};

}  // namespace gf
