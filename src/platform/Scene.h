// Scene: owns the live objects, dispatches the component calls and applies removals at the end of a frame.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Template.h"

namespace gf {

class Engine;

class Scene {
public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return *engine_; }

    /// A new, empty, active object. Inside a build or spawn its components are created at the end of it;
    /// otherwise each component is created as it is added.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    /// A fresh copy of the template at position, with rotation (the template's own when absent). Its
    /// components are created before this returns and start at the next frame; the caller may change it
    /// in between.
    GameObject& Spawn(const Template& tpl, const glm::vec3& position, std::optional<glm::quat> rotation = {});
    /// Runs build with creation calls held until it returns (scene building).
    void Build(const std::function<void(Scene&)>& build);

    /// Removes the object (and its children) at the end of this frame.
    void Remove(GameObject& object);
    /// Removes the object after `seconds` of game time.
    void Remove(GameObject& object, double seconds);

    /// First live, active component of type T, in creation order.
    template <class T>
    T* FindFirst() const {
        for (const TypeHit& h : HitsOf(typeid(T), &CastTo<T>)) {
            const GameObject& o = *h.owner;
            if (!o.removing_ && o.activeInHierarchy_) return static_cast<T*>(h.typed);
        }
        return nullptr;
    }
    /// Every live component of type T (active ones only unless told), in creation order.
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> out;
        FindAll(out, includeInactive);
        return out;
    }
    /// FindAll into out (cleared first), so a caller searching every frame can keep its buffer.
    template <class T>
    void FindAll(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        for (const TypeHit& h : HitsOf(typeid(T), &CastTo<T>)) {
            const GameObject& o = *h.owner;
            if (o.removing_ || (!includeInactive && !o.activeInHierarchy_)) continue;
            out.push_back(static_cast<T*>(h.typed));
        }
    }
    /// First live object with this name (active or not).
    GameObject* Find(std::string_view name) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::size_t ObjectCount() const { return objects_.size(); }

    /// Delivers a begun contact / overlap to the created components of an active, live object.
    void SendContact(GameObject& to, const Contact& contact);
    void SendTriggerEntry(GameObject& to, Collider& other);

    // The frame's phases, run by the engine in order.
    void RunPhysicsTicks();
    void RunStarts();
    void RunFrames();
    void RunLateFrames();
    /// Applies removals that are due; with everything = true removes all objects not kept across loads.
    void FlushRemovals(bool everything = false);
    /// Removes every object at once, kept ones included (engine shutdown).
    void Clear();

private:
    friend class Component;
    friend class GameObject;
    // FindFirst and FindAll are called every frame by game code: each type's components are listed once,
    // kept up to date as components arrive and objects go, and rebuilt only when an older object gets a
    // new component (the list must stay in creation order).
    // The owner rides along: the searches and the removal sweep read its flags, and the components of
    // rarely searched types are seldom in the cache.
    struct TypeHit {
        Component* component;
        const GameObject* owner;
        void* typed;  // the component as the searched type
    };
    using CastFn = void* (*)(Component*);
    template <class T>
    static void* CastTo(Component* c) {
        return dynamic_cast<T*>(c);
    }
    struct TypeIndex {
        const std::type_info* type;
        CastFn cast;
        std::vector<TypeHit> hits;
        bool stale = true;
        // Whether each concrete component type is one: a cast costs far more than this look-up.
        std::unordered_map<const std::type_info*, bool> verdicts;
        void* Cast(Component& c);
    };
    const std::vector<TypeHit>& HitsOf(const std::type_info& type, CastFn cast) const;
    void OnAttached(Component& c);
    void CreateComponent(Component& c);
    void QueueStart(Component& c);
    void ActiveChanged(GameObject& o, bool nowActive);
    void MarkRemoving(GameObject& o, double at);
    void DestroyMarked();

    Engine* engine_;
    // Before objects_: the components it holds go before it does.
    ComponentPool componentPool_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> pendingCreate_;
    std::vector<Component*> pendingStart_;
    // A ticking component with a copy of its owner's active state, so a tick loop reads nothing of the
    // owner (most owners are out of the cache by then); and its place, by which removal sweeps find it
    // without reading any component. Sixteen bytes: the loops walk the lists every frame.
    struct Tick {
        Component* component;
        std::uint64_t order : 63;  // the component's tickOrder_: every list stays sorted by it
        std::uint64_t active : 1;  // owner->activeInHierarchy_, kept by ActiveChanged
    };
    /// Sets the active copy of c's entries in the tick lists.
    void SetTicksActive(const Component& c, bool active);
    template <void (Component::*Call)(), std::uint8_t kBit>
    void RunTicks(std::vector<Tick>& list);
    void Wake(Component& c, std::uint8_t bit);
    std::vector<Tick> physicsTicks_;
    std::vector<Tick> frameTicks_;
    std::vector<Tick> lateTicks_;
    // The tick loop under way: the list, the place of the component being called and the end of the
    // pass, moved when a component wakes in the middle of it (which sets passMoved_).
    std::vector<Tick>* running_ = nullptr;
    std::size_t cursor_ = 0;
    std::size_t passEnd_ = 0;
    bool passMoved_ = false;
    std::uint64_t nextTickOrder_ = 0;
    mutable std::vector<TypeIndex> typeIndex_;
    // Objects marked for removal since the last flush, and those with a removal time pending.
    std::vector<GameObject*> marked_;
    std::vector<GameObject*> delayed_;
    double nextDue_ = 0.0;  // earliest removal time in delayed_
    std::uint64_t nextSerial_ = 0;
    int buildDepth_ = 0;
};

}  // namespace gf
