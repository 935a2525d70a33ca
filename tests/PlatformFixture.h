#pragma once
// The real hero with the level pieces that move under it: moving platforms on waypoints, drop
// platforms and the boat, built from their prefabs over small layouts.
#include <nlohmann/json.hpp>

#include <string>

#include "HeroLevelFixture.h"
#include "objects/MovePlatformWayPoint.h"
#include "objects/MovingPlatform.h"

namespace nb::test {

class PlatformFixture : public HeroLevelFixture {
protected:
    /// A waypoint named `name` at `at`; `fields` sets its MovePlatformWayPoint fields.
    static nlohmann::json WayPoint(const std::string& name, Vec2 at,
                                   nlohmann::json fields = nlohmann::json::object()) {
        return {{"prefab", "prefabs/MovePlatformWayPoint.json"},
                {"name", name},
                {"position", {at.x, at.y, 0}},
                {"override", {{".:MovePlatformWayPoint", fields}}}};
    }

    /// Builds a scene of top-level nodes.
    void Build(nlohmann::json nodes) {
        BuildScene(world, {{"objects", std::move(nodes)}}, "platform test");
    }

    /// A moving platform at `at` heading for `/first`, with its own fields.
    static nlohmann::json Platform(Vec2 at, const std::string& first,
                                   nlohmann::json fields = nlohmann::json::object()) {
        fields["startingWayPoint"] = "/" + first;
        return {{"prefab", "prefabs/MovingPlatform.json"},
                {"name", "Platform"},
                {"position", {at.x, at.y, 0}},
                {"override", {{".:MovingPlatform", fields}}}};
    }

    MovingPlatform* FindPlatform(const char* path = "/Platform") {
        return world.FindPath(nullptr, path)->GetComponent<MovingPlatform>();
    }

    /// Drops the hero from just above `x, y` and lets it settle.
    void DropHero(Vec2 at) {
        body->SetPosition(at);
        body->SetVelocity({0, 0});
        Frames(25);
    }

    void Jump() {
        Touch(1, TouchPhase::Began, kJumpArea);
        Frame();
        Touch(1, TouchPhase::Ended, kJumpArea);
    }

    bool HeroHeldBy(const GameObject* o) const {
        return hero->transform().parent() == &o->transform();
    }
};

}  // namespace nb::test
