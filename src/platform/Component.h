// Component: the base of every piece of game logic attached to a scene object, and the calls it receives.
//
// Call order (each at most as stated; an inactive object gets none):
//   OnCreate       when created: inside Spawn, or while a scene is built (all creation calls before
//                  any start)
//   OnStart        once, before the first physics tick or frame tick (a copy spawned during a frame
//                  starts at the next frame; in a freshly loaded scene this is "level start")
//   OnPhysicsTick  every physics step;  OnFrame every frame;  OnLateFrame after every OnFrame
//   OnContact / OnTriggerEntry  once when a contact or an overlap begins, on both objects
//   OnShown / OnHidden          when the object's active state changes after creation
//   OnRemove                    once, when the object is removed
// Ticking components are called in the order they started. One with nothing to do may rest out of its
// frame or late-frame calls (SleepTicks) until woken (WakeTicks); it keeps its place in that order.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>

#include "platform/Ref.h"
#include "platform/Sequence.h"

namespace gf {

class Collider;
class Engine;
class GameObject;
class Log;
class Random;
class Scene;
class Settings;
class Transform;
struct Template;
struct Time;

/// One begun contact, as seen from the object receiving it. The pointers are valid during the call only.
struct Contact {
    GameObject* other = nullptr;         // the other object (the one owning the other body)
    Collider* otherCollider = nullptr;   // the other shape
    Collider* ownCollider = nullptr;     // this object's shape
    glm::vec3 point{0.0f};               // world position of the contact
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // points from the other object towards this one
};

/// Which of the ticking and contact calls a component type overrides, so the scene only dispatches to
/// those.
enum TickBits : std::uint8_t {
    kTickPhysics = 1,
    kTickFrame = 2,
    kTickLate = 4,
    kHearsContact = 8,
    kHearsTrigger = 16
};

class Component;

/// Destroys a component made by GameObject::AddComponent and gives its storage back to its scene's pool.
struct ComponentDelete {
    void operator()(Component* c) const noexcept;
};
using ComponentPtr = std::unique_ptr<Component, ComponentDelete>;

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void OnPhysicsTick() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnContact(const Contact&) {}
    virtual void OnTriggerEntry(Collider&) {}
    virtual void OnShown() {}
    virtual void OnHidden() {}
    virtual void OnRemove() {}

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;
    Scene& scene() const;
    Time& time() const;
    Random& random() const;
    Log& log() const;
    Settings& settings() const;

    /// Disabled components get no ticks (they still receive contacts and removal).
    bool enabled = true;
    bool created() const { return created_; }
    bool started() const { return started_; }

    // Timed sequences owned by this component.
    SequenceId Begin(Sequence sequence);
    void Cancel(SequenceId id);
    bool IsRunning(SequenceId id) const;
    /// Ends every sequence this component began.
    void CancelAll();

    // Delayed and repeating calls in game time; they end with the object.
    template <class T>
    CallId After(double seconds, void (T::*method)()) {
        T* self = static_cast<T*>(this);
        return ScheduleCall(seconds, 0.0, [self, method] { (self->*method)(); });
    }
    CallId After(double seconds, std::function<void()> fn) {
        return ScheduleCall(seconds, 0.0, std::move(fn));
    }
    template <class T>
    CallId Repeat(double first, double every, void (T::*method)()) {
        T* self = static_cast<T*>(this);
        return ScheduleCall(first, every, [self, method] { (self->*method)(); });
    }
    void CancelCall(CallId id);
    /// Ends every delayed and repeating call of this component.
    void CancelRepeats();

    /// A handle to this component.
    template <class T = Component>
    Ref<T> Self() {
        return Ref<T>(static_cast<T*>(this), LifeOfOwner());
    }

    // Shorthands to the scene.
    GameObject& Spawn(const Template& tpl, const glm::vec3& position, std::optional<glm::quat> rotation = {});
    void Remove(GameObject& object);
    void Remove(GameObject& object, double seconds);

protected:
    /// From inside OnFrame (kTickFrame) or OnLateFrame (kTickLate): no more of those calls until
    /// WakeTicks. For a component with nothing to do until something happens to it; the others keep
    /// their order.
    void SleepTicks(std::uint8_t which) { sleepAsked_ |= which & (kTickFrame | kTickLate); }
    /// Those calls again, in this component's place among the others (in this very pass when woken by
    /// one called before it).
    void WakeTicks(std::uint8_t which);
    bool ticksAsleep(std::uint8_t which) const { return (asleep_ & which) != 0; }

private:
    friend class GameObject;
    friend class Scene;
    friend struct ComponentDelete;
    static void Destroy(Component* c) noexcept;
    CallId ScheduleCall(double first, double every, std::function<void()> fn);
    std::shared_ptr<Liveness> LifeOfOwner() const;

    // The byte flags first, next to `enabled` and the vtable pointer: a tick loop reads them together,
    // and packed so a small component fits in few bytes (the tick loops walk hundreds of them).
    bool created_ = false;
    bool started_ = false;
    bool queuedForStart_ = false;
    std::uint8_t tickMask_ = 0;
    std::uint8_t sleepAsked_ = 0;  // TickBits
    std::uint8_t asleep_ = 0;
    std::uint8_t poolSlot_ = 0;  // ComponentPool's slot class of this component's storage
    GameObject* owner_ = nullptr;
    // Which of the scene's type lists (by their place, bit 63 for all from the 64th on) may hold this
    // component, so a removal sweeps only those.
    std::uint64_t typeLists_ = 0;
    std::uint64_t tickOrder_ = 0;  // place among the ticking components: the order they started in
};

template <class T>
constexpr std::uint8_t TickMaskOf() {
    std::uint8_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::OnPhysicsTick), decltype(&Component::OnPhysicsTick)>)
        m |= kTickPhysics;
    if constexpr (!std::is_same_v<decltype(&T::OnFrame), decltype(&Component::OnFrame)>) m |= kTickFrame;
    if constexpr (!std::is_same_v<decltype(&T::OnLateFrame), decltype(&Component::OnLateFrame)>)
        m |= kTickLate;
    if constexpr (!std::is_same_v<decltype(&T::OnContact), decltype(&Component::OnContact)>)
        m |= kHearsContact;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEntry), decltype(&Component::OnTriggerEntry)>)
        m |= kHearsTrigger;
    return m;
}

}  // namespace gf
