#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Settings.h"

namespace gf {

Component::~Component() = default;

// The tick loops read a component's first bytes; a small one fits in few (see the member order).
static_assert(sizeof(void*) != 8 || sizeof(Component) == 40);

void ComponentDelete::operator()(Component* c) const noexcept {
    if (c) Component::Destroy(c);
}

void Component::Destroy(Component* c) noexcept {
    // Owned components always have an owner: AddComponent attaches them before anyone can hold them.
    ComponentPool& pool = c->owner_->scene().componentPool_;
    const std::uint8_t slot = c->poolSlot_;
    // The whole object's start, should Component not be its first base.
    void* storage = dynamic_cast<void*>(c);
    c->~Component();
    pool.Free(storage, slot);
}

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->scene().engine(); }
Scene& Component::scene() const { return owner_->scene(); }
Time& Component::time() const { return engine().time(); }
Random& Component::random() const { return engine().random(); }
Log& Component::log() const { return engine().log(); }
Settings& Component::settings() const { return engine().settings(); }

SequenceId Component::Begin(Sequence sequence) { return engine().scheduler().Begin(*this, std::move(sequence)); }
void Component::Cancel(SequenceId id) { engine().scheduler().Cancel(id); }
bool Component::IsRunning(SequenceId id) const { return engine().scheduler().IsRunning(id); }
void Component::CancelAll() { engine().scheduler().CancelOwnedBy(*this, false); }

CallId Component::ScheduleCall(double first, double every, std::function<void()> fn) {
    return engine().scheduler().Call(*this, first, every, std::move(fn));
}
void Component::CancelCall(CallId id) { engine().scheduler().CancelCall(id); }
void Component::CancelRepeats() { engine().scheduler().CancelOwnedBy(*this, true); }

std::shared_ptr<Liveness> Component::LifeOfOwner() const { return owner_->life(); }

GameObject& Component::Spawn(const Template& tpl, const glm::vec3& position, std::optional<glm::quat> rotation) {
    return scene().Spawn(tpl, position, rotation);
}
void Component::Remove(GameObject& object) { scene().Remove(object); }
void Component::Remove(GameObject& object, double seconds) { scene().Remove(object, seconds); }

}  // namespace gf
