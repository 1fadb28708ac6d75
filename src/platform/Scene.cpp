#include "platform/Scene.h"

#include <algorithm>

#include "platform/Engine.h"

namespace gf {

Scene::Scene(Engine& engine) : engine_(&engine) {}

Scene::~Scene() { Clear(); }

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& o = *objects_.back();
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

void Scene::OnAttached(Component& c) {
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

void Scene::ActiveChanged(GameObject& o, bool nowActive) {
    // Index loop: a handler may add components to this object.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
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

void Scene::RunPhysicsTicks() {
    const std::size_t n = physicsTicks_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = physicsTicks_[i];
        if (c->enabled && c->owner_->activeInHierarchy_) c->OnPhysicsTick();
    }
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
        if (c->tickMask_ & kTickPhysics) physicsTicks_.push_back(c);
        if (c->tickMask_ & kTickFrame) frameTicks_.push_back(c);
        if (c->tickMask_ & kTickLate) lateTicks_.push_back(c);
    }
}

void Scene::RunFrames() {
    const std::size_t n = frameTicks_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = frameTicks_[i];
        if (c->enabled && c->owner_->activeInHierarchy_) c->OnFrame();
    }
}

void Scene::RunLateFrames() {
    const std::size_t n = lateTicks_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = lateTicks_[i];
        if (c->enabled && c->owner_->activeInHierarchy_) c->OnLateFrame();
    }
}

void Scene::SendContact(GameObject& to, const Contact& contact) {
    if (to.removing_ || !to.activeInHierarchy_) return;
    for (std::size_t i = 0; i < to.components_.size(); ++i) {
        Component& c = *to.components_[i];
        if (c.created_) c.OnContact(contact);
    }
}

void Scene::SendTriggerEntry(GameObject& to, Collider& other) {
    if (to.removing_ || !to.activeInHierarchy_) return;
    for (std::size_t i = 0; i < to.components_.size(); ++i) {
        Component& c = *to.components_[i];
        if (c.created_) c.OnTriggerEntry(other);
    }
}

void Scene::Remove(GameObject& object) {
    if (object.removing_) return;
    object.removing_ = true;
    anyRemoving_ = true;
}

void Scene::Remove(GameObject& object, double seconds) {
    if (seconds <= 0.0) {
        Remove(object);
        return;
    }
    const double at = engine_->time().clock + seconds;
    if (object.removeAt_ < 0.0 || at < object.removeAt_) object.removeAt_ = at;
    anyDelayed_ = true;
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
    if (anyDelayed_) {
        anyDelayed_ = false;
        const double now = engine_->time().clock;
        for (const auto& o : objects_) {
            if (o->removeAt_ < 0.0) continue;
            // A small tolerance keeps sums of 1/60 s frames from missing a due time by a rounding error.
            if (now + 1e-9 >= o->removeAt_)
                Remove(*o);
            else
                anyDelayed_ = true;
        }
    }
    if (anyRemoving_) DestroyMarked();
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
    anyRemoving_ = false;
    std::vector<GameObject*> doomed;
    std::size_t notified = 0;
    // OnRemove may remove more objects: keep going until nothing new is marked.
    for (;;) {
        std::vector<GameObject*> roots;
        for (const auto& o : objects_)
            if (o->removing_ && std::find(doomed.begin(), doomed.end(), o.get()) == doomed.end())
                roots.push_back(o.get());
        if (roots.empty()) break;
        for (GameObject* r : roots) {
            std::vector<GameObject*> sub;
            MarkSubtree(*r, sub);
            for (GameObject* s : sub) {
                if (std::find(doomed.begin(), doomed.end(), s) != doomed.end()) continue;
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
    anyRemoving_ = false;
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
    const auto dead = [](const Component* c) { return c->owner_->removing_; };
    for (auto* list : {&physicsTicks_, &frameTicks_, &lateTicks_, &pendingStart_, &pendingCreate_})
        list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
    // Destroy children before parents so no destructor meets a dangling parent link.
    std::vector<std::unique_ptr<GameObject>> graveyard;
    auto keep = std::stable_partition(objects_.begin(), objects_.end(), [](const auto& o) { return !o->removing_; });
    for (auto it = keep; it != objects_.end(); ++it) graveyard.push_back(std::move(*it));
    objects_.erase(keep, objects_.end());
    for (auto& o : graveyard) {
        o->transform_.parent_ = nullptr;
        o->transform_.children_.clear();
    }
    graveyard.clear();
}

}  // namespace gf
