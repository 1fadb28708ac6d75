#include "platform/backend/BulletContacts.h"

#include <algorithm>

#include "platform/backend/BulletMath.h"
#include "platform/backend/BulletWorld.h"

namespace gf {

void ContactTracker::Collect(btDispatcher& dispatcher, std::vector<BegunContact>& out) {
    // Unsigned: wraps after years of steps; a wrap can at worst repeat one begin.
    const std::uint32_t now = ++stamp_;
    const std::uint32_t before = now - 1;
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        // The manifolds are spread over Bullet's pool: ask for the next ones early.
        if (m + 2 < manifolds) __builtin_prefetch(dispatcher.getManifoldByIndexInternal(m + 2));
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject& objA = *manifold->getBody0();
        const btCollisionObject& objB = *manifold->getBody1();
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& pt = manifold->getContactPoint(p);
            if (!PointTouches(pt)) continue;
            BulletShape* a = ShapeOf(objA, pt.m_index0);
            BulletShape* b = ShapeOf(objB, pt.m_index1);
            if (!a || !b || a == b) continue;
            // The newer shape keeps the pair: the floor and the walls touch nearly everything, a germ only
            // a few things, so the lists searched here stay short.
            BulletShape& keeper = a->serial > b->serial ? *a : *b;
            const std::uint32_t partner = a->serial > b->serial ? b->serial : a->serial;
            auto& list = keeper.touching;
            auto it =
                std::find_if(list.begin(), list.end(), [&](const Touch& t) { return t.partner == partner; });
            bool begun;
            if (it != list.end()) {
                if (it->stamp == now) continue;  // another point of a pair already seen this step
                begun = it->stamp != before;
                it->stamp = now;
            } else {
                // Drop pairs that have come apart before the list grows.
                list.erase(
                    std::remove_if(list.begin(), list.end(),
                                   [&](const Touch& t) { return t.stamp != now && t.stamp != before; }),
                    list.end());
                list.push_back({partner, now});
                begun = true;
            }
            if (!begun) continue;
            const glm::vec3 point =
                ToGlm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
            out.push_back({a->slot, a->serial, b->slot, b->serial, point, ToGlm(pt.m_normalWorldOnB)});
        }
    }
}

}  // namespace gf
