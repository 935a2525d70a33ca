#pragma once
// Small scenes for the hero and camera tests: a headless engine with the project's layers,
// static blocks and slopes made of colliders, the real hero prefab, and touches queued for
// the next frame.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/Vec.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"

namespace nb::test {

/// One such scene; tests that compare runs (frame rates, timings) build one per run.
class PlayerScene {
public:
    /// 0.02 s frames run exactly one physics step each; 1/60 s frames are what a phone runs.
    explicit PlayerScene(float dt = 0.02f)
        : engine(EngineOptions{.headless = true, .dt = dt}),
          world(engine.world()),
          physics(engine.physics()),
          input(engine.input()) {}

    GameObject* Object(std::string name, Vec3 at, Transform* parent = nullptr) {
        GameObject* o = world.CreateObject(std::move(name), parent);
        o->transform().SetLocalPosition(at);
        return o;
    }

    /// A static box (ground, wall or ceiling) centred at `center`.
    GameObject* Block(Vec2 center, Vec2 size, const char* layer = "Ground") {
        GameObject* o = Object("Block", Vec3(center));
        o->layer = physics.LayerFromName(layer);
        o->AddComponent<BoxCollider2D>()->size = size;
        world.Activate({o});
        return o;
    }

    /// A static convex outline in world coordinates.
    GameObject* Polygon(std::vector<Vec2> points, const char* layer = "Ground") {
        GameObject* o = Object("Slope", {0, 0, 0});
        o->layer = physics.LayerFromName(layer);
        o->AddComponent<PolygonCollider2D>()->points = std::move(points);
        world.Activate({o});
        return o;
    }

    GameObject* Hero(Vec2 at) { return Instantiate(world, "prefabs/Hero.json", at.x, at.y); }

    LayerMask Mask(std::initializer_list<const char*> layers) const {
        LayerMask m;
        for (const char* l : layers) m.bits |= 1u << physics.LayerFromName(l);
        return m;
    }

    /// Queues a touch event (viewport coordinates) for the next frame.
    void Touch(int finger, TouchPhase phase, Vec2 viewport) {
        pending_.push_back({finger, phase, viewport});
    }

    /// Queues a key going down or up for the next frame.
    void Key(std::string name, bool down) { keys_.push_back({std::move(name), down}); }

    void Frame() {
        engine.Frame([this] {
            for (const auto& e : pending_) input.InjectTouch(e.finger, e.phase, e.at);
            for (const auto& [name, down] : keys_) input.InjectKey(name, down);
            pending_.clear();
            keys_.clear();
        });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    /// Runs frames until `done` holds or `limit` frames have passed; returns the frames run.
    template <class Pred>
    int FramesUntil(Pred done, int limit = 600) {
        int n = 0;
        while (n < limit && !done()) {
            Frame();
            ++n;
        }
        return n;
    }

    Engine engine;
    World& world;
    Physics& physics;
    Input& input;

private:
    struct PendingTouch {
        int finger;
        TouchPhase phase;
        Vec2 at;
    };
    std::vector<PendingTouch> pending_;
    std::vector<std::pair<std::string, bool>> keys_;
};

class PlayerSceneFixture : public ::testing::Test, public PlayerScene {
protected:
    explicit PlayerSceneFixture(float dt = 0.02f) : PlayerScene(dt) {}
};

/// Viewport points inside each touch area.
inline constexpr Vec2 kLeftButton{0.2f, 0.1f};
inline constexpr Vec2 kRightButton{0.8f, 0.1f};
inline constexpr Vec2 kJumpArea{0.7f, 0.7f};

}  // namespace nb::test
