#pragma once
// A raft the hero steers by where it stands: on the right half it sails right, on the left
// half left, until a wall is just ahead. It carries the hero as a child, like a moving
// platform.
#include "common/Vec.h"
#include "platform/Reflect.h"
#include "platform/Types.h"

namespace nb {

class Collider2D;

class Boat : public Component {
    NB_COMPONENT(Boat)
public:
    // Tuning (set in prefabs)
    /// Units per second.
    float speed = 0;
    /// What stops the boat.
    LayerMask platformLayer;
    /// Mirrored by its local scale.
    Ref<GameObject> boatSpriteRenderer;
    /// Its world bounds place the look-ahead ray.
    Ref<Collider2D> boatCollider;

    // Run time
    bool isFacingRight = true;
    bool wasFacingRight = true;
    /// The hero touches the boat.
    bool isPlayerTouching = false;
    bool shouldMove = false;
    Ref<GameObject> player;
    Vec3 playerLastPosition;
    Vec3 leftScale{-1, 1, 1};
    Vec3 rightScale{1, 1, 1};

    void FixedUpdate() override;
    /// A switched-off boat lets go of the hero first.
    void OnDisable() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnCollisionExit2D(const Collision2D& collision) override;

private:
    /// The hero's side of the boat, turning the sprite when it changes.
    void ReportPlayer();
    void Sail();
    void ReleasePlayer();
};

}  // namespace nb
