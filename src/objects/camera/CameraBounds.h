#pragma once
// Keeps the camera's view inside the level's map, so that it never shows past the map's
// edges or under its bottom; along an axis where the map is smaller than the view, the view
// is centred on the map. Sits on the camera after its CameraFollow, so it bounds the snapped
// position, and before the backgrounds, which follow where it leaves the camera.
#include "common/Vec.h"
#include "platform/Reflect.h"

namespace nb {

class Camera;

class CameraBounds : public Component {
    NB_COMPONENT(CameraBounds)
public:
    /// The level's map object, whose tile layers give the bounds (scene); none leaves the
    /// camera free.
    Ref<GameObject> level;

    /// The world rectangle of the map's tile layers (both corners equal when there are none).
    static void MapBounds(const GameObject& level, Vec2& min, Vec2& max);

    void Start() override;
    void LateUpdate() override;

private:
    Ref<Camera> camera_;
    Vec2 min_, max_;
};

}  // namespace nb
