/*
 * Keeps an object's own active flag and its effective state in step with the transform tree, and
 * reports attached components and state changes to the scene. SetActive and OnParentChanged both
 * feed the parent's state into RefreshActive, which then walks down the subtree. The scene must
 * outlive the object's use of it, since only a plain pointer is kept.
 */
#include "platform/GameObject.h"

#include "platform/Scene.h"

namespace gf {

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), scene_(&scene), transform_(*this), life_(std::make_shared<Liveness>()) {}

// Handles share life_, so they can still read this flag after the object is gone.
GameObject::~GameObject() { life_->alive = false; }

void* GameObject::AllocateComponent(std::size_t size, std::uint8_t* slotClass) {
    return scene_->componentPool_.Allocate(size, slotClass);
}

void GameObject::Attach(ComponentPtr c, std::uint8_t tickMask) {
    c->owner_ = this;
    c->tickMask_ = tickMask;
    // Taken before the move, which leaves c empty; the scene then sees a component with its owner
    // and mask set.
    Component& ref = *c;
    components_.push_back(std::move(c));
    scene_->OnAttached(ref);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const Transform* p = transform_.parent();
    RefreshActive(p ? p->gameObject().activeInHierarchy_ : true);
}

void GameObject::OnParentChanged() {
    const Transform* p = transform_.parent();
    RefreshActive(p ? p->gameObject().activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        scene_->ActiveChanged(*this, now);
    }
    // Copy: a handler may reparent children.
    const std::vector<Transform*> kids = transform_.children();
    // Reads the member again for each child, because a handler may have changed it since now was
    // computed.
    for (Transform* c : kids) c->gameObject().RefreshActive(activeInHierarchy_);
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        Transform* t = at->transform_.Find(part);
        if (!t) return nullptr;
        at = &t->gameObject();
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path gives this object itself; "a/b" looks up "a" here, then "b" under it.
    return const_cast<GameObject*>(at);
}

}  // namespace gf
