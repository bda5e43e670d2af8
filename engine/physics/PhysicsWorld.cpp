#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerOverlap.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/GameObject.h"

// [SECTION] conversions and shapes
// [SECTION] the world's records of colliders, bodies and joints
// [SECTION] building Bullet objects
// [SECTION] pushing moved transforms
// [SECTION] the step, write back and trigger contact
// [SECTION] queries and settings

namespace engine {

namespace {

// [SECTION] conversions and shapes

btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 ToVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
btTransform Pose(const Vec3& p, const Quat& q) { return btTransform(ToBt(q), ToBt(p)); }

bool SamePose(const btTransform& a, const btTransform& b)
{
    constexpr float eps = 1e-5f;
    if ((a.getOrigin() - b.getOrigin()).length2() > eps * eps) return false;
    btQuaternion qa = a.getRotation(), qb = b.getRotation();
    return std::abs(std::abs(qa.dot(qb)) - 1.0f) < eps;
}

// Whether a volume's size changed enough to rebuild it. World scales carry rounding
// from the rotation, so an exact comparison would rebuild turning bodies every step.
bool SameShape(const ColliderShape& a, const ColliderShape& b)
{
    auto near = [](float x, float y) { return std::abs(x - y) <= 1e-5f * std::max({1.0f, std::abs(x), std::abs(y)}); };
    auto nearVec = [&](const Vec3& x, const Vec3& y) { return near(x.x, y.x) && near(x.y, y.y) && near(x.z, y.z); };
    return a.kind == b.kind && a.axis == b.axis && near(a.radius, b.radius) && near(a.height, b.height) &&
           nearVec(a.center, b.center) && nearVec(a.halfExtents, b.halfExtents);
}

// Bullet keeps a collision margin inside boxes; a box thinner than twice the margin
// would turn inside out, so small boxes get a margin in proportion.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s)
{
    constexpr float tiny = 1e-3f;
    switch (s.kind) {
    case ColliderShape::Kind::Box: {
        Vec3 half = glm::max(s.halfExtents, Vec3(tiny));
        auto box = std::make_unique<btBoxShape>(ToBt(half));
        box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
        return box;
    }
    case ColliderShape::Kind::Sphere: return std::make_unique<btSphereShape>(std::max(s.radius, tiny));
    case ColliderShape::Kind::Capsule: {
        float r = std::max(s.radius, tiny);
        float straight = std::max(s.height - 2.0f * r, 0.0f);
        if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(r, straight);
        if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, straight);
        return std::make_unique<btCapsuleShape>(r, straight);
    }
    case ColliderShape::Kind::None: break;
    }
    return nullptr;
}

// Reads whether the transform moved since the world last looked, reading its placement
// before clearing the mark so that the next move marks it (and its children) again.
void Consume(Transform& t)
{
    if (!t.hasChanged) return;
    (void)t.localToWorld();
    t.hasChanged = false;
}

int ValidLayer(const GameObject& o)
{
    if (o.layer >= 0 && o.layer < Physics::LayerCount) return o.layer;
    Log::Error("Physics: object '" + o.name + "' has layer " + std::to_string(o.layer) + ", outside 0..31; using layer 0");
    return 0;
}

// A body slower than this counts as at rest.
constexpr float kRestSpeed = 0.08f, kRestSpin = 0.5f;
// A held body set free by a neighbour that moved was at rest already: if it stays so for
// this long it has kept its support, and holds again. One without support falls at once
// (a step of gravity alone is past the rest speed).
constexpr float kRestAfterNudge = 0.1f;
// How near a held body must lie to one that moves off to have leaned on it, and how far a
// body goes before it sets free again the held bodies it touches (however slowly it goes).
constexpr float kTouchMargin = 0.03f;
constexpr float kWakeStep = 0.01f;
// The broadphase keeps a moving box in its tree grown ahead of the way it goes, by this
// share of its size, so a box that moves every step (a walking figure, the trigger it
// carries) leaves its place in the tree, and is searched against both trees again, every
// few steps instead of every step.
constexpr float kBoxLookAhead = 0.5f;

// Share of a wheel's grip that acts at the ground rather than at the body's centre height.
constexpr float kRollInfluence = 0.1f;

// Which record a Bullet object's user pointer leads to.
enum Owner { OwnerCollider = 1, OwnerBody = 2 };

// Bullet refreshes the box of every awake object each step, and a trigger stays awake
// for good so that it keeps meeting bodies at rest. A volume without a body of its own
// moves only when the world pushes a new pose into it, which refreshes its box there; so
// the step refreshes only the bodies' boxes, and still zones settle among the
// broadphase's still proxies instead of being tested against each other every step.
struct DynamicsWorld : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override
    {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* o = m_collisionObjects[i];
            if (o->getUserIndex() != OwnerCollider && (m_forceUpdateAllAabbs || o->isActive())) updateSingleAabb(o);
        }
    }
    // A kinematic object's velocity, taken from its last move, matters only to what it
    // pushes: a trigger pushes nothing, and there are many of them, all kept awake.
    void saveKinematicState(btScalar dt) override
    {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* o = m_collisionObjects[i];
            if (!o->isKinematicObject() || !o->hasContactResponse() || o->getActivationState() == ISLAND_SLEEPING) continue;
            if (btRigidBody* body = btRigidBody::upcast(o)) body->saveKinematicState(dt);
        }
    }
};

// Skips pairs nobody needs: solids that can never push each other, triggers against the
// still scenery, and a body's triggers against its own solid.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

}  // namespace

// [SECTION] the world's records of colliders, bodies and joints

struct BodyEntry;

struct ColliderEntry {
    Collider* collider = nullptr;
    WheelCollider* wheel = nullptr;
    bool resolved = false;
    BodyEntry* body = nullptr;     // the body it moves with, if any
    bool trigger = false;
    bool moved = false;            // a standalone solid that moved once is kinematic from then on
    bool changed = false;          // its transform moved since the last push
    int rawLayer = -1;             // the object's layer number as last seen
    int layer = 0;
    int matrixVersion = -1;
    Vec3 scale{1};                 // its world scale when its shape was last worked out
    ColliderShape shape;
    std::unique_ptr<btCollisionShape> btShape;
    std::unique_ptr<btRigidBody> object;   // standalone volumes and triggers
    btTransform relative = btTransform::getIdentity();   // a solid's placement in its body's frame
    bool member() const { return body && !trigger && !wheel; }
};

struct BodyEntry {
    Rigidbody* rb = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderEntry*> solids;   // in compound child order
    std::vector<ColliderEntry*> riders;   // its triggers: own objects in the world that follow it
    bool single = false;                  // the one solid's shape is used directly
    bool inWorld = false;
    bool changed = false;
    bool frozen = false;                  // held still at rest: massless and asleep in Bullet
    float restTime = 0;                   // seconds it has lain at rest
    bool nudged = false;                  // set free by a neighbour and not moved since
    btVector3 wokeAt{0, 0, 0};            // where it last set free what it touches
    int joints = 0;                       // joints holding it (a jointed body is never held)
    int depth = 0;
    unsigned serial = 0;
    // Settings as applied to Bullet.
    float mass = -1;
    bool kinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    int rawLayer = -1;
    int layerPending = 0;   // the valid layer of the object, applied below
    int layer = -1;
    int matrixVersion = -1;
    bool detect = true;
    bool gravityOn = false;
    std::optional<Vec3> movePosition;
    std::optional<Quat> moveRotation;
};

struct JointEntry {
    FixedJoint* joint = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyEntry* a = nullptr;
    BodyEntry* b = nullptr;
    Rigidbody* connected = nullptr;
    Vec3 anchor{0};
    Vec3 connectedAnchor{0};
    bool autoConfigure = true;
};

struct PhysicsWorld::Impl {
    // A pair of volumes in contact, keyed by the volumes' join order so that events come
    // in the same order every run.
    struct ContactPair {
        uint64_t key = 0;
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool operator<(const ContactPair& o) const { return key < o.key; }
        bool operator==(const ContactPair& o) const { return key == o.key; }
    };

    struct ContactEvent {
        Collider::Contact contact;
        ContactPair pair;
        unsigned generationA = 0, generationB = 0;
        GameObject* bodyA = nullptr;   // the object of the body each volume moves with, when it is another object
        GameObject* bodyB = nullptr;
    };

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    TriggerOverlap triggerOverlap{dispatcher, config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;

    std::vector<std::unique_ptr<ColliderEntry>> colliders;
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    std::vector<std::unique_ptr<JointEntry>> joints;
    std::vector<ContactPair> contacts;       // pairs whose enter was delivered
    std::vector<ContactPair> found;
    std::vector<ContactEvent> events;
    std::vector<ContactEvent> pendingExits;  // from volumes that left the world
    unsigned layerMask[Physics::LayerCount];
    int heldOnLayer[Physics::LayerCount] = {};   // held bodies by layer
    unsigned heldLayers = 0;                     // the layers with any
    int matrixVersion = 0;
    unsigned nextSerial = 1;
    bool unresolved = false;
    bool bodyOrderDirty = false;
    bool aabbsStale = false;
    int scanned = 0;
    Vec3 gravity{0, -9.81f, 0};

    Impl();
    ~Impl();

    ColliderEntry& Entry(const Collider& c) { return *colliders[size_t(c.slot_)]; }
    BodyEntry& Entry(const Rigidbody& b) { return *bodies[size_t(b.slot_)]; }
    BodyEntry* FindBody(const Collider& c);
    int Group(int layer) const { return int(1u << unsigned(layer)); }

    void Resolve();
    void Resolve(ColliderEntry& e);
    void Unresolve(ColliderEntry& e, bool rebuildBody = true);
    void BuildStandalone(ColliderEntry& e);
    void AddObject(ColliderEntry& e);
    void RemoveObject(ColliderEntry& e);
    void RebuildShape(BodyEntry& b);
    void ApplySettings(BodyEntry& b);
    bool SettingsChanged(const BodyEntry& b) const;
    int GroupOf(const BodyEntry& b) const { return b.detect ? Group(b.layer) : 0; }
    int MaskOf(const BodyEntry& b) const { return b.detect && !b.solids.empty() ? int(layerMask[b.layer]) : 0; }
    void Readd(BodyEntry& b);
    void Freeze(BodyEntry& b);
    void Thaw(BodyEntry& b);
    void CountHeld(const BodyEntry& b, int change);
    void FreezeResting(float dt);
    void WakeAround(const BodyEntry& b);
    std::vector<BodyEntry*> woken;
    btTransform RelativePose(const BodyEntry& b, const ColliderEntry& e) const;
    btTransform StandalonePose(const ColliderEntry& e) const;

    void Sync();
    void SyncCollider(ColliderEntry& e);
    void SyncBody(BodyEntry& b);
    void Park(BodyEntry& b);
    void SyncJoints();
    void BuildJoint(JointEntry& j);
    void DropJoint(JointEntry& j);
    void PrepareBodies(float dt);
    void DriveWheels(float dt);
    void WriteBack();
    void ScanContacts();
    void Deliver();
    void Send(const ContactEvent& e);
    Collider* ColliderOf(const btCollisionObject* o, int childIndex) const;
    ContactEvent MakeEvent(Collider::Contact contact, const ContactPair& pair);
    void QueueExits(Collider& c);
};

namespace {

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const
{
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    bool trigger0 = !o0->hasContactResponse(), trigger1 = !o1->hasContactResponse();
    if (!trigger0 && !trigger1) return !(o0->isStaticOrKinematicObject() && o1->isStaticOrKinematicObject());
    auto bodyOf = [](const btCollisionObject* o) -> const void* {
        if (o->getUserIndex() == OwnerBody) return o->getUserPointer();
        return static_cast<const ColliderEntry*>(o->getUserPointer())->body;
    };
    const void* b0 = bodyOf(o0);
    const void* b1 = bodyOf(o1);
    if (b0 && b0 == b1) return false;
    if (trigger0 && trigger1) return true;
    // Bullet marks a kinematic body static too (it has no mass): only truly still
    // scenery is told apart, so a kinematic figure still meets a trigger standing still.
    // Still scenery meets only triggers that ride a body (a tool on a kinematic arm);
    // a trigger standing on its own has no business with walls and floors.
    const btCollisionObject* solid = trigger0 ? o1 : o0;
    if (!solid->isStaticObject() || solid->isKinematicObject()) return true;
    return (trigger0 ? b0 : b1) != nullptr;
}

}  // namespace

PhysicsWorld::Impl::Impl()
{
    std::fill(std::begin(layerMask), std::end(layerMask), ~0u);
    world.setGravity(ToBt(gravity));
    // Only awake objects need their boxes refreshed; the world moves the rest itself.
    world.setForceUpdateAllAabbs(false);
    world.getPairCache()->setOverlapFilterCallback(&filter);
    broadphase.setVelocityPrediction(kBoxLookAhead);
}

PhysicsWorld::Impl::~Impl()
{
    for (auto& j : joints)
        if (j->constraint) world.removeConstraint(j->constraint.get());
    for (auto& c : colliders)
        if (c->object) world.removeRigidBody(c->object.get());
    for (auto& b : bodies)
        if (b->inWorld) world.removeRigidBody(b->body.get());
}

// [SECTION] building Bullet objects

BodyEntry* PhysicsWorld::Impl::FindBody(const Collider& c)
{
    for (const GameObject* o = &c.gameObject(); o; o = o->parent())
        for (auto& comp : o->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->slot_ >= 0) return &Entry(*rb);
    return nullptr;
}

btTransform PhysicsWorld::Impl::RelativePose(const BodyEntry& b, const ColliderEntry& e) const
{
    const Transform& bt = b.rb->transform();
    const Transform& ct = e.collider->transform();
    Quat inv = glm::inverse(bt.rotation());
    Quat rot = ct.rotation();
    Vec3 p = inv * (ct.position() + rot * e.shape.center - bt.position());
    return Pose(p, glm::normalize(inv * rot));
}

btTransform PhysicsWorld::Impl::StandalonePose(const ColliderEntry& e) const
{
    const Transform& t = e.collider->transform();
    Quat rot = t.rotation();
    return Pose(t.position() + rot * e.shape.center, rot);
}

void PhysicsWorld::Impl::Resolve()
{
    unresolved = false;
    // By index: resolving never adds or removes entries.
    for (size_t i = 0; i < colliders.size(); ++i)
        if (!colliders[i]->resolved) Resolve(*colliders[i]);
}

void PhysicsWorld::Impl::Resolve(ColliderEntry& e)
{
    e.resolved = true;
    e.body = FindBody(*e.collider);
    e.trigger = e.collider->isTrigger;
    if (e.wheel) return;
    if (e.member()) {
        e.body->solids.push_back(&e);
        RebuildShape(*e.body);
    } else {
        if (e.body) e.body->riders.push_back(&e);
        BuildStandalone(e);
    }
}

void PhysicsWorld::Impl::Unresolve(ColliderEntry& e, bool rebuildBody)
{
    if (!e.resolved) return;
    if (e.member()) {
        auto& solids = e.body->solids;
        solids.erase(std::find(solids.begin(), solids.end(), &e));
        if (rebuildBody) RebuildShape(*e.body);
    } else if (e.body && !e.wheel) {
        std::erase(e.body->riders, &e);
    }
    RemoveObject(e);
    e.object.reset();
    e.btShape.reset();
    e.body = nullptr;
    e.resolved = false;
    unresolved = true;
}

void PhysicsWorld::Impl::BuildStandalone(ColliderEntry& e)
{
    e.scale = e.collider->worldScale();
    e.shape = e.collider->ShapeAt(e.scale);
    e.btShape = MakeShape(e.shape);
    if (!e.btShape) return;
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, e.btShape.get());
    e.object = std::make_unique<btRigidBody>(info);
    e.object->setUserPointer(&e);
    e.object->setUserIndex(OwnerCollider);
    btTransform pose = StandalonePose(e);
    e.object->setWorldTransform(pose);
    e.object->setInterpolationWorldTransform(pose);
    Consume(e.collider->transform());
    e.changed = false;
    AddObject(e);
}

void PhysicsWorld::Impl::AddObject(ColliderEntry& e)
{
    if (!e.object) return;
    btRigidBody& o = *e.object;
    // Triggers and volumes that have moved are kinematic: Bullet then derives their
    // velocity from each move, so they push and wake what they meet.
    int flags = o.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                          btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (e.trigger) flags |= btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
    else flags |= e.moved ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    o.setCollisionFlags(flags);
    e.rawLayer = e.collider->gameObject().layer;
    e.layer = ValidLayer(e.collider->gameObject());
    e.matrixVersion = matrixVersion;
    world.addRigidBody(&o, Group(e.layer), int(layerMask[e.layer]));
    if (e.trigger) o.forceActivationState(DISABLE_DEACTIVATION);
    else if (e.moved) o.forceActivationState(ACTIVE_TAG);
    else o.forceActivationState(ISLAND_SLEEPING);
    world.updateSingleAabb(&o);
}

void PhysicsWorld::Impl::RemoveObject(ColliderEntry& e)
{
    if (e.object && e.object->isInWorld()) world.removeRigidBody(e.object.get());
}

void PhysicsWorld::Impl::RebuildShape(BodyEntry& b)
{
    // Its solid changes (or leaves): what leaned on the old one must not stay up.
    WakeAround(b);
    btRigidBody& body = *b.body;
    b.compound = std::make_unique<btCompoundShape>(b.solids.size() > 8);
    b.single = false;
    for (ColliderEntry* s : b.solids) {
        s->scale = s->collider->worldScale();
        s->shape = s->collider->ShapeAt(s->scale);
        s->btShape = MakeShape(s->shape);
        s->relative = RelativePose(b, *s);
        Consume(s->collider->transform());
        s->changed = false;
    }
    if (b.solids.size() == 1 && b.solids[0]->btShape && SamePose(b.solids[0]->relative, btTransform::getIdentity())) {
        b.single = true;
        body.setCollisionShape(b.solids[0]->btShape.get());
    } else {
        for (ColliderEntry* s : b.solids)
            if (s->btShape) b.compound->addChildShape(s->relative, s->btShape.get());
        body.setCollisionShape(b.compound.get());
    }
    b.mass = -1;   // the inertia follows the new shape
    ApplySettings(b);
    if (b.inWorld) Readd(b);
}

void PhysicsWorld::Impl::Readd(BodyEntry& b)
{
    world.removeRigidBody(b.body.get());
    world.addRigidBody(b.body.get(), GroupOf(b), MaskOf(b));
    b.body->activate(true);
    aabbsStale = true;
}

void PhysicsWorld::Impl::ApplySettings(BodyEntry& b)
{
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    // The layer is checked only when it changes, so a bad one is reported once.
    if (rb.gameObject().layer != b.rawLayer) {
        b.rawLayer = rb.gameObject().layer;
        b.layerPending = ValidLayer(rb.gameObject());
    }
    int layer = b.layerPending;
    if (b.frozen && SettingsChanged(b)) Thaw(b);
    bool readd = rb.isKinematic != b.kinematic || layer != b.layer || b.matrixVersion != matrixVersion || rb.detectCollisions != b.detect;
    b.detect = rb.detectCollisions;
    float mass = std::max(rb.mass, 1e-4f);
    if (rb.isKinematic != b.kinematic || mass != b.mass) {
        if (rb.isKinematic) {
            body.setMassProps(0, btVector3(0, 0, 0));
            // Bullet marks every massless body static; a kinematic one must stay in the
            // moving set, where it sleeps and wakes like the bodies it carries.
            body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                   btCollisionObject::CF_KINEMATIC_OBJECT);
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        } else {
            body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            btVector3 inertia(0, 0, 0);
            if (!b.solids.empty()) body.getCollisionShape()->calculateLocalInertia(mass, inertia);
            body.setMassProps(mass, inertia);
            if (b.kinematic) {
                // A body let go starts at rest, whatever its animated moves were.
                body.setLinearVelocity(btVector3(0, 0, 0));
                body.setAngularVelocity(btVector3(0, 0, 0));
            }
        }
        body.updateInertiaTensor();
        b.kinematic = rb.isKinematic;
        b.mass = mass;
    }
    b.gravityOn = rb.useGravity;
    body.setGravity(rb.useGravity && !b.kinematic ? ToBt(gravity) : btVector3(0, 0, 0));
    if (rb.constraints != b.constraints) {
        using C = RigidbodyConstraints;
        auto keep = [&](C flag) { return HasAny(rb.constraints, flag) ? 0.0f : 1.0f; };
        body.setLinearFactor({keep(C::FreezePositionX), keep(C::FreezePositionY), keep(C::FreezePositionZ)});
        body.setAngularFactor({keep(C::FreezeRotationX), keep(C::FreezeRotationY), keep(C::FreezeRotationZ)});
        body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
        body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
        b.constraints = rb.constraints;
    }
    b.layer = layer;
    b.matrixVersion = matrixVersion;
    if (readd && b.inWorld) Readd(b);
}

bool PhysicsWorld::Impl::SettingsChanged(const BodyEntry& b) const
{
    const Rigidbody& rb = *b.rb;
    return rb.isKinematic != b.kinematic || std::max(rb.mass, 1e-4f) != b.mass || b.layerPending != b.layer ||
           rb.gameObject().layer != b.rawLayer || b.matrixVersion != matrixVersion || rb.constraints != b.constraints ||
           rb.detectCollisions != b.detect || rb.useGravity != b.gravityOn;
}

// Held in place, it stands like scenery: massless, asleep, outside the islands of the
// bodies that land on it. It stays in the world as it was, so no contact is lost and no
// trigger hears it leave.
void PhysicsWorld::Impl::Freeze(BodyEntry& b)
{
    btRigidBody& body = *b.body;
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setMassProps(0, btVector3(0, 0, 0));
    body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.updateInertiaTensor();
    body.forceActivationState(ISLAND_SLEEPING);
    b.frozen = true;
    CountHeld(b, +1);
}

void PhysicsWorld::Impl::CountHeld(const BodyEntry& b, int change)
{
    int& count = heldOnLayer[b.layer];
    count += change;
    if (count > 0) heldLayers |= 1u << unsigned(b.layer);
    else heldLayers &= ~(1u << unsigned(b.layer));
}

void PhysicsWorld::Impl::Thaw(BodyEntry& b)
{
    if (!b.frozen) return;
    btRigidBody& body = *b.body;
    b.frozen = false;
    b.restTime = 0;
    b.nudged = false;
    CountHeld(b, -1);
    body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    btVector3 inertia(0, 0, 0);
    if (!b.solids.empty()) body.getCollisionShape()->calculateLocalInertia(b.mass, inertia);
    body.setMassProps(b.mass, inertia);
    body.updateInertiaTensor();
    body.setGravity(b.gravityOn ? ToBt(gravity) : btVector3(0, 0, 0));
    body.activate(true);
}

// Sets free the held bodies that may have leaned on this one or stand in its way: those
// its box touches, apart from those wholly beneath it, which it only lay on.
void PhysicsWorld::Impl::WakeAround(const BodyEntry& b)
{
    const btBroadphaseProxy* proxy = b.body->getBroadphaseHandle();
    // Most moves happen where nothing it meets is held (a piece riding in over the heap).
    if (!b.inWorld || !proxy || !(unsigned(proxy->m_collisionFilterMask) & heldLayers)) return;
    struct Touching : btBroadphaseAabbCallback {
        const btBroadphaseProxy* self = nullptr;
        float bottom = 0;
        std::vector<BodyEntry*>* out = nullptr;
        bool process(const btBroadphaseProxy* p) override
        {
            auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
            if (p == self || o->getUserIndex() != OwnerBody) return true;
            auto* other = static_cast<BodyEntry*>(o->getUserPointer());
            if (!other->frozen || !(p->m_collisionFilterGroup & self->m_collisionFilterMask) ||
                !(self->m_collisionFilterGroup & p->m_collisionFilterMask))
                return true;
            if (o->getWorldTransform().getOrigin().y() < bottom) return true;
            out->push_back(other);
            return true;
        }
    } touching;
    btVector3 margin(kTouchMargin, kTouchMargin, kTouchMargin);
    touching.self = proxy;
    touching.bottom = proxy->m_aabbMin.y();
    touching.out = &woken;
    woken.clear();
    broadphase.aabbTest(proxy->m_aabbMin - margin, proxy->m_aabbMax + margin, touching);
    for (BodyEntry* other : woken) {
        if (!other->frozen) continue;
        Thaw(*other);
        other->nudged = true;
    }
}

// After a step: bodies that lay at rest long enough are held; moving ones set free the
// held bodies they touch.
void PhysicsWorld::Impl::FreezeResting(float dt)
{
    for (auto& entry : bodies) {
        BodyEntry& b = *entry;
        if (!b.inWorld || b.kinematic || b.frozen || b.solids.empty() || !b.detect) continue;
        btRigidBody& body = *b.body;
        bool asleep = !body.isActive();
        const btVector3& at = body.getWorldTransform().getOrigin();
        if (!asleep && (at - b.wokeAt).length2() > kWakeStep * kWakeStep) {
            WakeAround(b);
            b.wokeAt = at;
        }
        float speed = asleep ? 0.0f : body.getLinearVelocity().length();
        if (b.rb->freezeAtRestAfter <= 0 || b.joints > 0) continue;
        bool resting = asleep || (speed < kRestSpeed && body.getAngularVelocity().length() < kRestSpin);
        b.restTime = resting ? b.restTime + dt : 0.0f;
        b.nudged = b.nudged && resting;
        float holdAfter = b.nudged ? std::min(kRestAfterNudge, b.rb->freezeAtRestAfter) : b.rb->freezeAtRestAfter;
        if (asleep || b.restTime >= holdAfter) Freeze(b);
    }
}

// [SECTION] pushing moved transforms

void PhysicsWorld::Impl::Sync()
{
    if (unresolved) Resolve();
    if (bodyOrderDirty) {
        // Parents write their placement before their children do.
        std::sort(bodies.begin(), bodies.end(), [](const auto& x, const auto& y) {
            return x->depth != y->depth ? x->depth < y->depth : x->serial < y->serial;
        });
        for (size_t i = 0; i < bodies.size(); ++i) bodies[i]->rb->slot_ = int(i);
        bodyOrderDirty = false;
    }
    // A body and a volume may share one transform: note every move first, then clear.
    for (auto& c : colliders) c->changed = c->changed || c->collider->transform().hasChanged;
    for (auto& b : bodies) b->changed = b->changed || b->rb->transform().hasChanged;
    for (auto& c : colliders) Consume(c->collider->transform());
    for (auto& b : bodies) Consume(b->rb->transform());
    for (size_t i = 0; i < colliders.size(); ++i) SyncCollider(*colliders[i]);
    for (auto& b : bodies) SyncBody(*b);
    SyncJoints();
    if (aabbsStale) {
        world.updateAabbs();
        aabbsStale = false;
    }
}

void PhysicsWorld::Impl::SyncCollider(ColliderEntry& e)
{
    if (!e.resolved || e.wheel) {
        e.changed = false;
        return;
    }
    if (e.collider->isTrigger != e.trigger) {
        Unresolve(e);
        Resolve(e);
        return;
    }
    bool moved = e.changed;
    e.changed = false;
    // An unmoved transform keeps its scale: only the volume's own size can have changed.
    const Vec3 scale = moved ? e.collider->worldScale() : e.scale;
    ColliderShape shape = e.collider->ShapeAt(scale);
    const bool sameShape = (!moved && shape == e.shape) || SameShape(shape, e.shape);
    if (e.member()) {
        // On the body's own object it moves with the body: only its centre places it.
        bool own = &e.collider->transform() == &e.body->rb->transform();
        if (!sameShape || (moved && !own && !SamePose(RelativePose(*e.body, e), e.relative))) RebuildShape(*e.body);
        return;
    }
    if (!e.object) {
        if (!sameShape) BuildStandalone(e);
        return;
    }
    bool readd = e.rawLayer != e.collider->gameObject().layer || e.matrixVersion != matrixVersion;
    if (!sameShape) {
        e.scale = scale;
        e.shape = shape;
        auto fresh = MakeShape(shape);
        e.object->setCollisionShape(fresh.get());
        e.btShape = std::move(fresh);
        readd = true;
    }
    if (moved) {
        if (!e.moved && !e.trigger) {
            e.moved = true;
            readd = true;
        }
        // A kinematic move: Bullet takes the velocity from the step between the two poses.
        // Waking has to be forced, or a kinematic object that dozed off stays asleep.
        e.object->setWorldTransform(StandalonePose(e));
        e.object->activate(true);
        world.updateSingleAabb(e.object.get());
    }
    if (readd) {
        RemoveObject(e);
        AddObject(e);
    }
}

void PhysicsWorld::Impl::SyncBody(BodyEntry& b)
{
    // Moved by game code or changed: what leaned on it where it was must not stay up.
    const bool settingsChanged = SettingsChanged(b);
    if (b.inWorld && (b.changed || b.movePosition || b.moveRotation || settingsChanged)) {
        WakeAround(b);
        Thaw(b);
    }
    if (settingsChanged) ApplySettings(b);
    btRigidBody& body = *b.body;
    if (b.kinematic && !b.detect) {
        Park(b);
        return;
    }
    const Transform& t = b.rb->transform();
    if (!b.inWorld) {
        btTransform pose = Pose(t.position(), t.rotation());
        body.setWorldTransform(pose);
        body.setInterpolationWorldTransform(pose);
        world.addRigidBody(&body, GroupOf(b), MaskOf(b));
        b.inWorld = true;
        b.changed = false;
        aabbsStale = true;
    }
    if (b.changed) {
        btTransform pose = Pose(t.position(), t.rotation());
        body.setWorldTransform(pose);
        // A dynamic body moved by game code is placed there; a kinematic one travels there.
        if (!b.kinematic) body.setInterpolationWorldTransform(pose);
        body.activate(true);
        b.changed = false;
        aabbsStale = true;
    }
    if (b.movePosition || b.moveRotation) {
        btTransform pose = body.getWorldTransform();
        if (b.movePosition) pose.setOrigin(ToBt(*b.movePosition));
        if (b.moveRotation) pose.setRotation(ToBt(glm::normalize(*b.moveRotation)));
        body.setWorldTransform(pose);
        if (!b.kinematic) body.setInterpolationWorldTransform(pose);
        body.activate(true);
        aabbsStale = true;
    }
}

// A kinematic body that meets nothing is kept out of Bullet's world, where it would still
// cost a broadphase update and a step each time it moves; only its pose is kept, for
// reads. A move asked of it lands at once: nothing in the world can tell the difference.
void PhysicsWorld::Impl::Park(BodyEntry& b)
{
    btRigidBody& body = *b.body;
    if (b.inWorld) {
        world.removeRigidBody(&body);
        b.inWorld = false;
    }
    Transform& t = b.rb->transform();
    btTransform pose = b.changed ? Pose(t.position(), t.rotation()) : body.getWorldTransform();
    if (b.movePosition || b.moveRotation) {
        if (b.movePosition) pose.setOrigin(ToBt(*b.movePosition));
        if (b.moveRotation) pose.setRotation(ToBt(glm::normalize(*b.moveRotation)));
        t.SetPosition(ToVec(pose.getOrigin()));
        t.SetRotation(ToQuat(pose.getRotation()));
        Consume(t);
        for (ColliderEntry* s : b.solids) Consume(s->collider->transform());
        for (ColliderEntry* r : b.riders) r->changed = true;
        b.movePosition.reset();
        b.moveRotation.reset();
    }
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    b.changed = false;
}

void PhysicsWorld::Impl::SyncJoints()
{
    for (auto& j : joints) {
        FixedJoint& fj = *j->joint;
        bool same = j->connected == fj.connectedBody && j->anchor == fj.anchor && j->autoConfigure == fj.autoConfigureConnectedAnchor &&
                    (fj.autoConfigureConnectedAnchor || j->connectedAnchor == fj.connectedAnchor);
        if (j->constraint && same) continue;
        DropJoint(*j);
        BuildJoint(*j);
    }
}

void PhysicsWorld::Impl::BuildJoint(JointEntry& j)
{
    FixedJoint& fj = *j.joint;
    j.connected = fj.connectedBody;
    j.anchor = fj.anchor;
    j.autoConfigure = fj.autoConfigureConnectedAnchor;
    j.connectedAnchor = fj.connectedAnchor;
    Rigidbody* own = fj.GetComponent<Rigidbody>();
    if (!own || own->slot_ < 0) return;
    if (fj.connectedBody && fj.connectedBody->slot_ < 0) return;
    BodyEntry& a = Entry(*own);
    BodyEntry* b = fj.connectedBody ? &Entry(*fj.connectedBody) : nullptr;
    if (!a.inWorld || (b && !b->inWorld) || b == &a) return;

    const Transform& ta = own->transform();
    Quat rotA = ta.rotation();
    Vec3 worldAnchor = ta.TransformPoint(fj.anchor);
    btTransform frameA = Pose(glm::inverse(rotA) * (worldAnchor - ta.position()), Quat(1, 0, 0, 0));
    btTransform frameB;
    if (b) {
        const Transform& tb = b->rb->transform();
        Quat rotB = tb.rotation();
        if (fj.autoConfigureConnectedAnchor) fj.connectedAnchor = tb.InverseTransformPoint(worldAnchor);
        Vec3 worldConnected = tb.TransformPoint(fj.connectedAnchor);
        frameB = Pose(glm::inverse(rotB) * (worldConnected - tb.position()), glm::normalize(glm::inverse(rotB) * rotA));
    } else {
        if (fj.autoConfigureConnectedAnchor) fj.connectedAnchor = worldAnchor;
        frameB = Pose(fj.connectedAnchor, rotA);
    }
    j.connectedAnchor = fj.connectedAnchor;
    btRigidBody& other = b ? *b->body : btTypedConstraint::getFixedBody();
    j.constraint = std::make_unique<btFixedConstraint>(*a.body, other, frameA, frameB);
    j.a = &a;
    j.b = b;
    ++a.joints;
    Thaw(a);
    if (b) {
        ++b->joints;
        Thaw(*b);
    }
    world.addConstraint(j.constraint.get(), true);
    a.body->activate(true);
    if (b) b->body->activate(true);
}

void PhysicsWorld::Impl::DropJoint(JointEntry& j)
{
    if (!j.constraint) return;
    world.removeConstraint(j.constraint.get());
    j.constraint.reset();
    if (j.a) {
        --j.a->joints;
        j.a->body->activate(true);
    }
    if (j.b) {
        --j.b->joints;
        j.b->body->activate(true);
    }
    j.a = j.b = nullptr;
}

// [SECTION] the step, write back and trigger contact

void PhysicsWorld::Impl::PrepareBodies(float dt)
{
    for (auto& b : bodies) {
        btRigidBody& body = *b->body;
        if (b->kinematic || !body.isActive()) continue;
        // Drag as a share of speed lost per second; frozen axes keep no speed at all.
        float keep = std::max(0.0f, 1.0f - b->rb->drag * dt);
        float keepSpin = std::max(0.0f, 1.0f - b->rb->angularDrag * dt);
        body.setLinearVelocity(body.getLinearVelocity() * keep * body.getLinearFactor());
        body.setAngularVelocity(body.getAngularVelocity() * keepSpin * body.getAngularFactor());
    }
}

void PhysicsWorld::Impl::DriveWheels(float dt)
{
    for (auto& e : colliders) {
        if (!e->wheel || !e->resolved) continue;
        WheelCollider& w = *e->wheel;
        BodyEntry* b = e->body;
        w.grounded_ = false;
        const Transform& t = w.transform();
        Vec3 up = t.up();
        Vec3 origin = t.TransformPoint(w.center);
        float reach = w.suspensionDistance + w.radius;
        w.wheelPosition_ = origin - up * w.suspensionDistance;
        if (!b || b->kinematic || !b->inWorld) continue;
        btRigidBody& body = *b->body;
        if (w.motorTorque != 0) body.activate();
        if (!body.isActive()) continue;

        struct Ground : btCollisionWorld::ClosestRayResultCallback {
            using ClosestRayResultCallback::ClosestRayResultCallback;
            const btCollisionObject* own = nullptr;
            int mask = ~0;
            bool needsCollision(btBroadphaseProxy* p) const override
            {
                auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
                return o != own && o->hasContactResponse() && (p->m_collisionFilterGroup & mask);
            }
        } ground(ToBt(origin), ToBt(origin - up * reach));
        ground.own = &body;
        ground.mask = int(layerMask[ValidLayer(w.gameObject())]);
        world.rayTest(ground.m_rayFromWorld, ground.m_rayToWorld, ground);
        if (!ground.hasHit()) continue;

        int wheelsOnBody = 0;
        for (auto& other : colliders) wheelsOnBody += other->wheel && other->body == b;
        float share = (b->mass > 0 ? b->mass : 1.0f) / float(std::max(wheelsOnBody, 1));
        float distance = ground.m_closestHitFraction * reach;
        Vec3 contact = ToVec(ground.m_hitPointWorld);
        Vec3 normal = ToVec(ground.m_hitNormalWorld);
        btVector3 rel = ToBt(contact) - body.getCenterOfMassPosition();
        Vec3 v = ToVec(body.getVelocityInLocalPoint(rel));
        float compression = reach - distance;
        float load = std::max(0.0f, w.suspensionSpring * compression - w.suspensionDamper * glm::dot(v, up));
        w.grounded_ = true;
        w.wheelPosition_ = origin - up * (distance - w.radius);

        // Grip acts nearly at the height of the centre of mass, so it barely rolls the body,
        // and it works on the slip measured there.
        btVector3 gripPoint = rel - ToBt(up) * (rel.dot(ToBt(up)) * (1.0f - kRollInfluence));
        Vec3 slip = ToVec(body.getVelocityInLocalPoint(gripPoint));
        Vec3 forward = Math::AngleAxis(w.steerAngle, up) * t.forward();
        forward = Math::Normalized(forward - normal * glm::dot(forward, normal));
        Vec3 side = Math::Normalized(glm::cross(normal, forward));
        float along = glm::dot(slip, forward), across = glm::dot(slip, side);
        // Brakes stop the wheel but never drive it backwards within one step.
        float brake = std::min(std::abs(w.brakeTorque) / w.radius, std::abs(along) * share / dt);
        float drive = std::clamp(w.motorTorque / w.radius - (along > 0 ? brake : -brake), -w.forwardGrip * load, w.forwardGrip * load);
        // Half the side slip is taken out per step: cancelling it all at once on every
        // wheel together overshoots through the body's roll.
        float grip = std::clamp(-across * 0.5f * share / dt, -w.sidewaysGrip * load, w.sidewaysGrip * load);
        body.applyForce(ToBt(up * load), rel);
        body.applyForce(ToBt(forward * drive + side * grip), gripPoint);
        w.rpm_ = along / (2.0f * Math::Pi * w.radius) * 60.0f;
    }
}

void PhysicsWorld::Impl::WriteBack()
{
    for (auto& b : bodies) {
        if (!b->inWorld) continue;
        btRigidBody& body = *b->body;
        bool requested = b->movePosition || b->moveRotation;
        b->movePosition.reset();
        b->moveRotation.reset();
        if (b->kinematic ? !requested : !body.isActive()) continue;
        Transform& t = b->rb->transform();
        const btTransform& pose = body.getWorldTransform();
        t.SetPosition(ToVec(pose.getOrigin()));
        t.SetRotation(ToQuat(pose.getRotation()));
        Consume(t);
        // Its solids moved with it; its triggers follow at the next push. Those on children
        // see their transforms marked by the move; those on the body's own object would
        // not, since that mark was just read here.
        for (ColliderEntry* s : b->solids) Consume(s->collider->transform());
        for (ColliderEntry* r : b->riders) r->changed = true;
    }
}

Collider* PhysicsWorld::Impl::ColliderOf(const btCollisionObject* o, int childIndex) const
{
    if (o->getUserIndex() == OwnerCollider) return static_cast<const ColliderEntry*>(o->getUserPointer())->collider;
    auto* b = static_cast<const BodyEntry*>(o->getUserPointer());
    if (b->single) return b->solids[0]->collider;
    // The compound's children are the solids that have a shape, in order.
    for (ColliderEntry* s : b->solids) {
        if (!s->btShape) continue;
        if (childIndex-- == 0) return s->collider;
    }
    return nullptr;
}

void PhysicsWorld::Impl::ScanContacts()
{
    found.clear();
    scanned = 0;
    int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (o0->hasContactResponse() && o1->hasContactResponse()) continue;
        ++scanned;
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            if (pt.getDistance() >= 0) continue;
            Collider* c0 = ColliderOf(o0, pt.m_index0);
            Collider* c1 = ColliderOf(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            if (c0->serial_ > c1->serial_) std::swap(c0, c1);
            found.push_back({(uint64_t(c0->serial_) << 32) | c1->serial_, c0, c1});
        }
        // A trigger keeps a stale contact that only grows deeper as it slides along the
        // normal, which holds the exit back; each step starts from fresh contacts instead.
        m->clearManifold();
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
}

PhysicsWorld::Impl::ContactEvent PhysicsWorld::Impl::MakeEvent(Collider::Contact contact, const ContactPair& pair)
{
    auto bodyObject = [&](Collider& c) -> GameObject* {
        if (c.slot_ < 0) return nullptr;
        BodyEntry* b = Entry(c).body;
        return b && &b->rb->gameObject() != &c.gameObject() ? &b->rb->gameObject() : nullptr;
    };
    return {contact, pair, pair.a->generation_, pair.b->generation_, bodyObject(*pair.a), bodyObject(*pair.b)};
}

void PhysicsWorld::Impl::Deliver()
{
    // Exits of volumes that left the world since the last step come first.
    events.clear();
    std::swap(events, pendingExits);
    size_t a = 0, b = 0;
    std::vector<ContactPair> kept;
    kept.reserve(contacts.size());
    while (a < contacts.size() || b < found.size()) {
        if (b == found.size() || (a < contacts.size() && contacts[a] < found[b])) {
            events.push_back(MakeEvent(Collider::Contact::Exit, contacts[a++]));
        } else if (a == contacts.size() || found[b] < contacts[a]) {
            events.push_back(MakeEvent(Collider::Contact::Enter, found[b++]));
        } else {
            kept.push_back(contacts[a]);
            events.push_back(MakeEvent(Collider::Contact::Stay, contacts[a]));
            ++a, ++b;
        }
    }
    contacts = std::move(kept);
    // Hooks may switch volumes off and on: an enter or stay is sent only while both
    // volumes are still in the world as they were when the step found the pair.
    std::vector<ContactEvent> pass = std::move(events);
    events.clear();
    for (const ContactEvent& e : pass) {
        if (e.contact != Collider::Contact::Exit) {
            bool current = e.pair.a->slot_ >= 0 && e.pair.b->slot_ >= 0 && e.pair.a->generation_ == e.generationA &&
                           e.pair.b->generation_ == e.generationB;
            if (!current) continue;
            if (e.contact == Collider::Contact::Enter)
                contacts.insert(std::lower_bound(contacts.begin(), contacts.end(), e.pair), e.pair);
        }
        Send(e);
    }
}

void PhysicsWorld::Impl::Send(const ContactEvent& e)
{
    Collider& a = *e.pair.a;
    Collider& b = *e.pair.b;
    Collider::Send(a.gameObject(), e.contact, b);
    if (e.bodyA) Collider::Send(*e.bodyA, e.contact, b);
    Collider::Send(b.gameObject(), e.contact, a);
    if (e.bodyB) Collider::Send(*e.bodyB, e.contact, a);
}

void PhysicsWorld::Impl::QueueExits(Collider& c)
{
    auto touches = [&](const ContactPair& p) { return p.a == &c || p.b == &c; };
    for (const ContactPair& p : contacts)
        if (touches(p)) pendingExits.push_back(MakeEvent(Collider::Contact::Exit, p));
    contacts.erase(std::remove_if(contacts.begin(), contacts.end(), touches), contacts.end());
}

// [SECTION] queries and settings

namespace {
// Drops the entry at `slot` by moving the last one into its place; `slotOf` names the
// component's own note of where its entry is.
template <class Entry, class SlotOf> void TakeOut(std::vector<std::unique_ptr<Entry>>& list, int& slot, SlotOf slotOf)
{
    size_t at = size_t(slot);
    if (at + 1 != list.size()) {
        list[at] = std::move(list.back());
        slotOf(*list[at]) = int(at);
    }
    list.pop_back();
    slot = -1;
}
}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(float dt)
{
    Impl& w = *impl_;
    w.Sync();
    w.PrepareBodies(dt);
    w.DriveWheels(dt);
    w.world.stepSimulation(dt, 0);
    w.WriteBack();
    w.FreezeResting(dt);
    w.ScanContacts();
    w.Deliver();
}

void PhysicsWorld::Shutdown() { SceneUnloaded(); }

void PhysicsWorld::SceneUnloaded()
{
    // The old scene's volumes have all left and queued their exits; nobody is left to hear them.
    impl_->pendingExits.clear();
    impl_->contacts.clear();
    impl_->events.clear();
}

void PhysicsWorld::Add(Collider& c)
{
    Impl& w = *impl_;
    if (c.slot_ >= 0) return;
    if (c.serial_ == 0) c.serial_ = w.nextSerial++;
    ++c.generation_;
    auto e = std::make_unique<ColliderEntry>();
    e->collider = &c;
    e->wheel = dynamic_cast<WheelCollider*>(&c);
    e->changed = true;
    c.slot_ = int(w.colliders.size());
    w.colliders.push_back(std::move(e));
    w.unresolved = true;
}

void PhysicsWorld::Remove(Collider& c)
{
    Impl& w = *impl_;
    if (c.slot_ < 0) return;
    w.QueueExits(c);
    w.Unresolve(w.Entry(c));
    TakeOut(w.colliders, c.slot_, [](ColliderEntry& e) -> int& { return e.collider->slot_; });
}

void PhysicsWorld::Add(Rigidbody& rb)
{
    Impl& w = *impl_;
    if (rb.slot_ >= 0) return;
    auto b = std::make_unique<BodyEntry>();
    b->rb = &rb;
    b->compound = std::make_unique<btCompoundShape>(false);
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b->compound.get());
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserPointer(b.get());
    b->body->setUserIndex(OwnerBody);
    b->body->setFlags(b->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    for (const GameObject* o = rb.gameObject().parent(); o; o = o->parent()) ++b->depth;
    b->serial = w.nextSerial++;
    rb.slot_ = int(w.bodies.size());
    w.ApplySettings(*b);
    w.bodies.push_back(std::move(b));
    w.bodyOrderDirty = true;
    // Volumes below it now move with it.
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>(true))
        if (c->slot_ >= 0) w.Unresolve(w.Entry(*c));
    w.unresolved = true;
}

void PhysicsWorld::Remove(Rigidbody& rb)
{
    Impl& w = *impl_;
    if (rb.slot_ < 0) return;
    BodyEntry& b = w.Entry(rb);
    w.WakeAround(b);
    if (b.frozen) w.CountHeld(b, -1);
    for (auto& j : w.joints)
        if (j->a == &b || j->b == &b) w.DropJoint(*j);
    for (auto& c : w.colliders)
        if (c->body == &b) w.Unresolve(*c, false);
    if (b.inWorld) w.world.removeRigidBody(b.body.get());
    TakeOut(w.bodies, rb.slot_, [](BodyEntry& e) -> int& { return e.rb->slot_; });
    w.bodyOrderDirty = true;
}

void PhysicsWorld::Add(FixedJoint& j)
{
    Impl& w = *impl_;
    if (j.slot_ >= 0) return;
    auto e = std::make_unique<JointEntry>();
    e->joint = &j;
    j.slot_ = int(w.joints.size());
    w.joints.push_back(std::move(e));
}

void PhysicsWorld::Remove(FixedJoint& j)
{
    Impl& w = *impl_;
    if (j.slot_ < 0) return;
    w.DropJoint(*w.joints[size_t(j.slot_)]);
    TakeOut(w.joints, j.slot_, [](JointEntry& e) -> int& { return e.joint->slot_; });
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore)
{
    Impl& w = *impl_;
    if (layerA < 0 || layerA >= Physics::LayerCount || layerB < 0 || layerB >= Physics::LayerCount) {
        Log::Error("Physics: IgnoreLayerCollision(" + std::to_string(layerA) + ", " + std::to_string(layerB) +
                   ") names a layer outside 0..31; nothing changed");
        return;
    }
    unsigned bitA = 1u << unsigned(layerA), bitB = 1u << unsigned(layerB);
    if (ignore) {
        w.layerMask[layerA] &= ~bitB;
        w.layerMask[layerB] &= ~bitA;
    } else {
        w.layerMask[layerA] |= bitB;
        w.layerMask[layerB] |= bitA;
    }
    ++w.matrixVersion;   // every object takes its new mask at the next push
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const
{
    if (layerA < 0 || layerA >= Physics::LayerCount || layerB < 0 || layerB >= Physics::LayerCount) return false;
    return (impl_->layerMask[layerA] & (1u << unsigned(layerB))) == 0;
}

Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(const Vec3& g)
{
    Impl& w = *impl_;
    w.gravity = g;
    w.world.setGravity(ToBt(g));
    for (auto& b : w.bodies) {
        w.Thaw(*b);   // held at rest under the old pull, not under the new one
        w.ApplySettings(*b);
        b->body->activate();
    }
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                                                bool hitTriggers)
{
    Impl& w = *impl_;
    float length = glm::length(direction);
    if (!(length > 0) || !(maxDistance > 0)) return std::nullopt;
    w.Sync();
    // Bullet wants a finite ray; nothing in a level lies farther than this.
    float reach = std::min(maxDistance, 1e5f);
    Vec3 end = origin + direction / length * reach;
    struct Closest : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        int mask = ~0;
        bool triggers = true;
        int childIndex = -1;
        bool needsCollision(btBroadphaseProxy* p) const override
        {
            auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
            return (p->m_collisionFilterGroup & mask) && (triggers || o->hasContactResponse());
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override
        {
            childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
        }
    } ray(ToBt(origin), ToBt(end));
    ray.mask = layerMask;
    ray.triggers = hitTriggers;
    w.world.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
    if (!ray.hasHit()) return std::nullopt;
    Collider* c = w.ColliderOf(ray.m_collisionObject, ray.childIndex);
    if (!c) return std::nullopt;
    return RaycastHit{ToVec(ray.m_hitPointWorld), ToVec(ray.m_hitNormalWorld.normalized()), ray.m_closestHitFraction * reach, c};
}

btRigidBody* PhysicsWorld::BodyOf(Rigidbody& rb)
{
    if (rb.slot_ < 0) return nullptr;
    BodyEntry& b = impl_->Entry(rb);
    impl_->ApplySettings(b);
    return b.body.get();
}

void PhysicsWorld::Wake(Rigidbody& rb)
{
    if (rb.slot_ < 0) return;
    BodyEntry& b = impl_->Entry(rb);
    if (!b.frozen) return;
    impl_->Thaw(b);
    impl_->WakeAround(b);
}

void PhysicsWorld::RequestMove(Rigidbody& rb, const std::optional<Vec3>& position, const std::optional<Quat>& rotation)
{
    if (rb.slot_ < 0) return;
    BodyEntry& b = impl_->Entry(rb);
    if (position) b.movePosition = position;
    if (rotation) b.moveRotation = rotation;
}

int PhysicsWorld::scannedManifolds() const { return impl_->scanned; }

}  // namespace engine
