// The warning marker under a ground tile switches itself off 1.5 s after it was switched on.
#include <vector>

#include "PlayerSceneFixture.h"
#include "common/Time.h"
#include "enemies/DangerTileAutoDisable.h"
#include "platform/Render.h"
#include "platform/SceneLoader.h"

namespace nb::test {
namespace {

class DangerTileTest : public PlayerSceneFixture {
protected:
    /// A ground tile with its (switched-off) marker as child 0.
    GameObject* Marker() {
        GameObject* tile = Block({0, 0}, {1, 1});
        GameObject* marker = Object("DangerMarker", {0, 0, 0}, &tile->transform());
        marker->AddComponent<DangerTileAutoDisable>();
        marker->SetActive(false);
        world.Activate({marker});
        return marker;
    }
};

TEST_F(DangerTileTest, TheMarkerGoesOffOneAndAHalfSecondsAfterItCameOn) {
    // Switches by the test at frame numbers (50 frames a second): true = on, false = off.
    struct Switch {
        int frame;
        bool on;
    };
    struct Case {
        const char* what;
        std::vector<Switch> switches;
        std::vector<int> offAt;  // frames at which the marker switched itself off
    } cases[] = {
        {"once", {{0, true}}, {75}},
        {"on again while on keeps the first countdown", {{0, true}, {25, true}, {60, true}}, {75}},
        {"off early, then a full countdown", {{0, true}, {25, false}, {50, true}}, {125}},
        {"on again after it went off", {{0, true}, {100, true}}, {75, 175}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* marker = Marker();
        std::vector<int> offAt;
        for (int f = 0; f < 300; ++f) {
            for (const Switch& s : c.switches)
                if (s.frame == f) marker->SetActive(s.on);
            const bool wasOn = marker->activeSelf();
            Frame();
            if (wasOn && !marker->activeSelf()) offAt.push_back(f + 1);
        }
        EXPECT_EQ(offAt, c.offAt);
    }
}

TEST_F(DangerTileTest, WhatIsAboutToLandFindsThePrefabsMarkerAsChildZeroOfTheTileHit) {
    GameObject* cam = Object("Camera", {0, 0, -10});
    cam->AddComponent<Camera>();
    world.Activate({cam});
    GameObject* tile = Instantiate(world, "prefabs/DangerTile.json", 0.5f, -0.5f);
    // Cast as the boss and its gum drops do: straight down onto the ground.
    RaycastHit2D hit = physics.Raycast({0.5f, 5}, {0, -1}, 20, Mask({"Ground"}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.object(), tile);
    EXPECT_NEAR(hit.point.y, 0, 1e-4);
    GameObject* marker = tile->transform().GetChild(0)->gameObject();
    ASSERT_NE(marker->GetComponent<DangerTileAutoDisable>(), nullptr);
    EXPECT_FALSE(marker->activeSelf());

    marker->SetActive(true);
    Frame();
    EXPECT_TRUE(marker->GetComponent<SpriteRenderer>()->isVisible());
    Frames(73);
    EXPECT_TRUE(marker->activeSelf());
    Frames(2);
    EXPECT_FALSE(marker->activeSelf());
}

}  // namespace
}  // namespace nb::test
