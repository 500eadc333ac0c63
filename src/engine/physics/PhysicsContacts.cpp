#include <algorithm>

#include "engine/physics/PhysicsState.h"

namespace engine {
namespace {

bool SamePair(const Touch& x, const Touch& y) {
    return x.a == y.a && x.b == y.b;
}
bool PairBefore(const Touch& x, const Touch& y) {
    return x.a != y.a ? x.a < y.a : x.b < y.b;
}

ContactEvent MakeEvent(const Touch& touch, ContactPhase solid, ContactPhase trigger) {
    return {touch.trigger ? trigger : solid,     touch.a, touch.b, touch.point, touch.normal,
            touch.trigger ? 0.0f : touch.impulse};
}

}  // namespace

void PhysicsWorld::State::CollectContacts() {
    // The lists of the last step keep their room, so that a step allocates nothing here.
    std::vector<Touch>& now = touchScratch;
    now.clear();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* object0 = manifold->getBody0();
        const btCollisionObject* object1 = manifold->getBody1();
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            Touch touch;
            touch.a = ColliderAt(object0, point.m_index0);
            touch.b = ColliderAt(object1, point.m_index1);
            if (!touch.a || !touch.b) continue;
            touch.point = ToGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            // Bullet's normal lies on object 1 and points towards object 0.
            touch.normal = ToGlm(point.m_normalWorldOnB);
            if (touch.b < touch.a) {
                std::swap(touch.a, touch.b);
                touch.normal = -touch.normal;
            }
            touch.trigger = Collider(touch.a).trigger || Collider(touch.b).trigger;
            touch.impulse = point.getAppliedImpulse();
            touch.distance = point.getDistance();
            // Bullet keeps points a little apart; a trigger counts only what is really inside.
            if (touch.trigger && touch.distance > 0.0f) continue;
            now.push_back(touch);
        }
    }
    // Manifold order is fixed for the same history, so a stable sort keeps runs alike.
    std::stable_sort(now.begin(), now.end(), PairBefore);
    std::vector<Touch>& pairs = pairScratch;
    pairs.clear();
    for (const Touch& touch : now) {
        if (pairs.empty() || !SamePair(pairs.back(), touch)) {
            pairs.push_back(touch);
            continue;
        }
        Touch& pair = pairs.back();
        pair.impulse += touch.impulse;
        if (touch.distance < pair.distance) {
            pair.point = touch.point;
            pair.normal = touch.normal;
            pair.distance = touch.distance;
        }
    }
    // Walk the pairs of this step and the last together, both sorted.
    auto last = touching.begin();
    for (const Touch& pair : pairs) {
        for (; last != touching.end() && PairBefore(*last, pair); ++last) {
            if (colliders.Find(last->a) && colliders.Find(last->b)) {
                events.push_back(MakeEvent(*last, ContactPhase::End, ContactPhase::TriggerExit));
            }
        }
        const bool stays = last != touching.end() && SamePair(*last, pair) && last->trigger == pair.trigger;
        if (stays) ++last;
        events.push_back(stays ? MakeEvent(pair, ContactPhase::Stay, ContactPhase::TriggerStay)
                               : MakeEvent(pair, ContactPhase::Begin, ContactPhase::TriggerEnter));
    }
    for (; last != touching.end(); ++last) {
        if (colliders.Find(last->a) && colliders.Find(last->b)) {
            events.push_back(MakeEvent(*last, ContactPhase::End, ContactPhase::TriggerExit));
        }
    }
    touching.swap(pairs);
}

}  // namespace engine
