// UiSystem: the UI tree in draw order, pointer hit testing with press / drag / up dispatch, and UI drawing.
//
// Hit testing: the topmost active object under the pointer whose ScreenRect takes presses (raycastTarget;
// an object without a ScreenRect counts as taking them) and that has an Image, Button, Slider or
// PointerEvents. Labels alone never catch a press, so text over the touch field does not block aiming. The
// press goes to the first object from the hit one up its parents that has a PointerEvents, Button or Slider;
// an object that catches a press but has none of those up its chain swallows it. Pointer-up goes to the
// object that took the down, wherever the pointer is then.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/ModelLink.h"
#include "platform/Ref.h"
#include "platform/RenderFrame.h"
#include "platform/SafeArea.h"
#include "platform/Ui.h"

namespace gf {

class GameObject;
class Input;
class RenderBackend;
class Scene;

/// PointerEvents::pointerId of the mouse's left button; touches keep their own identifiers.
inline constexpr int kMousePointerId = -1;

/// The UI components of one object (each the first of its kind there).
struct UiParts {
    ScreenRect* rect = nullptr;
    Label* label = nullptr;
    Image* image = nullptr;
    PointerEvents* events = nullptr;
    Button* button = nullptr;
    Slider* slider = nullptr;
    bool empty() const { return !rect && !label && !image && !events && !button && !slider; }
};

class UiSystem {
public:
    /// scene: whose objects the UI trees belong to (it orders the roots).
    explicit UiSystem(const Scene& scene) : scene_(scene) {}

    void Add(ModelKind kind, GameObject& object, Component& part);
    /// object and part are only compared: they may be half destroyed.
    void Drop(ModelKind kind, const GameObject* object, const Component* part);

    struct Node {
        GameObject* object = nullptr;
        Rect rect;                       // pixels
        const UiParts* parts = nullptr;  // null for an object with no UI parts inside a UI tree
    };
    /// Lays out every active UI object for a screen (pixels), in draw order: parents before children,
    /// siblings by ScreenRect::order, then hierarchy order. Later nodes draw on top.
    void Layout(glm::vec2 screen, const SafeInsets& safeArea = {});
    /// The layout; made afresh first if HandleInput has run since the last one.
    const std::vector<Node>& nodes() const;
    float scale() const { return scale_; }

    /// Dispatches this frame's pointer downs, moves and ups on a screen of this size (pixels). The layout
    /// is made afresh when something first needs it (a press, a button or slider under a moving pointer, a
    /// hit test), so a frame with nothing to hit costs no layout.
    void HandleInput(const Input& input, glm::vec2 screen, const SafeInsets& safeArea = {});
    /// The object under a pixel that would take a press there, or nullptr (uses the layout of this frame).
    GameObject* HitTest(glm::vec2 pixel) const;

    /// Appends the draws of the last layout. renderer measures text.
    void Draw(const RenderBackend& renderer, std::vector<UiDraw>& out) const;

private:
    struct Capture {
        std::int64_t key = 0;  // touch id, or the mouse's key
        int pointerId = kMousePointerId;
        Ref<GameObject> target;
        glm::vec2 last{0.0f};
        bool seen = false;         // reported this frame
        bool buttonArmed = false;  // went down on an interactable button
    };

    const UiParts* PartsOf(const GameObject& object) const;
    /// Lays out again if HandleInput has run since the last layout.
    void Fresh() const;
    void LayOut() const;
    void Visit(GameObject& object, const Rect& parentRect) const;
    GameObject* Receiver(GameObject* hit) const;
    void PointerDown(std::int64_t key, int pointerId, glm::vec2 at);
    void PointerMove(std::int64_t key, glm::vec2 at);
    void PointerUp(std::int64_t key, glm::vec2 at);
    Capture* FindCapture(std::int64_t key);
    /// Lets go of a pointer; click: a release over the pressed button presses it.
    void Release(const Capture& capture, glm::vec2 at, bool click);
    const Rect* RectOf(const GameObject& object) const;
    void DrawNode(const Node& node, const RenderBackend& renderer, std::vector<UiDraw>& out) const;

    const Scene& scene_;
    std::unordered_map<const GameObject*, UiParts> parts_;
    // The layout is a cache of the scene's state, made when first asked for after HandleInput.
    mutable std::vector<Node> nodes_;
    mutable std::vector<GameObject*> roots_;
    mutable std::unordered_set<const GameObject*> rootSet_;
    mutable std::vector<GameObject*> kids_;  // scratch for sorting siblings
    mutable float scale_ = 1.0f;
    mutable bool stale_ = false;
    glm::vec2 screen_{0.0f};
    SafeInsets safeArea_;
    std::vector<Capture> captures_;
};

}  // namespace gf
