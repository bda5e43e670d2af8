/*
 * Keeps each object's placement relative to its parent and derives the world matrix, rotation and
 * scale from it on demand. Setters change only local values and mark the subtree dirty; the first
 * world read refreshes the chain of ancestors and then this node. World-space setters convert
 * their argument through the parent and end in the local setters, so marking happens in one place.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

void Transform::SetLocalPosition(const Vec3& p)
{
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quat& q)
{
    // Normalised on each write, so rounding from repeated Rotate calls can't build up into a
    // rotation that also scales.
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(const Vec3& s)
{
    localScale_ = s;
    MarkDirty();
}

void Transform::MarkDirty()
{
    // A subtree that is dirty and changed stays so until someone reads it, and reading a
    // child cleans its ancestors first: the walk can stop at such a node.
    if (dirty_ && hasChanged) return;
    dirty_ = true;
    hasChanged = true;
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::Refresh() const
{
    if (!dirty_) return;
    // Translation * rotation * scale, written out (world placements are read all frame
    // long): the rotation's columns scaled, then the position (plus zero, as the product
    // gave: never a negative zero).
    const glm::mat3 turn = glm::mat3_cast(localRotation_);
    Mat4 local(Vec4(turn[0] * localScale_.x, 0), Vec4(turn[1] * localScale_.y, 0), Vec4(turn[2] * localScale_.z, 0),
               Vec4(localPosition_ + Vec3(0.0f), 1));
    if (parent_) {
        // Every placement is affine: the parent's last row is (0, 0, 0, 1).
        const Mat4& p = parent_->localToWorld();
        for (int c = 0; c < 3; ++c) world_[c] = p[0] * local[c].x + p[1] * local[c].y + p[2] * local[c].z;
        world_[3] = p[0] * local[3].x + p[1] * local[3].y + p[2] * local[3].z + p[3];
        // The parent's cached rotation and scale can be read directly because localToWorld() has
        // just refreshed them.
        worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
        // Multiplied axis by axis, so under a rotated parent with uneven scale this only
        // approximates what the matrix does.
        worldScale_ = parent_->worldScale_ * localScale_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    dirty_ = false;
    inverseStale_ = true;
}

const Mat4& Transform::localToWorld() const
{
    Refresh();
    return world_;
}

Vec3 Transform::position() const { return Vec3(localToWorld()[3]); }

Quat Transform::rotation() const
{
    Refresh();
    return worldRotation_;
}

Vec3 Transform::lossyScale() const
{
    Refresh();
    return worldScale_;
}

void Transform::SetPosition(const Vec3& p)
{
    // Under an unrotated, unscaled parent at (10, 0, 0), world (12, 0, 0) is stored as local (2,
    // 0, 0).
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quat& q)
{
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& worldUp)
{
    Vec3 dir = worldTarget - position();
    // A target practically at this position gives no direction to face, so the rotation stays as
    // it is.
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(Math::LookRotation(dir, worldUp));
}

// Multiplying on the right turns about the object's own axes; on the left it would turn about the
// parent's.
void Transform::Rotate(const Vec3& degrees) { SetLocalRotation(localRotation_ * Math::Euler(degrees)); }

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(localToWorld() * Vec4(local, 1)); }

Vec3 Transform::InverseTransformPoint(const Vec3& world) const
{
    Refresh();
    if (inverseStale_) {
        worldInverse_ = glm::inverse(world_);
        inverseStale_ = false;
    }
    return Vec3(worldInverse_ * Vec4(world, 1));
}

bool Transform::IsChildOf(const Transform& ancestor) const
{
    // The walk starts at this transform itself, so a transform counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

void Transform::AttachTo(Transform* newParent, bool worldPositionStays)
{
    // World values must be read before the parent changes; afterwards they would be derived from
    // the new one.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScl = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    MarkDirty();
    // Without worldPositionStays the local values are kept, so the object moves along with its new
    // parent's frame.
    if (!worldPositionStays) return;
    if (parent_) {
        Vec3 ps = parent_->lossyScale();
        // World scale 6 under a parent scale of 2 becomes local 3; an axis the parent flattens to
        // 0 gets 0 instead of a division by zero.
        localScale_ = Vec3(ps.x != 0 ? worldScl.x / ps.x : 0, ps.y != 0 ? worldScl.y / ps.y : 0, ps.z != 0 ? worldScl.z / ps.z : 0);
        localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * worldRot);
        localPosition_ = parent_->InverseTransformPoint(worldPos);
    } else {
        localScale_ = worldScl;
        localRotation_ = worldRot;
        localPosition_ = worldPos;
    }
    MarkDirty();
}

}  // namespace engine
