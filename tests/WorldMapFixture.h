#pragma once
// Small world maps built in code: nodes with their trigger areas, links, levels, the avatar
// with its body, and a data folder of its own.
#include <gtest/gtest.h>

#include <string>

#include "TempDataDir.h"
#include "common/Vec.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/World.h"
#include "worldmap/WorldMapLevel.h"
#include "worldmap/WorldMapLevelManager.h"
#include "worldmap/WorldMapNode.h"
#include "worldmap/WorldMapNodeVisitor.h"
#include "worldmap/WorldMapStartLevel.h"

namespace nb::test {

class WorldMapFixture : public ::testing::Test {
protected:
    WorldMapFixture()
        : engine(EngineOptions{.headless = true, .dt = 0.02f}), world(engine.world()) {
        WorldMapStartLevel::buttonActive = false;
        WorldMapStartLevel::levelToLoad = 0;
    }

    /// A node with its trigger area; level nodes get their icon, stop sign and six stars.
    WorldMapNode* Node(std::string name, Vec2 at, bool pathNode = false, bool locked = false) {
        GameObject* o = world.CreateObject(std::move(name));
        o->transform().SetLocalPosition(Vec3(at));
        o->layer = engine.physics().LayerFromName("MapNode");
        auto* area = o->AddComponent<BoxCollider2D>();
        area->isTrigger = true;
        area->size = {0.5f, 0.5f};
        auto* node = o->AddComponent<WorldMapNode>();
        node->isPathNode = pathNode;
        node->isLocked = locked;
        if (!pathNode) {
            node->StopSign = world.CreateObject("StopSign", &o->transform());
            node->MapNodeIconAnimator =
                world.CreateObject("Icon", &o->transform())->AddComponent<Animator>();
            node->starIcons = world.CreateObject("Stars", &o->transform());
            for (int i = 0; i < 6; ++i) world.CreateObject("Star", &node->starIcons->transform());
        }
        world.Activate({o});
        return node;
    }

    /// Links `a` to `b` lying in `direction` of it (and back).
    static void Link(WorldMapNode* a, WorldMapDirection direction, WorldMapNode* b) {
        switch (direction) {
            case WorldMapDirection::UP:
                a->Up = b, b->Down = a;
                break;
            case WorldMapDirection::DOWN:
                a->Down = b, b->Up = a;
                break;
            case WorldMapDirection::LEFT:
                a->Left = b, b->Right = a;
                break;
            case WorldMapDirection::RIGHT:
                a->Right = b, b->Left = a;
                break;
        }
    }

    /// The level on `node`; levelId 2 enters build index 5, which the game has.
    WorldMapLevel* Level(WorldMapNode* node, int levelId, WorldMapLevel* prerequisite = nullptr,
                         int unlockAmount = 0) {
        auto* level = node->gameObject()->AddComponent<WorldMapLevel>();
        level->levelNode = node;
        level->levelId = levelId;
        level->prerequisite = prerequisite;
        level->unlockAmount = unlockAmount;
        return level;
    }

    /// The keeper of `levels` alone (no counter, no parade); it opens them when it starts.
    WorldMapLevelManager* LevelManager(std::vector<WorldMapLevel*> levels) {
        GameObject* o = world.CreateObject("WorldMap");
        auto* manager = o->AddComponent<WorldMapLevelManager>();
        manager->levels.assign(levels.begin(), levels.end());
        world.Activate({o});
        return manager;
    }

    WorldMapNodeVisitor* Avatar(Vec2 at) {
        GameObject* o = world.CreateObject("Avatar");
        o->transform().SetLocalPosition(Vec3(at));
        o->layer = engine.physics().LayerFromName("MapAvatar");
        o->AddComponent<Rigidbody2D>()->bodyType = BodyType::Kinematic;
        o->AddComponent<BoxCollider2D>()->size = {0.25f, 0.25f};
        auto* visitor = o->AddComponent<WorldMapNodeVisitor>();
        world.Activate({o});
        return visitor;
    }

    static bool Filled(const WorldMapNode* node, int star) {
        return node->starIcons->transform().GetChild(star)->gameObject()->activeSelf();
    }
    /// The stars shown, as "FFE" (filled, filled, empty), or "-" when hidden.
    static std::string Stars(const WorldMapNode* node) {
        if (!node->starIcons->activeSelf()) return "-";
        std::string shown;
        for (int i = 0; i < 3; ++i) {
            bool filled = Filled(node, i), empty = Filled(node, i + 3);
            shown += filled && !empty ? 'F' : empty && !filled ? 'E' : '?';
        }
        return shown;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame([] {});
    }
    /// Runs frames until `done` holds or `limit` frames have passed; returns the frames run.
    template <class Done>
    int FramesUntil(Done done, int limit) {
        int n = 0;
        while (!done() && n < limit) {
            engine.Frame([] {});
            ++n;
        }
        return n;
    }

    TempDataDir data;
    Engine engine;
    World& world;
};

}  // namespace nb::test
