#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/physics/PhysicsState.h"

namespace engine {
namespace {

/// Contacts are searched this much beyond where a pair's bounds say they can begin, so that rounding never drops
/// one.
constexpr btScalar kReachSlack = 0.005f;
/// Fewer searches than this in a step are not worth waking the helpers for.
constexpr std::size_t kFewestShared = 32;
/// With the caller, at most this many threads search contacts.
constexpr unsigned kMostHelpers = 2;

/// A shape's box in its own frame, skin included.
struct LocalBox {
    btVector3 centre;
    btVector3 half;
};

LocalBox BoxOf(const btCollisionShape& shape) {
    btVector3 min;
    btVector3 max;
    shape.getAabb(btTransform::getIdentity(), min, max);
    return {(min + max) * 0.5f, (max - min) * 0.5f};
}

/// Whether two boxes, each in its own frame, stand further apart than `reach` along some axis: the three faces of
/// each and the nine cross products of their edges.
bool BoxesApart(const LocalBox& a, const btTransform& ta, const LocalBox& b, const btTransform& tb, btScalar reach) {
    const btVector3 d = tb(b.centre) - ta(a.centre);
    // Spheres around the boxes settle most pairs at once.
    const btScalar spheres = a.half.length() + b.half.length() + reach;
    if (d.length2() > spheres * spheres) return true;
    btVector3 axesA[3];
    btVector3 axesB[3];
    for (int i = 0; i < 3; ++i) {
        axesA[i] = ta.getBasis().getColumn(i);
        axesB[i] = tb.getBasis().getColumn(i);
    }
    const auto apart = [&](const btVector3& axis, btScalar length) {
        btScalar radius = 0;
        for (int i = 0; i < 3; ++i) {
            radius += a.half[i] * std::abs(axesA[i].dot(axis)) + b.half[i] * std::abs(axesB[i].dot(axis));
        }
        return std::abs(d.dot(axis)) - radius > reach * length;
    };
    for (int i = 0; i < 3; ++i) {
        if (apart(axesA[i], 1) || apart(axesB[i], 1)) return true;
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const btVector3 axis = axesA[i].cross(axesB[j]);
            const btScalar length2 = axis.length2();
            // Nearly parallel edges add nothing that the face axes have not tested.
            if (length2 < 1e-6f) continue;
            if (apart(axis, std::sqrt(length2))) return true;
        }
    }
    return false;
}

/// One side of a pair: the children of a compound, or a single shape standing as its only child.
struct Side {
    explicit Side(const btCollisionObjectWrapper* wrap)
        : wrap(wrap),
          compound(wrap->getCollisionShape()->isCompound()
                       ? static_cast<const btCompoundShape*>(wrap->getCollisionShape())
                       : nullptr) {}
    int Count() const { return compound ? compound->getNumChildShapes() : 1; }
    const btCollisionShape* Shape(int child) const {
        return compound ? compound->getChildShape(child) : wrap->getCollisionShape();
    }
    btTransform World(int child) const {
        return compound ? wrap->getWorldTransform() * compound->getChildTransform(child) : wrap->getWorldTransform();
    }
    int Revision() const { return compound ? compound->getUpdateRevision() : 0; }

    const btCollisionObjectWrapper* wrap;
    const btCompoundShape* compound;
};

/// How far apart two objects' surfaces may be and still make a contact point: the larger of their contact breaking
/// thresholds, where the contact manifold keeps the smaller.
btScalar ReachOf(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b, const btManifoldResult& out) {
    const btScalar ra = a->getCollisionShape()->getContactBreakingThreshold(gContactBreakingThreshold);
    const btScalar rb = b->getCollisionShape()->getContactBreakingThreshold(gContactBreakingThreshold);
    return btMax(btMax(ra, rb), gContactBreakingThreshold) + out.m_closestPointDistanceThreshold + kReachSlack;
}

void RefreshManifold(btPersistentManifold& manifold) {
    if (manifold.getNumContacts() == 0) return;
    manifold.refreshContactPoints(manifold.getBody0()->getWorldTransform(), manifold.getBody1()->getWorldTransform());
}

/// Contacts of a body's compound with another compound or with a single convex shape, child by child as Bullet's
/// compound algorithms find them, but without searching child pairs whose boxes already show them too far apart to
/// touch, and with the searches handed to the dispatcher, which runs them at once or shares them with its helper
/// threads. A child pair keeps its algorithm and contact manifold while the two children's world bounds overlap.
class CompoundPairAlgorithm final : public btActivatingCollisionAlgorithm {
public:
    CompoundPairAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* a,
                          const btCollisionObjectWrapper* b)
        : btActivatingCollisionAlgorithm(info, a, b), revisionA_(Side(a).Revision()), revisionB_(Side(b).Revision()) {}

    ~CompoundPairAlgorithm() override { Clear(); }

    void processCollision(const btCollisionObjectWrapper* wrapA, const btCollisionObjectWrapper* wrapB,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* out) override {
        const Side a(wrapA);
        const Side b(wrapB);
        if (a.Revision() != revisionA_ || b.Revision() != revisionB_) {
            Clear();
            revisionA_ = a.Revision();
            revisionB_ = b.Revision();
        }
        const btScalar reach = ReachOf(wrapA, wrapB, *out);
        if (children_.empty() && BoxesApart(BoxOf(*wrapA->getCollisionShape()), wrapA->getWorldTransform(),
                                            BoxOf(*wrapB->getCollisionShape()), wrapB->getWorldTransform(), reach)) {
            return;
        }
        auto& dispatcher = static_cast<ContactDispatcher&>(*m_dispatcher);
        const btScalar closest = out->m_closestPointDistanceThreshold;
        const btVector3 slack(closest, closest, closest);
        std::size_t next = 0;
        for (int i = 0; i < a.Count(); ++i) {
            const btCollisionShape* shapeA = a.Shape(i);
            const btTransform worldA = a.World(i);
            btVector3 minA;
            btVector3 maxA;
            shapeA->getAabb(worldA, minA, maxA);
            minA -= slack;
            maxA += slack;
            const LocalBox boxA = BoxOf(*shapeA);
            for (int j = 0; j < b.Count(); ++j) {
                const btCollisionShape* shapeB = b.Shape(j);
                const btTransform worldB = b.World(j);
                btVector3 minB;
                btVector3 maxB;
                shapeB->getAabb(worldB, minB, maxB);
                // Children are kept in order, so the pair's algorithm, if it has one, is the next one kept.
                Child* child = next < children_.size() && children_[next].a == i && children_[next].b == j
                                   ? &children_[next]
                                   : nullptr;
                if (!TestAabbAgainstAabb2(minA, maxA, minB, maxB)) {
                    if (child) Remove(next);
                    continue;
                }
                if (child) {
                    RefreshManifold(*child->manifold);
                    ++next;
                }
                if (BoxesApart(boxA, worldA, BoxOf(*shapeB), worldB, reach)) continue;
                if (!child) {
                    const btCollisionObjectWrapper childA(wrapA, shapeA, wrapA->getCollisionObject(), worldA, -1, i);
                    const btCollisionObjectWrapper childB(wrapB, shapeB, wrapB->getCollisionObject(), worldB, -1, j);
                    // The manifold is made here rather than by the child's algorithm, so that searches that run
                    // side by side never ask the dispatcher for one.
                    btPersistentManifold* manifold =
                        m_dispatcher->getNewManifold(wrapA->getCollisionObject(), wrapB->getCollisionObject());
                    btCollisionAlgorithm* algorithm =
                        m_dispatcher->findAlgorithm(&childA, &childB, manifold, BT_CONTACT_POINT_ALGORITHMS);
                    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(next),
                                     {i, j, algorithm, manifold});
                    child = &children_[next++];
                }
                dispatcher.Search({.algorithm = child->algorithm,
                                   .manifold = child->manifold,
                                   .objectA = wrapA->getCollisionObject(),
                                   .objectB = wrapB->getCollisionObject(),
                                   .shapeA = shapeA,
                                   .shapeB = shapeB,
                                   .worldA = worldA,
                                   .worldB = worldB,
                                   .childA = a.compound ? i : -1,
                                   .childB = b.compound ? j : -1,
                                   .closest = closest},
                                  dispatchInfo);
            }
        }
        // Children beyond the last ones met belong to a compound that has shrunk.
        while (children_.size() > next) Remove(children_.size() - 1);
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override {
        for (const Child& child : children_) manifolds.push_back(child.manifold);
    }

    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b) override {
            void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CompoundPairAlgorithm));
            return new (memory) CompoundPairAlgorithm(info, a, b);
        }
    };

private:
    struct Child {
        int a;
        int b;
        btCollisionAlgorithm* algorithm;
        btPersistentManifold* manifold;
    };

    void Remove(std::size_t index) {
        const Child child = children_[index];
        children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
        child.algorithm->~btCollisionAlgorithm();
        m_dispatcher->freeCollisionAlgorithm(child.algorithm);
        m_dispatcher->releaseManifold(child.manifold);
    }

    void Clear() {
        while (!children_.empty()) Remove(children_.size() - 1);
    }

    std::vector<Child> children_;
    int revisionA_;
    int revisionB_;
};

// The dispatcher hands out algorithm memory from a pool sized for Bullet's own algorithms.
static_assert(sizeof(CompoundPairAlgorithm) <= sizeof(btCompoundCompoundCollisionAlgorithm));

/// Threads that help the caller through a batch of independent tasks, shared by every world. Tasks are handed out
/// as the caller publishes them, so the helpers start while the caller is still making more, and the caller works
/// too, so a batch finishes even when no helper gets to run.
class Helpers {
public:
    using Task = void (*)(void* context, std::size_t index);

    static Helpers& Get() {
        static Helpers helpers;
        return helpers;
    }

    /// Opens a batch of tasks that are published later; false while another world's batch holds the helpers.
    bool Begin(Task task, void* context) {
        if (threads_.empty() || !batch_.try_lock()) return false;
        {
            const std::lock_guard lock(mutex_);
            task_ = task;
            context_ = context;
            next_.store(0, std::memory_order_relaxed);
            published_.store(0, std::memory_order_relaxed);
            closed_.store(false, std::memory_order_relaxed);
            open_ = true;
            ++generation_;
        }
        wake_.notify_all();
        return true;
    }

    /// Tasks 0 to count - 1 may run; whatever they read must be written before.
    void Publish(std::size_t count) { published_.store(count, std::memory_order_release); }

    /// Runs what is left, with the helpers, and returns once every published task is done.
    void Finish() {
        closed_.store(true, std::memory_order_release);
        Drain();
        {
            // No helper joins once the batch is closed; those inside finish the task they hold.
            const std::lock_guard lock(mutex_);
            open_ = false;
        }
        while (working_.load(std::memory_order_acquire) > 0) std::this_thread::yield();
        batch_.unlock();
    }

    Helpers(const Helpers&) = delete;
    Helpers& operator=(const Helpers&) = delete;

private:
    Helpers() {
        const unsigned cores = std::thread::hardware_concurrency();
        const unsigned count = std::min(kMostHelpers, cores > 1 ? cores - 1 : 0);
        for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { Work(); });
    }

    ~Helpers() {
        {
            const std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_all();
        for (std::thread& thread : threads_) thread.join();
    }

    void Drain() {
        for (;;) {
            std::size_t index = next_.load(std::memory_order_relaxed);
            if (index < published_.load(std::memory_order_acquire)) {
                if (next_.compare_exchange_weak(index, index + 1, std::memory_order_relaxed)) task_(context_, index);
                continue;
            }
            if (closed_.load(std::memory_order_acquire) &&
                next_.load(std::memory_order_relaxed) >= published_.load(std::memory_order_acquire)) {
                return;
            }
            std::this_thread::yield();
        }
    }

    void Work() {
        std::uint64_t seen = 0;
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return quit_ || (open_ && generation_ != seen); });
            if (quit_) return;
            seen = generation_;
            working_.fetch_add(1, std::memory_order_relaxed);
            lock.unlock();
            Drain();
            working_.fetch_sub(1, std::memory_order_release);
            lock.lock();
        }
    }

    std::mutex batch_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::thread> threads_;
    bool quit_ = false;
    bool open_ = false;
    std::uint64_t generation_ = 0;
    // Written only while no helper works on a batch.
    Task task_ = nullptr;
    void* context_ = nullptr;
    std::atomic<std::size_t> next_{0};
    std::atomic<std::size_t> published_{0};
    std::atomic<bool> closed_{false};
    std::atomic<int> working_{0};
};

}  // namespace

ContactDispatcher::ContactDispatcher(btCollisionConfiguration* configuration, bool shareable)
    : btCollisionDispatcher(configuration), shareable_(shareable) {
    static CompoundPairAlgorithm::CreateFunc create;
    registerCollisionCreateFunc(COMPOUND_SHAPE_PROXYTYPE, COMPOUND_SHAPE_PROXYTYPE, &create);
    for (int type = 0; type < CONCAVE_SHAPES_START_HERE; ++type) {
        registerCollisionCreateFunc(COMPOUND_SHAPE_PROXYTYPE, type, &create);
        registerCollisionCreateFunc(type, COMPOUND_SHAPE_PROXYTYPE, &create);
    }
}

void ContactDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                                  btDispatcher* dispatcher) {
    // A step much like the last one is worth sharing; the room reserved for its searches must hold all of them, as
    // the helpers read them while more are added.
    shared_ = shareable_ && lastSearches_ >= kFewestShared;
    searches_.clear();
    searches_.reserve(lastSearches_ * 2 + kFewestShared);
    overflow_.clear();
    info_ = &info;
    // The helpers read through the start of the reserved room, which stays put while searches are added.
    room_ = searches_.data();
    const auto task = [](void* context, std::size_t index) {
        auto* self = static_cast<ContactDispatcher*>(context);
        self->Run(self->room_[index], *self->info_);
    };
    if (shared_) shared_ = Helpers::Get().Begin(task, this);
    btCollisionDispatcher::dispatchAllCollisionPairs(pairs, info, dispatcher);
    if (shared_) Helpers::Get().Finish();
    // Each search writes only its own manifold, made before the searches began, so the order they run in changes
    // nothing.
    for (const ContactSearch& search : overflow_) Run(search, info);
    lastSearches_ = shared_ ? searches_.size() + overflow_.size() : counted_;
    counted_ = 0;
    shared_ = false;
}

void ContactDispatcher::Search(const ContactSearch& search, const btDispatcherInfo& info) {
    if (!shared_) {
        ++counted_;
        Run(search, info);
    } else if (searches_.size() < searches_.capacity()) {
        searches_.push_back(search);
        Helpers::Get().Publish(searches_.size());
    } else {
        overflow_.push_back(search);
    }
}

void ContactDispatcher::Run(const ContactSearch& search, const btDispatcherInfo& info) {
    const btCollisionObjectWrapper a(nullptr, search.shapeA, search.objectA, search.worldA, -1, search.childA);
    const btCollisionObjectWrapper b(nullptr, search.shapeB, search.objectB, search.worldB, -1, search.childB);
    btManifoldResult out(&a, &b);
    out.m_closestPointDistanceThreshold = search.closest;
    if (search.childA >= 0) out.setShapeIdentifiersA(-1, search.childA);
    if (search.childB >= 0) out.setShapeIdentifiersB(-1, search.childB);
    search.algorithm->processCollision(&a, &b, info, &out);
    // The manifold was handed to the algorithm, which leaves its refreshing to its owner.
    RefreshManifold(*search.manifold);
}

}  // namespace engine
