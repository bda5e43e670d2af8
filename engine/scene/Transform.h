#pragma once
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class GameObject;

// Placement of a scene object relative to its parent, and the hierarchy itself.
// World values are derived on demand and cached until this or an ancestor moves.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    void SetLocalScale(const Vec3& s);
    void SetLocalScale(float uniform) { SetLocalScale(Vec3(uniform)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);

    // Euler angles in degrees, each in [0, 360).
    Vec3 eulerAngles() const { return Math::ToEuler(rotation()); }
    Vec3 localEulerAngles() const { return Math::ToEuler(localRotation_); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(Math::Euler(degrees)); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(Math::Euler(degrees)); }

    Vec3 forward() const { return rotation() * Math::Forward; }
    Vec3 right() const { return rotation() * Math::Right; }
    Vec3 up() const { return rotation() * Math::Up; }

    void LookAt(const Vec3& worldTarget, const Vec3& worldUp = Math::Up);
    // Rotates by Euler degrees about the object's own axes.
    void Rotate(const Vec3& degrees);
    void Translate(const Vec3& worldOffset) { SetPosition(position() + worldOffset); }

    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }
    const Mat4& localToWorld() const;

    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(size_t(index)); }
    bool IsChildOf(const Transform& ancestor) const;

    // Set whenever this transform or an ancestor moves; cleared by whoever tracks it
    // (the physics world mirrors moved objects into its volumes). Clear it only after
    // reading the world placement, which is what keeps the dirty walk short.
    bool hasChanged = true;

private:
    friend class GameObject;
    void AttachTo(Transform* newParent, bool worldPositionStays);
    void MarkDirty();
    void Refresh() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};

    mutable bool dirty_ = true;
    mutable Mat4 world_{1};
    // The world matrix's inverse, worked out when first asked for after a move: children
    // placed in world space under a parent that stays put share it.
    mutable Mat4 worldInverse_{1};
    mutable bool inverseStale_ = true;
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable Vec3 worldScale_{1};
};

}  // namespace engine
