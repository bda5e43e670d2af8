#include "engine/physics/TriggerOverlap.h"

#include <new>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/ShapeOverlap.h"

namespace engine {

namespace {

Vec3 ToVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// The solid a wrapped Bullet shape stands for, where the world has it now.
bool SolidOf(const btCollisionObjectWrapper& wrap, ShapeOverlap::Solid& solid)
{
    const btTransform& pose = wrap.getWorldTransform();
    const btMatrix3x3& basis = pose.getBasis();
    const Vec3 center = ToVec(pose.getOrigin());
    const btCollisionShape& shape = *wrap.getCollisionShape();
    switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
        // Bullet's convex tests see a box as its core grown by the margin, edges rounded.
        const auto& box = static_cast<const btBoxShape&>(shape);
        glm::mat3 axes;
        for (int i = 0; i < 3; ++i) axes[i] = ToVec(basis.getColumn(i));
        solid = ShapeOverlap::Solid::Box(center, axes, ToVec(box.getHalfExtentsWithoutMargin()), box.getMargin());
        return true;
    }
    case SPHERE_SHAPE_PROXYTYPE:
        solid = ShapeOverlap::Solid::Sphere(center, static_cast<const btSphereShape&>(shape).getRadius());
        return true;
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        const Vec3 axis = ToVec(basis.getColumn(capsule.getUpAxis()));
        solid = ShapeOverlap::Solid::Capsule(center, axis * capsule.getHalfHeight(), capsule.getRadius());
        return true;
    }
    default: return false;
    }
}

// One pair with a trigger in it. Its manifold is made at the first test, as Bullet's
// own algorithms make theirs, so the solids' manifolds keep their order in the
// dispatcher and the bodies move exactly as before. The world clears the point after
// each step's scan, so an old overlap never lingers.
class TriggerOverlapAlgorithm : public btCollisionAlgorithm {
public:
    explicit TriggerOverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& info)
        : btCollisionAlgorithm(info), manifold_(info.m_manifold)
    {
    }
    ~TriggerOverlapAlgorithm() override
    {
        if (owned_) m_dispatcher->releaseManifold(manifold_);
    }

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b, const btDispatcherInfo&,
                          btManifoldResult* result) override
    {
        if (!manifold_) {
            manifold_ = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
            owned_ = true;
        }
        result->setPersistentManifold(manifold_);
        ShapeOverlap::Solid first, second;
        if (!SolidOf(*a, first) || !SolidOf(*b, second) || !ShapeOverlap::Overlaps(first, second)) return;
        // Where and how deep does not matter to a trigger; below zero is "overlapping".
        constexpr btScalar kDepth = -0.001f;
        result->addContactPoint(btVector3(0, 1, 0), b->getWorldTransform().getOrigin(), kDepth);
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&, btManifoldResult*) override
    {
        return 1;
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override
    {
        if (owned_) manifolds.push_back(manifold_);
    }

private:
    btPersistentManifold* manifold_ = nullptr;
    bool owned_ = false;
};

// Picks the overlap test for a pair with a trigger in it, Bullet's own algorithm otherwise.
struct TriggerOverlapMaker : btCollisionAlgorithmCreateFunc {
    explicit TriggerOverlapMaker(btCollisionAlgorithmCreateFunc* solids) : solids(solids) {}

    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* a,
                                                   const btCollisionObjectWrapper* b) override
    {
        if (a->getCollisionObject()->hasContactResponse() && b->getCollisionObject()->hasContactResponse())
            return solids->CreateCollisionAlgorithm(info, a, b);
        void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerOverlapAlgorithm));
        return new (memory) TriggerOverlapAlgorithm(info);
    }

    btCollisionAlgorithmCreateFunc* solids;
};

}  // namespace

TriggerOverlap::TriggerOverlap(btCollisionDispatcher& dispatcher, btCollisionConfiguration& configuration)
{
    const int kinds[] = {BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE};
    for (int a : kinds)
        for (int b : kinds) {
            makers_.push_back(std::make_unique<TriggerOverlapMaker>(configuration.getCollisionAlgorithmCreateFunc(a, b)));
            dispatcher.registerCollisionCreateFunc(a, b, makers_.back().get());
        }
}

TriggerOverlap::~TriggerOverlap() = default;

}  // namespace engine
