/*
 * Converts between an object's local values and its world values by walking the parent chain, and
 * keeps parent and child lists in step. Nothing is cached: world values are worked out from the
 * local ones at each call, so moving a parent moves its whole subtree at once. Writing a world
 * value solves for the local one under the current parent. Re-parenting ends by telling the World,
 * which updates its top-level list and the active states.
 */
#include "platform/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/World.h"

namespace nb {
namespace {
constexpr float kDeg = 3.14159265358979f / 180.0f;

// Scales, then turns about z, then moves; the z coordinate is only offset. Point (1, 0) at scale
// 2, 90 degrees and position (5, 0) becomes (2, 0), then (0, 2), then (5, 2).
Vec3 ApplyLocal(const Transform& t, Vec3 p) {
    Vec3 s = t.localScale();
    float a = t.localEulerAngles().z * kDeg;
    float c = std::cos(a), sn = std::sin(a);
    float x = p.x * s.x, y = p.y * s.y;
    Vec3 lp = t.localPosition();
    return {lp.x + x * c - y * sn, lp.y + x * sn + y * c, lp.z + p.z};
}

Vec3 InverseLocal(const Transform& t, Vec3 p) {
    Vec3 lp = t.localPosition();
    float x = p.x - lp.x, y = p.y - lp.y;
    float a = -t.localEulerAngles().z * kDeg;
    float c = std::cos(a), sn = std::sin(a);
    float rx = x * c - y * sn, ry = x * sn + y * c;
    Vec3 s = t.localScale();
    // A zero scale flattens the axis, so the local value cannot be recovered; 0 is returned
    // instead of dividing by zero.
    return {s.x != 0 ? rx / s.x : 0, s.y != 0 ? ry / s.y : 0, p.z - lp.z};
}
}  // namespace

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = ApplyLocal(*this, local);
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    return InverseLocal(*this, p);
}

Vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

float Transform::rotation() const {
    return localEuler_.z + (parent_ ? parent_->rotation() : 0.0f);
}

void Transform::SetRotation(float worldDegrees) {
    localEuler_.z = worldDegrees - (parent_ ? parent_->rotation() : 0.0f);
}

Vec2 Transform::up() const {
    float a = rotation() * kDeg;
    return {-std::sin(a), std::cos(a)};
}

void Transform::SetUp(Vec2 up) {
    if (up.SqrLength() < 1e-12f) return;
    // The inverse of up(): direction (-1, 0) gives atan2(1, 0), which is 90 degrees.
    SetRotation(std::atan2(-up.x, up.y) / kDeg);
}

Vec2 Transform::lossyScale() const {
    Vec2 s{localScale_.x, localScale_.y};
    if (parent_) {
        Vec2 p = parent_->lossyScale();
        s = {s.x * p.x, s.y * p.y};
    }
    return s;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Parenting to itself or to a descendant would close a loop that the walks up the chain never
    // leave.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) {
        if (parent == parent_ && parent_) {
            // Same parent: common engines move it to the end of the children.
            auto& sib = parent_->children_;
            sib.erase(std::find(sib.begin(), sib.end(), this));
            sib.push_back(this);
        }
        return;
    }
    // World values must be read before parent_ changes, as they are derived from it.
    Vec3 worldPos = position();
    float worldRot = rotation();
    Vec2 worldScale = lossyScale();
    Transform* old = parent_;
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::find(sib.begin(), sib.end(), this));
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec2 ps = parent_ ? parent_->lossyScale() : Vec2{1, 1};
        // World scale 2 under a parent of scale 4 gives local 0.5. Under a parent scale of 0 the
        // world value is stored as it is.
        localScale_.x = ps.x != 0 ? worldScale.x / ps.x : worldScale.x;
        localScale_.y = ps.y != 0 ? worldScale.y / ps.y : worldScale.y;
    }
    owner_->world().OnParentChanged(this, old);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[index];
}

int Transform::GetSiblingIndex() const {
    const auto& sib = parent_ ? parent_->children_ : owner_->world().roots();
    auto it = std::find(sib.begin(), sib.end(), this);
    return it == sib.end() ? -1 : static_cast<int>(it - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;  // top-level order is scene order and stays as built
    auto& sib = parent_->children_;
    // Removed first, so that size() is the last valid place: of three children, index 5 becomes 2.
    sib.erase(std::find(sib.begin(), sib.end(), this));
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

}  // namespace nb
