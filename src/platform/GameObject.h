// GameObject: a scene object with a name, tag, layer, active flag, transform and components.
#pragma once

#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/Component.h"
#include "platform/ComponentPool.h"
#include "platform/Ref.h"
#include "platform/Transform.h"

namespace gf {

class Scene;

/// Layers an object can be on; ray casts skip IgnoreRays by default.
enum Layer : int { kDefaultLayer = 0, kIgnoreRaysLayer = 2, kUiLayer = 5 };
constexpr std::uint32_t LayerBit(int layer) {
    return 1u << layer;
}
constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr std::uint32_t kDefaultRayLayers = kAllLayers & ~LayerBit(kIgnoreRaysLayer);

class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag;
    int layer = kDefaultLayer;
    /// Survives scene loads (meaningful on root objects; children go with their root).
    bool keepAcrossLoads = false;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return activeSelf_; }
    /// Active itself and all its parents.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    /// Pending removal (at the end of this frame or after its delay).
    bool removing() const { return removing_; }
    bool alive() const { return life_->alive; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(alignof(T) <= ComponentPool::kGrain,
                      "a component's alignment must fit the pool's slots");
        std::uint8_t slot = 0;
        T* c = ::new (AllocateComponent(sizeof(T), &slot)) T(std::forward<Args>(args)...);
        c->poolSlot_ = slot;
        Attach(ComponentPtr(c), TickMaskOf<T>());
        return *c;
    }
    /// The first component of type T on this object alone, or nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            Component* const component = c.get();
            // Mostly the component found is of exactly the asked type: a type check costs far less than a
            // cast through the class tree.
            if constexpr (requires(Component * p) { static_cast<T*>(p); })
                if (typeid(*component) == typeid(T)) return static_cast<T*>(component);
            if (auto* t = dynamic_cast<T*>(component)) return t;
        }
        return nullptr;
    }
    template <class T>
    Ref<T> GetRef() const {
        return Ref<T>(GetComponent<T>(), life_);
    }
    /// The first T on this object or any descendant (depth first), or nullptr.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = true) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = true) const;
    const std::vector<ComponentPtr>& components() const { return components_; }

    /// A handle that reads as null once this object is removed.
    Ref<GameObject> Self() { return Ref<GameObject>(this, life_); }
    const std::shared_ptr<Liveness>& life() const { return life_; }
    /// Child by name; a path "a/b" descends.
    GameObject* FindChild(std::string_view path) const;

private:
    friend class Scene;
    friend class Transform;
    /// Storage from the scene's component pool.
    void* AllocateComponent(std::size_t size, std::uint8_t* slotClass);
    void Attach(ComponentPtr c, std::uint8_t tickMask);
    void OnParentChanged();
    void RefreshActive(bool parentActive);

    Scene* scene_;
    Transform transform_;
    std::vector<ComponentPtr> components_;
    std::shared_ptr<Liveness> life_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool removing_ = false;
    double removeAt_ = -1.0;
    std::uint64_t serial_ = 0;  // creation order within the scene
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* c : transform_.children()) {
        const GameObject& child = c->gameObject();
        if (!includeInactive && !child.activeInHierarchy()) continue;
        if (auto* t = child.GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* c : transform_.children()) c->gameObject().GetComponentsInChildren(out, includeInactive);
}

}  // namespace gf
