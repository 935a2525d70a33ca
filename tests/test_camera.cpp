// The camera rig: pixel snapping, shakes, camera areas, parallax and the screenshot key.
#include <filesystem>

#include "PlayerSceneFixture.h"
#include "TempDataDir.h"
#include "common/DeveloperOptions.h"
#include "common/Time.h"
#include "objects/camera/BackgroundCastleParalax.h"
#include "objects/camera/BackgroundParalax.h"
#include "objects/camera/CameraFollow.h"
#include "objects/camera/CameraMove.h"
#include "objects/camera/CameraShake.h"
#include "objects/camera/CameraSteal.h"
#include "objects/camera/CameraStealY.h"
#include "objects/camera/CameraStop.h"
#include "platform/Render.h"

namespace nb::test {
namespace {

using CameraControlTest = PlayerSceneFixture;

// Sixteen pixels make a unit here, and an exact half goes to the even pixel. At 1/32 the parent is
// half a pixel out and the camera goes to 0; at 3/32 it is 1.5 pixels out and goes to 2/16.
// Rounding halves away from zero would give 1/16 for the first case, so the half cases tell the
// two rules apart. 0.3 is 4.8 pixels and lands on 5/16.
TEST_F(CameraControlTest, CameraSnapsToTheNearestPixelHalvesToEven) {
    GameObject* rig = Object("Rig", {0, 0, 0});
    GameObject* cam = Object("Camera", {0, 0, 0}, &rig->transform());
    cam->AddComponent<CameraFollow>()->parent = rig;
    world.Activate({rig});
    struct Case {
        float at, snapped;
    };
    const Case cases[] = {{1.0f / 32, 0},           {-1.0f / 32, 0},   {3.0f / 32, 2.0f / 16},
                          {-3.0f / 32, -2.0f / 16}, {0.3f, 5.0f / 16}, {10.0f, 10.0f},
                          {2.01f, 32.0f / 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "parent at " << c.at);
        rig->transform().SetPosition({c.at, c.at, 0});
        Frame();
        const Vec3 p = cam->transform().position();
        EXPECT_FLOAT_EQ(p.x, c.snapped);
        EXPECT_FLOAT_EQ(p.y, c.snapped);
        // Rig and camera were both built with z 0, so the -10 has to come from CameraFollow
        // itself.
        EXPECT_FLOAT_EQ(cam->transform().localPosition().z, -10);
    }
}

// The rig hangs under an owner as it does under the hero, so a shake works on the local pose.
// Tests that move the owner, or detach the rig, can then tell a local rest pose from a world one.
class CameraShakeTest : public PlayerSceneFixture {
protected:
    CameraShakeTest() {
        owner = Object("Hero", {0, 0, 0});
        rig = Object("Rig", {0, 0, 0}, &owner->transform());
        // The tilt is set before activation, so the rest rotation differs from zero and a shake
        // that ends at zero rotation would be noticed.
        rig->transform().SetLocalEulerAngles({0, 0, 3});
        shake = rig->AddComponent<CameraShake>();
        world.Activate({owner});
        // One frame has to pass before the tests read startPos and startRotation.
        Frame();
    }
    GameObject* owner = nullptr;
    GameObject* rig = nullptr;
    CameraShake* shake = nullptr;
};

// The rig was built at the local origin, yet its rest position has z -10: x and y come from the
// rig, z does not. The rotation is the tilt of 3 the constructor gave it.
TEST_F(CameraShakeTest, RestPoseIsTakenAtStart) {
    EXPECT_EQ(shake->startPos, (Vec3{0, 0, -10}));
    EXPECT_EQ(shake->startRotation, (Vec3{0, 0, 3}));
}

TEST_F(CameraShakeTest, ZeroDurationRestoresTheRestPoseAtOnce) {
    // Moves the rig off its rest pose on every axis first, otherwise the restore could not be
    // seen.
    rig->transform().SetLocalPosition({1, 2, 3});
    shake->DoCameraShake(0, 0.2f, 0.5f);
    EXPECT_EQ(rig->transform().localPosition(), shake->startPos);
    EXPECT_EQ(rig->transform().localEulerAngles(), shake->startRotation);
    EXPECT_TRUE(shake->HasRunningCoroutines()) << "waits one more frame";
    // Started between frames, the wait ends in the frame after the next.
    Frames(2);
    EXPECT_FALSE(shake->HasRunningCoroutines());
}

// The amounts are limits about zero, not about the rest rotation: the tilt stays within 0.5 during
// the shake although the rig rests at 3. That is why the way back to startRotation is checked
// separately at the end.
TEST_F(CameraShakeTest, ShakesWithinTheAmountsThenComesToRest) {
    shake->DoCameraShake(0.15f, 0.2f, 0.5f);
    int moved = 0;
    for (int i = 0; i < 6; ++i) {
        // Read before the frame runs, so the first sample is the pose left by the DoCameraShake
        // call itself.
        const Vec3 p = rig->transform().localPosition();
        const float z = rig->transform().localEulerAngles().z;
        EXPECT_LE(std::fabs(p.x), 0.2f);
        EXPECT_LE(std::fabs(p.y), 0.2f);
        EXPECT_EQ(p.z, -10);
        EXPECT_LE(std::fabs(z), 0.5f);
        moved += p.x != 0 || p.y != 0;
        Frame();
    }
    // One of the six samples may sit exactly on the rest position; a rig that moved less often
    // than that would hardly be shaking.
    EXPECT_GE(moved, 5);
    // The limit of 10 frames keeps a shake that never ends from hanging the test; the last
    // expectation then reports it.
    FramesUntil([&] { return !shake->HasRunningCoroutines(); }, 10);
    EXPECT_EQ(rig->transform().localPosition(), shake->startPos);
    EXPECT_EQ(rig->transform().localEulerAngles(), shake->startRotation);
    EXPECT_FALSE(shake->HasRunningCoroutines());
}

TEST_F(CameraShakeTest, RigTakenAwayMidShakeStaysWhereItIsInTheWorld) {
    // Far from the origin, so writing the local rest pose to a rig without a parent would throw it
    // back to about {0, 0, -10} and show at once.
    owner->transform().SetPosition({30, 8, 0});
    shake->DoCameraShake(0.5f, 0.2f, 0.5f);
    Frame();
    rig->transform().SetParent(nullptr);  // the final death detaches the rig
    // Taken after the detach, so the check does not depend on what SetParent does to the pose.
    const Vec3 kept = rig->transform().position();
    // Long enough to outlast the half second of shaking, including the step that would put the
    // rest pose back.
    Frames(40);
    EXPECT_EQ(rig->transform().position(), kept);
    EXPECT_FALSE(shake->HasRunningCoroutines());
}

// Here the rig loses its parent before the shake starts, so the shake centres on the world
// position {40, 6} instead of startPos. It also ends with z 0, not with the -10 of the rest pose.
TEST_F(CameraShakeTest, RigWithoutParentShakesAboutWhereItStands) {
    owner->transform().SetPosition({40, 6, 0});
    rig->transform().SetParent(nullptr);  // a hazard death took it away from the hero
    shake->DoCameraShake(0.15f, 0.2f, 0.5f);
    for (int i = 0; i < 5; ++i) {
        const Vec3 p = rig->transform().position();
        EXPECT_NEAR(p.x, 40, 0.2f);
        EXPECT_NEAR(p.y, 6, 0.2f);
        Frame();
    }
    FramesUntil([&] { return !shake->HasRunningCoroutines(); }, 10);
    EXPECT_EQ(rig->transform().position(), (Vec3{40, 6, 0}));
}

// The hero prefab walked through a camera area of each kind.
class CameraAreaTest : public PlayerSceneFixture {
protected:
    // The floor's top lies at y 0 and the hero gets a few frames to settle on it at x 0. The areas
    // in the tests reach from x 7 to 13, so the hero starts outside them and has to enter.
    CameraAreaTest() {
        Block({0, -0.5f}, {200, 1});
        hero = Hero({0, 0.5f});
        rig = world.FindPath(hero, "CameraRig");
        body = hero->GetComponent<Rigidbody2D>();
        Frames(5);
    }
    template <class Area>
    Area* MakeArea(Vec2 center, Vec2 size) {
        GameObject* o = Object("Area", Vec3(center));
        o->layer = physics.LayerFromName("CameraArea");
        auto* box = o->AddComponent<BoxCollider2D>();
        box->isTrigger = true;
        box->size = size;
        Area* area = o->AddComponent<Area>();
        // Set before the object is activated, so the area already knows its rig when the first
        // trigger event arrives.
        area->cameraParent = rig;
        world.Activate({o});
        return area;
    }
    /// Carries the hero to a point and lets a few steps deliver the trigger events.
    void MoveHero(Vec2 at) {
        body->SetPosition(at);
        // Without this, the speed gathered in a fall would carry over into the next place.
        body->SetVelocity({});
        Frames(3);
    }

    GameObject* hero = nullptr;
    GameObject* rig = nullptr;
    Rigidbody2D* body = nullptr;
};

// Entering at x 8 fixes the rig's x there; at 11 the hero is still inside and the rig stays at 8
// while its y goes along. At 20 the hero is out, and the rig goes back under it with a zero
// offset.
TEST_F(CameraAreaTest, StealHoldsTheEntryXAndFollowsY) {
    auto* area = MakeArea<CameraSteal>({10, 5}, {6, 20});
    MoveHero({8, 0.5f});
    ASSERT_EQ(area->target, hero);
    // While the hero is inside, the rig hangs under the area, and ogParent remembers whom to give
    // it back to.
    EXPECT_EQ(rig->parentObject(), area->gameObject());
    EXPECT_EQ(area->ogParent, hero);
    MoveHero({11, 4});
    EXPECT_FLOAT_EQ(rig->transform().position().x, 8);
    // Compared with the hero's own height, not with 4, because the hero is already falling during
    // the frames of the move.
    EXPECT_NEAR(rig->transform().position().y, hero->transform().position().y, 1e-4);
    MoveHero({20, 0.5f});
    EXPECT_EQ(area->target, nullptr);
    EXPECT_EQ(rig->parentObject(), hero);
    EXPECT_EQ(rig->transform().GetSiblingIndex(), 0);
    EXPECT_EQ(rig->transform().localPosition(), (Vec3{0, 0, 0}));
}

// The mirror image of the previous area: y is kept from the entry and x follows the hero.
TEST_F(CameraAreaTest, StealYHoldsTheEntryYAndFollowsX) {
    auto* area = MakeArea<CameraStealY>({10, 5}, {6, 20});
    MoveHero({8, 0.5f});
    ASSERT_EQ(area->target, hero);
    // Read from the area, since the height at which the hero's rig entered is not a round number
    // the test could write down.
    const float heldY = area->positon.y;
    MoveHero({11, 4});
    EXPECT_FLOAT_EQ(rig->transform().position().y, heldY);
    EXPECT_NEAR(rig->transform().position().x, hero->transform().position().x, 1e-4);
    MoveHero({20, 0.5f});
    EXPECT_EQ(rig->parentObject(), hero);
    EXPECT_EQ(rig->transform().GetSiblingIndex(), 0);
}

TEST_F(CameraAreaTest, StopHoldsTheRigStillAndKeepsItsZOnExit) {
    auto* area = MakeArea<CameraStop>({10, 5}, {6, 20});
    // A z other than zero, so that keeping it on exit can be told from resetting it. On exit x and
    // y return to 0 and the -3 stays.
    rig->transform().SetLocalPosition({0, 0, -3});
    MoveHero({8, 0.5f});
    ASSERT_TRUE(area->cameraStop);
    const Vec3 held = area->positon;
    MoveHero({11, 4});
    const Vec3 at = rig->transform().position();
    EXPECT_NEAR(at.x, held.x, 1e-5);
    EXPECT_NEAR(at.y, held.y, 1e-5);
    MoveHero({20, 0.5f});
    EXPECT_FALSE(area->cameraStop);
    EXPECT_EQ(rig->parentObject(), hero);
    EXPECT_EQ(rig->transform().localPosition(), (Vec3{0, 0, -3}));
}

// The rig is both detached and far away, so parent, sibling order and local offset each have to be
// restored by the call.
TEST_F(CameraAreaTest, ResetParentPutsADetachedRigBackFirstUnderTheHero) {
    rig->transform().SetParent(nullptr);
    rig->transform().SetPosition({50, 50, 0});
    Frame();
    rig->GetComponent<CameraMove>()->ResetParent();
    EXPECT_EQ(rig->parentObject(), hero);
    EXPECT_EQ(rig->transform().GetSiblingIndex(), 0);
    EXPECT_EQ(rig->transform().localPosition(), (Vec3{0, 0, 0}));
}

// Camera and background both start at y 6 and the four layers hang at their own offsets below or
// on it, so the far bushes start at 6 - 3.5 = 2.5 in the world.
class ParallaxTest : public PlayerSceneFixture {
protected:
    ParallaxTest() {
        target = Object("Camera", {0, 6, 0});
        background = Object("Background", {0, 6, 0});
        bg = background->AddComponent<BackgroundParalax>();
        bg->target = target;
        // This array and the two below share one index: offset, layer and renderer at the same
        // place belong together, so a change of order must be made in all three.
        const float offsets[] = {-3.5f, -2.5f, -1.5f, 0};
        Ref<GameObject>* layers[] = {&bg->bushesFar, &bg->bushesBack, &bg->skyLight, &bg->skyDark};
        Ref<SpriteRenderer>* renderers[] = {&bg->bushesFarRenderer, &bg->bushesBackRenderer,
                                            &bg->skyLightRenderer, &bg->skyDarkRenderer};
        for (int i = 0; i < 4; ++i) {
            *layers[i] = Object("Layer", {0, offsets[i], 0}, &background->transform());
            *renderers[i] = (*layers[i])->AddComponent<SpriteRenderer>();
        }
        world.Activate({target, background});
        Frame();
    }
    // World height, so it holds the background's climb with the camera as well as the layer's own
    // shift.
    float Y(GameObject* layer) const { return layer->transform().position().y; }

    GameObject* target = nullptr;
    GameObject* background = nullptr;
    BackgroundParalax* bg = nullptr;
};

// The background climbs 4 with the camera, and these are the moves left in the world. The far
// bushes change by -0.25 for each unit climbed, from 2.5 to 1.5, so seen from the camera they sink
// by 5. The dark sky gains 0.28 a unit, which makes 1.12.
TEST_F(ParallaxTest, ClimbingFourUnitsMovesBushesDownAndSkiesUpByTheirSpeeds) {
    ASSERT_TRUE(bg->hasSetY);
    EXPECT_FLOAT_EQ(bg->bushesFarSpriteOffsetY, -3.5f);
    EXPECT_FLOAT_EQ(bg->bushesFarStartingY, 2.5f);
    const float far0 = Y(bg->bushesFar), back0 = Y(bg->bushesBack);
    const float light0 = Y(bg->skyLight), dark0 = Y(bg->skyDark);
    target->transform().Translate({0, 4, 0});
    Frame();
    EXPECT_NEAR(Y(bg->bushesFar) - far0, -1, 1e-4);
    EXPECT_NEAR(Y(bg->bushesBack) - back0, -0.04f, 1e-4);
    EXPECT_NEAR(Y(bg->skyLight) - light0, 1, 1e-4);
    EXPECT_NEAR(Y(bg->skyDark) - dark0, 1.12f, 1e-4);
    EXPECT_EQ(background->transform().position(), target->transform().position());
    EXPECT_FLOAT_EQ(bg->bushesFarStartingY, 2.5f) << "taken once";
}

// The layers travel with the camera, 100 units here, so sideways depth comes from the texture
// offset alone: x times the layer's speed, as 100 * 0.01 = 1 for the far bushes.
TEST_F(ParallaxTest, TexturesScrollWithTheCameraX) {
    target->transform().Translate({100, 0, 0});
    Frame();
    EXPECT_NEAR(bg->bushesFarRenderer->textureOffset.x, 100 * 0.01f, 1e-4);
    EXPECT_NEAR(bg->bushesBackRenderer->textureOffset.x, 100 * 0.005f, 1e-4);
    EXPECT_NEAR(bg->skyDarkRenderer->textureOffset.x, 100 * 0.008f, 1e-4);
    EXPECT_EQ(bg->skyLightRenderer->textureOffset.y, 0);
    EXPECT_FLOAT_EQ(bg->bushesFar->transform().position().x, 100);

    // The castle wall scrolls on both axes with one speed: 100 * 0.02 = 2 across and, from the
    // camera's height of 6, 6 * 0.02 = 0.12 up.
    GameObject* wall = Object("Wall", {0, 0, 0});
    auto* castle = wall->AddComponent<BackgroundCastleParalax>();
    castle->target = target;
    castle->castleWalls = wall->AddComponent<SpriteRenderer>();
    castle->castleWallSpeed = 0.02f;
    world.Activate({wall});
    Frame();
    EXPECT_NEAR(castle->castleWalls->textureOffset.x, 2, 1e-4);
    EXPECT_NEAR(castle->castleWalls->textureOffset.y, 0.12f, 1e-4);
}

class ScreenShotTest : public CameraAreaTest {
protected:
    // The member data is declared before file and so is built first; file takes its path from it,
    // so the two must keep that order.
    ScreenShotTest() : file(data.File("/screenShot.png")) {}
    // The switch is static and would otherwise stay on for the tests that run afterwards in the
    // same process.
    ~ScreenShotTest() override { DeveloperOptions::enabled = false; }
    void DeveloperKey(bool down) { Key("f12", down); }
    // A folder of this run's own: several builds may run the tests at once.
    TempDataDir data;
    std::string file;
};

// A picture needs the switch and a fresh press. The file's existence is the signal throughout, so
// it is removed between steps to make a second picture visible.
TEST_F(ScreenShotTest, F12TakesOnePicturePerPressOnlyWithDeveloperKeys) {
    DeveloperKey(true);
    Frame();
    DeveloperKey(false);
    Frame();
    EXPECT_FALSE(std::filesystem::exists(file)) << "developer keys are off";

    DeveloperOptions::enabled = true;
    Key("space", true);  // a jump, not a picture
    Frame();
    Key("space", false);
    Frame();
    EXPECT_FALSE(std::filesystem::exists(file)) << "Space jumps";
    DeveloperKey(true);
    Frame();
    // An assertion that ends the test, because file_size throws when the file is missing.
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_GT(std::filesystem::file_size(file), 100u);
    std::filesystem::remove(file);
    Frames(3);  // still held
    EXPECT_FALSE(std::filesystem::exists(file));
    DeveloperKey(false);
    Frame();
    DeveloperKey(true);
    Frame();
    EXPECT_TRUE(std::filesystem::exists(file)) << "the next press overwrites";
}

}  // namespace
}  // namespace nb::test
