#pragma once
// Position, rotation and scale of a scene object relative to its parent, and the
// ordered list of its children.
#include <vector>

#include "common/Vec.h"
#include "platform/Ref.h"

namespace nb {

class GameObject;

class Transform : public RefTarget {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return owner_; }

    /// Local values, relative to the parent (world values for a top-level object).
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    /// Euler angles in degrees; 2D drawing and physics use only z.
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 e) { localEuler_ = e; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }

    /// World position.
    Vec3 position() const;
    void SetPosition(Vec3 world);
    void Translate(Vec3 delta) { SetPosition(position() + delta); }
    /// World rotation about z in degrees.
    float rotation() const;
    void SetRotation(float worldDegrees);
    /// The object's up direction in the world; setting it turns the object about z.
    Vec2 up() const;
    void SetUp(Vec2 up);
    /// World scale (product of local scales up the chain), x and y.
    Vec2 lossyScale() const;

    /// Turns a point from this object's local space into world space and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* parent() const { return parent_; }
    /// Re-parents; by default the world position, rotation and scale are kept.
    /// The object goes to the end of its new parent's children.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform* ancestor) const;

private:
    friend class World;
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_;
    Vec3 localEuler_;
    Vec3 localScale_{1, 1, 1};
};

}  // namespace nb
