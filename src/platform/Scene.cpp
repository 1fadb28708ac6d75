#include "platform/Scene.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "platform/Engine.h"

namespace gf {

namespace {
// A type list's bit in Component::typeLists_; the last bit stands for every list from the 64th on.
std::uint64_t ListBit(std::size_t index) {
    return std::uint64_t{1} << (index < 63 ? index : 63);
}
}  // namespace

Scene::Scene(Engine& engine) : engine_(&engine) {}

Scene::~Scene() {
    Clear();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& o = *objects_.back();
    o.serial_ = nextSerial_++;
    if (parent) o.transform().SetParent(parent, false);
    return o;
}

void Scene::Build(const std::function<void(Scene&)>& build) {
    ++buildDepth_;
    build(*this);
    if (--buildDepth_ > 0) return;
    // Creation calls of everything built, before any start call. A creation call may add more.
    while (!pendingCreate_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingCreate_);
        for (Component* c : batch) {
            const GameObject& o = *c->owner_;
            if (!c->created_ && o.activeInHierarchy_ && !o.removing_) CreateComponent(*c);
        }
    }
}

GameObject& Scene::Spawn(const Template& tpl, const glm::vec3& position, std::optional<glm::quat> rotation) {
    GameObject* root = nullptr;
    Build([&](Scene& s) {
        root = &s.CreateObject(tpl.name);
        if (tpl.build) tpl.build(*root);
        root->transform().localPosition = position;
        root->transform().localRotation = rotation.value_or(tpl.rotation);
    });
    return *root;
}

const std::vector<Scene::TypeHit>& Scene::HitsOf(const std::type_info& type, CastFn cast) const {
    TypeIndex* index = nullptr;
    // By address first: within one binary a type has one type_info, and comparing names costs a strcmp
    // per list (several lookups a frame walk all the lists).
    for (TypeIndex& t : typeIndex_)
        if (t.type == &type) {
            index = &t;
            break;
        }
    if (!index)
        for (TypeIndex& t : typeIndex_)
            if (*t.type == type) {
                index = &t;
                break;
            }
    if (!index) {
        typeIndex_.push_back({&type, cast, {}, true, {}});
        index = &typeIndex_.back();
    }
    if (index->stale) {
        index->hits.clear();
        for (const auto& o : objects_)
            for (const auto& c : o->components_)
                if (void* typed = index->Cast(*c)) {
                    index->hits.push_back({c.get(), o.get(), typed});
                    c->typeLists_ |= ListBit(static_cast<std::size_t>(index - typeIndex_.data()));
                }
        index->stale = false;
    }
    return index->hits;
}

void* Scene::TypeIndex::Cast(Component& c) {
    const auto [it, fresh] = verdicts.try_emplace(&typeid(c), false);
    if (fresh) it->second = cast(&c) != nullptr;
    return it->second ? cast(&c) : nullptr;
}

void Scene::OnAttached(Component& c) {
    // The newest component of the newest object goes at the end of every list it belongs in. The last one
    // of an older object (a template adding to its root after making the children) goes after that object's
    // hits: objects stay in creation order, so its serial finds the place. Any other arrival has its lists
    // rebuilt when next asked for.
    const GameObject& owner = *c.owner_;
    const bool last = owner.components_.back().get() == &c;
    const bool newest = last && objects_.back().get() == &owner;
    for (std::size_t i = 0; i < typeIndex_.size(); ++i) {
        TypeIndex& t = typeIndex_[i];
        if (t.stale) continue;
        void* typed = t.Cast(c);
        if (!typed) continue;
        if (newest) {
            t.hits.push_back({&c, &owner, typed});
        } else if (last) {
            const auto at = std::upper_bound(
                t.hits.begin(), t.hits.end(), owner.serial_,
                [](std::uint64_t serial, const TypeHit& h) { return serial < h.owner->serial_; });
            t.hits.insert(at, {&c, &owner, typed});
        } else {
            t.stale = true;
            continue;
        }
        c.typeLists_ |= ListBit(i);
    }
    if (buildDepth_ > 0) {
        pendingCreate_.push_back(&c);
    } else if (c.owner_->activeInHierarchy_) {
        CreateComponent(c);
    }
}

void Scene::CreateComponent(Component& c) {
    c.created_ = true;
    c.OnCreate();
    QueueStart(c);
}

void Scene::QueueStart(Component& c) {
    if (c.queuedForStart_ || c.started_) return;
    c.queuedForStart_ = true;
    pendingStart_.push_back(&c);
}

void Scene::SetTicksActive(const Component& c, bool active) {
    for (std::vector<Tick>* list : {&physicsTicks_, &frameTicks_, &lateTicks_}) {
        const auto at = std::lower_bound(list->begin(), list->end(), c.tickOrder_,
                                         [](const Tick& t, std::uint64_t order) { return t.order < order; });
        if (at != list->end() && at->component == &c) at->active = active;
    }
}

void Scene::ActiveChanged(GameObject& o, bool nowActive) {
    // Index loop: a handler may add components to this object.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.started_ && c.tickMask_) SetTicksActive(c, nowActive);
        if (nowActive) {
            if (!c.created_) {
                if (buildDepth_ > 0)
                    pendingCreate_.push_back(&c);
                else
                    CreateComponent(c);
            } else {
                QueueStart(c);
                c.OnShown();
            }
        } else if (c.created_) {
            c.OnHidden();
            engine_->scheduler().CancelOwnedBy(c, false);
        }
    }
}

template <void (Component::*Call)(), std::uint8_t kBit>
void Scene::RunTicks(std::vector<Tick>& list) {
    // Components started during the loop wait for the next pass. The loop keeps its place in registers:
    // only a wake in this list moves it (and may move the list), and says so in passMoved_. No prefetch:
    // the pool lays components out in start order, which the hardware's stride prefetch follows, and
    // asking for them cost more than it saved.
    running_ = &list;
    passMoved_ = false;
    Tick* ticks = list.data();
    std::size_t end = list.size();  // the list's size too: nothing else adds to it or takes from it
    passEnd_ = end;
    for (std::size_t i = 0; i < end;) {
        const Tick t = ticks[i];
        if (t.active && t.component->enabled) {
            cursor_ = i;
            (t.component->*Call)();
            if (passMoved_) {
                // It woke sleepers of this list: cursor_ moved along with this one if they were before it.
                passMoved_ = false;
                i = cursor_;
                end = passEnd_;
                ticks = list.data();
            }
        }
        if (t.component->sleepAsked_ & kBit) {
            t.component->sleepAsked_ &= static_cast<std::uint8_t>(~kBit);
            t.component->asleep_ |= kBit;
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            passEnd_ = --end;
        } else {
            ++i;
        }
    }
    running_ = nullptr;
}

void Scene::Wake(Component& c, std::uint8_t bit) {
    c.asleep_ &= static_cast<std::uint8_t>(~bit);
    std::vector<Tick>& list = bit == kTickFrame ? frameTicks_ : lateTicks_;
    const auto at = std::upper_bound(list.begin(), list.end(), c.tickOrder_,
                                     [](std::uint64_t order, const Tick& t) { return order < t.order; });
    const auto place = static_cast<std::size_t>(at - list.begin());
    list.insert(at, {&c, c.tickOrder_, c.owner_->activeInHierarchy_});
    if (running_ != &list) return;
    // Before the component being called: this pass went by it already, as it would have gone by a
    // component with nothing to do. After it: it is called in this pass, in its place.
    if (place <= cursor_) ++cursor_;
    ++passEnd_;
    passMoved_ = true;
}

void Component::WakeTicks(std::uint8_t which) {
    sleepAsked_ &= static_cast<std::uint8_t>(~which);
    for (const std::uint8_t bit : {kTickFrame, kTickLate})
        if (which & asleep_ & bit) scene().Wake(*this, bit);
}

void Scene::RunPhysicsTicks() {
    RunTicks<&Component::OnPhysicsTick, kTickPhysics>(physicsTicks_);
}

void Scene::RunStarts() {
    std::vector<Component*> batch;
    batch.swap(pendingStart_);
    for (Component* c : batch) {
        c->queuedForStart_ = false;
        const GameObject& o = *c->owner_;
        // Hidden meanwhile: it is queued again when shown.
        if (c->started_ || o.removing_ || !o.activeInHierarchy_) continue;
        c->started_ = true;
        c->OnStart();
        c->tickOrder_ = nextTickOrder_++;
        const Tick tick{c, c->tickOrder_, true};
        if (c->tickMask_ & kTickPhysics) physicsTicks_.push_back(tick);
        if (c->tickMask_ & kTickFrame) frameTicks_.push_back(tick);
        if (c->tickMask_ & kTickLate) lateTicks_.push_back(tick);
    }
}

void Scene::RunFrames() {
    RunTicks<&Component::OnFrame, kTickFrame>(frameTicks_);
}

void Scene::RunLateFrames() {
    RunTicks<&Component::OnLateFrame, kTickLate>(lateTicks_);
}

void Scene::SendContact(GameObject& to, const Contact& contact) {
    if (to.removing_ || !to.activeInHierarchy_) return;
    for (std::size_t i = 0; i < to.components_.size(); ++i) {
        Component& c = *to.components_[i];
        if (c.created_ && (c.tickMask_ & kHearsContact)) c.OnContact(contact);
    }
}

void Scene::SendTriggerEntry(GameObject& to, Collider& other) {
    if (to.removing_ || !to.activeInHierarchy_) return;
    for (std::size_t i = 0; i < to.components_.size(); ++i) {
        Component& c = *to.components_[i];
        if (c.created_ && (c.tickMask_ & kHearsTrigger)) c.OnTriggerEntry(other);
    }
}

void Scene::Remove(GameObject& object) {
    if (object.removing_) return;
    object.removing_ = true;
    marked_.push_back(&object);
}

void Scene::Remove(GameObject& object, double seconds) {
    if (seconds <= 0.0) {
        Remove(object);
        return;
    }
    const double at = engine_->time().clock + seconds;
    if (object.removeAt_ < 0.0) {
        delayed_.push_back(&object);
        object.removeAt_ = at;
    } else if (at < object.removeAt_) {
        object.removeAt_ = at;
    }
    // A later request for an object already waiting keeps its earlier time, so compare with that.
    nextDue_ = delayed_.size() == 1 ? object.removeAt_ : std::min(nextDue_, object.removeAt_);
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& o : objects_)
        if (!o->removing_ && o->name == name) return o.get();
    return nullptr;
}

void Scene::FlushRemovals(bool everything) {
    if (everything) {
        for (const auto& o : objects_)
            if (!o->transform().parent() && !o->keepAcrossLoads) Remove(*o);
    }
    // A small tolerance keeps sums of 1/60 s frames from missing a due time by a rounding error.
    const double now = engine_->time().clock + 1e-9;
    if (!delayed_.empty() && now >= nextDue_) {
        double next = std::numeric_limits<double>::infinity();
        for (GameObject* o : delayed_) {
            if (now >= o->removeAt_)
                Remove(*o);
            else
                next = std::min(next, o->removeAt_);
        }
        std::erase_if(delayed_, [](const GameObject* o) { return o->removing_; });
        nextDue_ = next;
    }
    if (!marked_.empty()) DestroyMarked();
}

void Scene::Clear() {
    for (const auto& o : objects_) Remove(*o);
    DestroyMarked();
    pendingCreate_.clear();
    pendingStart_.clear();
}

namespace {
void MarkSubtree(GameObject& o, std::vector<GameObject*>& out) {
    out.push_back(&o);
    for (Transform* c : o.transform().children()) MarkSubtree(c->gameObject(), out);
}
}  // namespace

void Scene::DestroyMarked() {
    std::vector<GameObject*> doomed;
    std::unordered_set<const GameObject*> inDoomed;
    std::size_t notified = 0;
    // OnRemove may remove more objects: keep going until nothing new is marked.
    while (!marked_.empty()) {
        std::vector<GameObject*> roots;
        roots.swap(marked_);
        // In creation order, whatever order they were marked in, so OnRemove calls keep a fixed order.
        std::sort(roots.begin(), roots.end(),
                  [](const GameObject* a, const GameObject* b) { return a->serial_ < b->serial_; });
        for (GameObject* r : roots) {
            std::vector<GameObject*> sub;
            MarkSubtree(*r, sub);
            for (GameObject* s : sub) {
                if (!inDoomed.insert(s).second) continue;
                s->removing_ = true;
                doomed.push_back(s);
            }
        }
        for (; notified < doomed.size(); ++notified) {
            GameObject& o = *doomed[notified];
            for (std::size_t i = 0; i < o.components_.size(); ++i) {
                Component& c = *o.components_[i];
                if (c.created_) c.OnRemove();
            }
        }
    }
    if (doomed.empty()) return;

    for (GameObject* o : doomed) {
        o->life_->alive = false;
        for (const auto& c : o->components_) engine_->scheduler().CancelOwnedBy(*c, true);
    }
    for (GameObject* o : doomed) {
        Transform* p = o->transform().parent_;
        if (p && !p->gameObject().removing_) {
            auto& sib = p->children_;
            sib.erase(std::remove(sib.begin(), sib.end(), &o->transform()), sib.end());
        }
    }
    // Sweep only the lists a doomed component can be in: a sweep reads every listed component's owner,
    // and most of them are not in the cache.
    std::uint8_t ticking = 0;
    std::uint64_t typed = 0;
    std::vector<std::uint64_t> gone;  // the places of the doomed ticking components
    for (const GameObject* o : doomed)
        for (const auto& c : o->components_) {
            if (c->started_ && c->tickMask_) {
                ticking |= c->tickMask_;
                gone.push_back(c->tickOrder_);
            }
            typed |= c->typeLists_;
        }
    std::sort(gone.begin(), gone.end());
    const auto dead = [](const Component* c) { return c->owner_->removing_; };
    const auto sweep = [&](std::vector<Component*>& list) {
        list.erase(std::remove_if(list.begin(), list.end(), dead), list.end());
    };
    // Both sorted by place: one merge, reading nothing but the list.
    const auto sweepTicks = [&gone](std::vector<Tick>& list) {
        auto next = gone.begin();
        std::size_t kept = 0;
        for (const Tick& t : list) {
            while (next != gone.end() && *next < t.order) ++next;
            if (next == gone.end() || *next != t.order) list[kept++] = t;
        }
        list.resize(kept);
    };
    if (ticking & kTickPhysics) sweepTicks(physicsTicks_);
    if (ticking & kTickFrame) sweepTicks(frameTicks_);
    if (ticking & kTickLate) sweepTicks(lateTicks_);
    sweep(pendingStart_);
    sweep(pendingCreate_);
    for (std::size_t i = 0; i < typeIndex_.size(); ++i)
        if (typed & ListBit(i))
            std::erase_if(typeIndex_[i].hits, [](const TypeHit& h) { return h.owner->removing_; });
    if (!delayed_.empty()) {
        std::erase_if(delayed_, [](const GameObject* o) { return o->removing_; });
        nextDue_ = std::numeric_limits<double>::infinity();
        for (const GameObject* o : delayed_) nextDue_ = std::min(nextDue_, o->removeAt_);
    }
    // Destroy children before parents so no destructor meets a dangling parent link. objects_ stays in
    // creation order, so each doomed object is found by its serial without touching the others, and the
    // survivors between them move down as plain pointers.
    std::vector<std::size_t> at;
    at.reserve(doomed.size());
    for (const GameObject* o : doomed) {
        const auto it =
            std::lower_bound(objects_.begin(), objects_.end(), o->serial_,
                             [](const auto& p, std::uint64_t serial) { return p->serial_ < serial; });
        // The order is kept by construction; should it ever break, a plain search still finds the object.
        const auto found =
            it != objects_.end() && it->get() == o
                ? it
                : std::find_if(objects_.begin(), objects_.end(), [o](const auto& p) { return p.get() == o; });
        at.push_back(static_cast<std::size_t>(found - objects_.begin()));
    }
    std::sort(at.begin(), at.end());
    std::vector<std::unique_ptr<GameObject>> graveyard;
    graveyard.reserve(at.size());
    std::size_t write = at.front();
    for (std::size_t k = 0; k < at.size(); ++k) {
        graveyard.push_back(std::move(objects_[at[k]]));
        const std::size_t end = k + 1 < at.size() ? at[k + 1] : objects_.size();
        for (std::size_t i = at[k] + 1; i < end; ++i) objects_[write++] = std::move(objects_[i]);
    }
    objects_.resize(write);
    for (auto& o : graveyard) {
        o->transform_.parent_ = nullptr;
        o->transform_.children_.clear();
    }
    graveyard.clear();
}

}  // namespace gf
