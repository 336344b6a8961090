#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/Logger.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics {

namespace {

btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// A rigid body frozen on every axis is moved by nothing but its object, as a fixed one is, but it
// meets fixed bodies as a moving one does; Bullet keeps it fixed, so it costs no integration and,
// unlike a kinematic body, no working out of a velocity from its moves.
enum class Motion { Static, Kinematic, Dynamic, Frozen };

// The object's Rigidbody (enabled or not), found by its kind bit rather than a cast per component.
Rigidbody* RigidbodyOf(const SceneObject& obj) {
    if (!(obj.kinds() & kind::Rigidbody)) return nullptr;
    for (auto& c : obj.components())
        if ((c->kindBits() & kind::Rigidbody) && c->IsAlive()) return static_cast<Rigidbody*>(c.get());
    return nullptr;
}

// Steps longer than this are cut into equal pieces, so that a long frame does not tunnel.
constexpr float kMaxPiece = 1.0f / 30.0f;

// Whether a collider lets another one's layer meet it.
bool Admits(const Collider& c, const Collider& other) {
    const int layer = other.sceneObject().layer;
    return layer < 0 || layer > 31 || (c.excludeLayers & (1u << layer)) == 0;
}

// Bullet's default pools hold 4,096 contact manifolds and pair algorithms, several megabytes made
// and walked when a scene's first collider joins. Most scenes here have a few touching pairs; past
// the pools Bullet takes its manifolds and algorithms from the heap, so a big scene still works.
btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 64;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 64;
    return info;
}

bool SamePose(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-12f &&
           std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1) < 1e-7f;
}

}  // namespace

struct PhysicsWorld::Impl {
    struct Body {
        std::uint64_t serial;
        Collider* collider;
        std::unique_ptr<btBoxShape> shape;
        std::unique_ptr<btRigidBody> body;
        Motion motion = Motion::Static;
        Vec3 halfExtents{};  // of the current shape, scale included
        Vec3 localHalf{};    // the collider's own half extents and centre, as last taken
        Vec3 localCenter{};
        bool poseStale = true;  // its object (or one it hangs from) moved since its pose was taken
        btTransform written;    // the pose this world last gave the object
        bool hasWritten = false;
        bool inWorld = false;
        std::size_t pairCount = 0;  // touching pairs this body is in
    };
    struct Pair {
        Body* a;
        Body* b;
        bool trigger;
        bool toldA = false, toldB = false;  // which sides have heard of the beginning
    };
    using Key = std::pair<std::uint64_t, std::uint64_t>;

    // Bullet's own rule (fixed bodies never meet fixed bodies) and then the colliders' excluded
    // layers, asked before a pair is made: bodies that must never meet cost nothing however much
    // they overlap.
    struct LayerFilter final : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0 ||
                (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0)
                return false;
            auto* a = static_cast<btCollisionObject*>(p0->m_clientObject);
            auto* b = static_cast<btCollisionObject*>(p1->m_clientObject);
            auto* x = a ? static_cast<Body*>(a->getUserPointer()) : nullptr;
            auto* y = b ? static_cast<Body*>(b->getUserPointer()) : nullptr;
            return !x || !y || (Admits(*x->collider, *y->collider) && Admits(*y->collider, *x->collider));
        }
    };

    // Bullet looks for contacts only where one side is awake. Fixed and frozen bodies sleep, so
    // that their bounds are not worked out again on every step, but a frozen body must still meet
    // fixed ones (a probe over a list's click areas): it counts as awake here.
    struct Dispatcher final : btCollisionDispatcher {
        using btCollisionDispatcher::btCollisionDispatcher;
        bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
            if (!a->isActive() && !b->isActive() && !IsFrozen(a) && !IsFrozen(b)) return false;
            return a->checkCollideWith(b) && b->checkCollideWith(a);
        }
        static bool IsFrozen(const btCollisionObject* o) {
            auto* body = static_cast<const Body*>(o->getUserPointer());
            return body && body->motion == Motion::Frozen;
        }
    };

    explicit Impl(Scene& s)
        : scene(s), config(SmallPools()), dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Bounds are worked out again only for bodies that move on their own; a fixed or frozen
        // body that code moves has its bounds updated then (PullPose).
        world.setForceUpdateAllAabbs(false);
    }

    ~Impl() {
        for (auto& b : bodies)
            if (b->inWorld) world.removeRigidBody(b->body.get());
    }

    Body* Find(const Collider& c) const {
        auto it = byCollider.find(&c);
        return it == byCollider.end() ? nullptr : bodies[it->second].get();
    }

    static Key KeyOf(const Body& x, const Body& y) {
        return x.serial < y.serial ? Key{x.serial, y.serial} : Key{y.serial, x.serial};
    }

    // The Rigidbody that moves this body, when the body is its object's driving one.
    Rigidbody* Driver(Body& b) {
        Rigidbody* rb = RigidbodyOf(b.collider->sceneObject());
        if (!rb || !rb->isActiveAndEnabled()) return nullptr;
        if (!rb->body_) rb->body_ = &b;
        return rb->body_ == &b ? rb : nullptr;
    }

    void Place(Body& b, Motion motion, Rigidbody* rb, Vec3 halfExtents) {
        if (b.inWorld) world.removeRigidBody(b.body.get());
        if (!b.shape || !(halfExtents == b.halfExtents)) {
            b.shape = std::make_unique<btBoxShape>(ToBt(halfExtents));
            b.shape->setMargin(std::min(0.04f, std::min({halfExtents.x, halfExtents.y, halfExtents.z}) * 0.5f));
            b.halfExtents = halfExtents;
            b.body->setCollisionShape(b.shape.get());
        }
        const float mass = motion == Motion::Dynamic ? std::max(rb->mass, 1e-4f) : 0.0f;
        btVector3 inertia(0, 0, 0);
        if (mass > 0) b.shape->calculateLocalInertia(mass, inertia);
        b.body->setMassProps(mass, inertia);
        int flags = b.body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT);
        if (motion == Motion::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        b.body->setCollisionFlags(flags);
        b.body->updateInertiaTensor();
        if (motion != Motion::Dynamic) {
            b.body->setLinearVelocity(btVector3(0, 0, 0));
            b.body->setAngularVelocity(btVector3(0, 0, 0));
        }
        b.motion = motion;
        if (motion == Motion::Frozen)
            world.addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        else
            world.addRigidBody(b.body.get());
        // Moving bodies never fall asleep (the components set their velocities every frame);
        // fixed and frozen ones always sleep, which keeps Bullet from refreshing their bounds.
        b.body->forceActivationState(motion == Motion::Static || motion == Motion::Frozen ? ISLAND_SLEEPING
                                                                                          : DISABLE_DEACTIVATION);
        b.inWorld = true;
    }

    // Step 1 for one body. Its pose is worked out again only when its object was flagged as moved
    // or its shape or motion changed: a list of still objects costs no walk up their parents.
    void Pull(Body& b, Vec3 gravity) {
        SceneObject& obj = b.collider->sceneObject();
        const Vec3 he = b.collider->localHalfExtents();
        const Vec3 c = b.collider->localCenter();
        Rigidbody* rb = Driver(b);
        const Motion motion = !rb               ? (RigidbodyOf(obj) ? Motion::Kinematic : Motion::Static)
                              : rb->isKinematic ? Motion::Kinematic
                              : rb->constraints == RigidbodyConstraints::FreezeAll ? Motion::Frozen
                                                                                   : Motion::Dynamic;
        if (b.poseStale || !b.inWorld || motion != b.motion || !(he == b.localHalf) || !(c == b.localCenter))
            PullPose(b, motion, rb, he, c);

        const int flags = b.body->getCollisionFlags();
        const int wanted = b.collider->isTrigger ? flags | btCollisionObject::CF_NO_CONTACT_RESPONSE
                                                 : flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (wanted != flags) b.body->setCollisionFlags(wanted);
        // Bullet gives a frozen body no velocity; neither does its Rigidbody after a step.
        if (b.motion == Motion::Frozen) rb->velocity_ = {};
        if (b.motion == Motion::Dynamic) {
            using C = RigidbodyConstraints;
            const C k = rb->constraints;
            const btVector3 linear(HasFlag(k, C::FreezePositionX) ? 0 : 1, HasFlag(k, C::FreezePositionY) ? 0 : 1,
                                   HasFlag(k, C::FreezePositionZ) ? 0 : 1);
            b.body->setLinearFactor(linear);
            b.body->setAngularFactor(btVector3(HasFlag(k, C::FreezeRotationX) ? 0 : 1,
                                               HasFlag(k, C::FreezeRotationY) ? 0 : 1,
                                               HasFlag(k, C::FreezeRotationZ) ? 0 : 1));
            b.body->setLinearVelocity(ToBt(rb->velocity_) * linear);
            b.body->setGravity(rb->useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
            b.body->setDamping(std::clamp(rb->drag * 0.02f, 0.0f, 1.0f),
                               std::clamp(rb->angularDrag * 0.02f, 0.0f, 1.0f));
        }
    }

    // The shape, the motion and the pose of one body from its object (a moved object teleports it).
    void PullPose(Body& b, Motion motion, Rigidbody* rb, Vec3 he, Vec3 c) {
        SceneObject& obj = b.collider->sceneObject();
        b.poseStale = false;
        b.localHalf = he;
        b.localCenter = c;
        const Vec3 scale = obj.lossyScale();
        const Vec3 halfExtents{std::fabs(he.x * scale.x), std::fabs(he.y * scale.y), std::fabs(he.z * scale.z)};
        if (!b.inWorld || motion != b.motion || !(halfExtents == b.halfExtents)) Place(b, motion, rb, halfExtents);
        const Quat rot = obj.rotation();
        const Vec3 origin = obj.position() + rot.Rotate({c.x * scale.x, c.y * scale.y, c.z * scale.z});
        const btTransform pose(ToBt(rot), ToBt(origin));
        if (!b.hasWritten || !SamePose(pose, b.written)) {
            b.body->setWorldTransform(pose);
            b.body->setInterpolationWorldTransform(pose);
            if (b.motion != Motion::Dynamic) world.updateSingleAabb(b.body.get());
            b.written = pose;
            b.hasWritten = true;
        }
    }

    // Step 3 for one body.
    void Push(Body& b) {
        if (b.motion != Motion::Dynamic) return;
        Rigidbody* rb = Driver(b);
        if (!rb) return;
        SceneObject& obj = b.collider->sceneObject();
        const btTransform& t = b.body->getWorldTransform();
        const Quat rot = FromBt(t.getRotation()).Normalized();
        const Vec3 scale = obj.lossyScale();
        const Vec3 c = b.collider->localCenter();
        obj.SetRotation(rot);
        obj.SetPosition(FromBt(t.getOrigin()) - rot.Rotate({c.x * scale.x, c.y * scale.y, c.z * scale.z}));
        rb->velocity_ = FromBt(b.body->getLinearVelocity());
        b.written = t;
    }

    // Collider-less rigid bodies fall and move on their own.
    void Integrate(Rigidbody& rb, float dt, Vec3 gravity) {
        if (rb.body_ || rb.isKinematic) return;
        using C = RigidbodyConstraints;
        const C k = rb.constraints;
        if (rb.useGravity) rb.velocity_ = rb.velocity_ + gravity * dt;
        Vec3 v = rb.velocity_;
        if (HasFlag(k, C::FreezePositionX)) v.x = 0;
        if (HasFlag(k, C::FreezePositionY)) v.y = 0;
        if (HasFlag(k, C::FreezePositionZ)) v.z = 0;
        SceneObject& obj = rb.sceneObject();
        obj.SetPosition(obj.position() + v * dt);
    }

    Vec3 VelocityOf(const Body& b) const {
        Rigidbody* rb = RigidbodyOf(b.collider->sceneObject());
        return rb ? rb->velocity_ : Vec3{};
    }

    // Tells the enabled components of `side`'s object that its pair with `other` began or ended.
    void Tell(Body& side, Body& other, bool trigger, bool began) {
        SceneObject& obj = side.collider->sceneObject();
        Collision collision{other.collider, &other.collider->sceneObject(),
                            other.collider->sceneObject().GetComponent<Rigidbody>(),
                            VelocityOf(other) - VelocityOf(side)};
        std::vector<Component*> targets;
        for (auto& c : obj.components()) targets.push_back(c.get());
        for (Component* c : targets) {
            if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
            try {
                if (trigger && began) c->OnTriggerEnter(*other.collider);
                if (trigger && !began) c->OnTriggerExit(*other.collider);
                if (!trigger && began) c->OnCollisionEnter(collision);
                if (!trigger && !began) c->OnCollisionExit(collision);
            } catch (...) {
                scene.log().Exception(std::current_exception(), began ? "contact begin" : "contact end");
            }
        }
    }

    void Forget(const Pair& p) {
        --p.a->pairCount;
        --p.b->pairCount;
    }

    void End(Pair p) {
        if (p.toldA) Tell(*p.a, *p.b, p.trigger, false);
        if (p.toldB) Tell(*p.b, *p.a, p.trigger, false);
    }

    Scene& scene;
    btDefaultCollisionConfiguration config;
    Dispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    LayerFilter filter;
    std::vector<std::unique_ptr<Body>> bodies;
    std::unordered_map<const Collider*, std::size_t> byCollider;  // index into bodies
    std::vector<Rigidbody*> rigidbodies;
    std::unordered_map<const Rigidbody*, std::size_t> rigidbodyAt;  // index into rigidbodies
    std::map<Key, Pair> pairs;
    std::uint64_t nextSerial = 1;
};

PhysicsWorld& PhysicsWorld::Of(Scene& scene) {
    if (auto* world = dynamic_cast<PhysicsWorld*>(scene.physics())) return *world;
    auto world = std::make_unique<PhysicsWorld>(scene);
    PhysicsWorld& ref = *world;
    scene.SetPhysics(std::move(world));
    return ref;
}

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<Impl>(scene)) {}

PhysicsWorld::~PhysicsWorld() = default;

std::size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }

std::size_t PhysicsWorld::touchingPairCount() const { return impl_->pairs.size(); }

std::size_t PhysicsWorld::boundsRefreshedPerStep() const {
    const btDiscreteDynamicsWorld& w = impl_->world;
    std::size_t n = 0;
    // Bullet's own rule for which bounds a step works out again (btCollisionWorld::updateAabbs).
    for (int i = 0; i < w.getNumCollisionObjects(); ++i)
        if (w.getForceUpdateAllAabbs() || w.getCollisionObjectArray()[i]->isActive()) ++n;
    return n;
}

void PhysicsWorld::Add(Collider& collider) {
    if (impl_->Find(collider)) return;
    auto b = std::make_unique<Impl::Body>();
    b->serial = impl_->nextSerial++;
    b->collider = &collider;
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, nullptr);
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserPointer(b.get());
    impl_->byCollider.emplace(&collider, impl_->bodies.size());
    impl_->bodies.push_back(std::move(b));
}

void PhysicsWorld::Remove(Collider& collider) {
    Impl& m = *impl_;
    Impl::Body* body = m.Find(collider);
    if (!body) return;
    // End its pairs first, while both sides are still whole.
    std::vector<Impl::Pair> ended;
    for (auto p = m.pairs.begin(); body->pairCount > 0 && p != m.pairs.end();) {
        if (p->second.a == body || p->second.b == body) {
            ended.push_back(p->second);
            m.Forget(p->second);
            p = m.pairs.erase(p);
        } else {
            ++p;
        }
    }
    for (auto& p : ended) m.End(p);
    // A callback may have removed it meanwhile.
    if (m.Find(collider) != body) return;
    if (body->inWorld) m.world.removeRigidBody(body->body.get());
    // Only its own object's rigid body can be driving it.
    if (auto* rb = collider.sceneObject().GetComponent<Rigidbody>(); rb && rb->body_ == body) rb->body_ = nullptr;
    // The last body takes the leaving one's place, so leaving costs the same in any world.
    const std::size_t at = m.byCollider.at(&collider);
    m.byCollider.erase(&collider);
    if (at + 1 != m.bodies.size()) {
        m.bodies[at] = std::move(m.bodies.back());
        m.byCollider[m.bodies[at]->collider] = at;
    }
    m.bodies.pop_back();
}

void PhysicsWorld::Add(Rigidbody& body) {
    Impl& m = *impl_;
    if (m.rigidbodyAt.emplace(&body, m.rigidbodies.size()).second) m.rigidbodies.push_back(&body);
}

void PhysicsWorld::Remove(Rigidbody& body) {
    Impl& m = *impl_;
    if (auto it = m.rigidbodyAt.find(&body); it != m.rigidbodyAt.end()) {
        const std::size_t at = it->second;
        m.rigidbodyAt.erase(it);
        if (at + 1 != m.rigidbodies.size()) {
            m.rigidbodies[at] = m.rigidbodies.back();
            m.rigidbodyAt[m.rigidbodies[at]] = at;
        }
        m.rigidbodies.pop_back();
    }
    body.body_ = nullptr;  // its collider's body becomes a fixed one at the next step
}

void PhysicsWorld::TakePoseChanges(SceneObject& object, bool moved) {
    moved = moved || (object.poseFlags_ & SceneObject::kPoseChanged);
    object.poseFlags_ = 0;
    // An inactive subtree has no bodies in the world: its colliders take their poses when they
    // join again, and its flags are cleared when it is shown (SceneObject::UpdateActiveInHierarchy).
    // A moved list of thousands of hidden views is not walked into.
    if (!object.activeInHierarchy()) return;
    if (moved && (object.kinds() & kind::Collider))
        for (auto& c : object.components())
            if (c->kindBits() & kind::Collider)
                if (Impl::Body* b = impl_->Find(static_cast<Collider&>(*c))) b->poseStale = true;
    if (!(object.descendantKinds() & kind::Collider)) return;
    for (auto& child : object.children())
        if ((moved || child->poseFlags_) && ((child->kinds() | child->descendantKinds()) & kind::Collider))
            TakePoseChanges(*child, moved);
}

void PhysicsWorld::Step(float gameDelta) {
    if (gameDelta <= 0) return;
    Impl& m = *impl_;
    // The world's gravity goes to every body; those without gravity take theirs off after it.
    m.world.setGravity(ToBt(gravity_));
    for (auto& root : m.scene.roots())
        if (root->poseFlags_) TakePoseChanges(*root, false);
    for (auto& b : m.bodies) m.Pull(*b, gravity_);
    const int pieces = std::max(1, static_cast<int>(std::ceil(gameDelta / kMaxPiece)));
    for (int i = 0; i < pieces; ++i) m.world.stepSimulation(gameDelta / static_cast<float>(pieces), 0);
    for (auto& b : m.bodies) m.Push(*b);
    for (Rigidbody* rb : std::vector<Rigidbody*>(m.rigidbodies)) m.Integrate(*rb, gameDelta, gravity_);

    // Touching pairs of this step.
    std::map<Impl::Key, std::pair<Impl::Body*, Impl::Body*>> now;
    const int manifolds = m.dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* mf = m.dispatcher.getManifoldByIndexInternal(i);
        if (mf->getNumContacts() == 0) continue;
        auto* a = static_cast<Impl::Body*>(mf->getBody0()->getUserPointer());
        auto* b = static_cast<Impl::Body*>(mf->getBody1()->getUserPointer());
        if (!a || !b) continue;
        if (a->serial > b->serial) std::swap(a, b);
        now.emplace(Impl::KeyOf(*a, *b), std::pair{a, b});
    }
    std::vector<Impl::Pair> ended;
    for (auto p = m.pairs.begin(); p != m.pairs.end();) {
        if (!now.contains(p->first)) {
            ended.push_back(p->second);
            m.Forget(p->second);
            p = m.pairs.erase(p);
        } else {
            ++p;
        }
    }
    std::vector<Impl::Key> began;
    for (auto& [key, ab] : now) {
        if (m.pairs.contains(key)) continue;
        m.pairs.emplace(
            key, Impl::Pair{ab.first, ab.second, ab.first->collider->isTrigger || ab.second->collider->isTrigger});
        ++ab.first->pairCount;
        ++ab.second->pairCount;
        began.push_back(key);
    }
    // Nothing is freed during the step (destruction only marks), so the colliders named here stay
    // in memory while the callbacks run, even when a callback disables one of them.
    for (auto& p : ended) m.End(p);
    for (auto& key : began) {
        auto p = m.pairs.find(key);
        if (p == m.pairs.end()) continue;  // ended by a callback already
        p->second.toldA = true;
        m.Tell(*p->second.a, *p->second.b, p->second.trigger, true);
        p = m.pairs.find(key);
        if (p == m.pairs.end()) continue;
        p->second.toldB = true;
        m.Tell(*p->second.b, *p->second.a, p->second.trigger, true);
    }
}

}  // namespace engine::physics
