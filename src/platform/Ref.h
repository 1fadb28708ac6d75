// Ref<T>: a weak handle to a scene object or component that reads as null once its object is removed.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <type_traits>

namespace gf {

/// Shared by an object and every handle to it; cleared when the object is removed. A plain shared flag
/// (rather than index + generation into the scene's table) so that handles kept in the game's shared values
/// stay safe even when the engine that made them is gone, as between test cases.
struct Liveness {
    bool alive = true;
};

[[noreturn]] inline void DeadRefUsed() {
    std::fprintf(stderr, "fatal: a Ref to a removed object was used\n");
    std::abort();
}

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target, std::shared_ptr<Liveness> life) : target_(target), life_(std::move(life)) {
        if (!target_) life_.reset();
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : target_(other.get()), life_(other.get() ? other.life() : nullptr) {}

    /// The target, or nullptr once it has been removed. Check it before use, and again after every wait.
    T* get() const { return (life_ && life_->alive) ? target_ : nullptr; }
    T* operator->() const {
        T* t = get();
        if (!t) DeadRefUsed();
        return t;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        target_ = nullptr;
        life_.reset();
    }
    const std::shared_ptr<Liveness>& life() const { return life_; }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return get() == other.get();
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    T* target_ = nullptr;
    std::shared_ptr<Liveness> life_;
};

}  // namespace gf
