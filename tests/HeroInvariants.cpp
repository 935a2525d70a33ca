/*
 * Keeps two running times between calls, one for the hero under the lowest tile layer and one for
 * it off the ground, and reports the first to pass its limit as text. Check adds dt on each call,
 * so it is meant to run once per frame. A frame in which the hero is missing, dead or not under
 * control clears both times, so they never add up across a respawn.
 */
#include "HeroInvariants.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

#include "common/Time.h"
#include "platform/Tilemap.h"
#include "platform/World.h"
#include "player/PlatformCollisionDectection.h"
#include "player/PlayerHealth.h"
#include "player/PlayerMobileInput.h"
#include "player/PlayerSpikeDeath.h"

namespace nb {
namespace {

// The bottom of the lowest tile layer of the level.
float LevelBottom(const World& world) {
    std::vector<GameObject*> all;
    world.AllObjects(all);
    // Stays infinite when no tilemap has rows, and Check then counts every height as below the
    // level.
    float bottom = std::numeric_limits<float>::infinity();
    for (const GameObject* o : all)
        if (const Tilemap* map = o->GetComponent<Tilemap>(); map && map->height() > 0)
            bottom = std::min(bottom, o->transform().position().y);
    return bottom;
}

std::string Where(const char* what, float seconds, Vec3 p) {
    char line[160];
    std::snprintf(line, sizeof line, "%s for %.1f s at (%.2f, %.2f), frame %ld", what, seconds, p.x,
                  p.y, Time::frameCount);
    return line;
}

}  // namespace

std::string HeroInvariants::Check(World& world, float dt) {
    GameObject* hero = world.FindPath(nullptr, "/Hero");
    const auto* health = hero ? hero->GetComponent<PlayerHealth>() : nullptr;
    const auto* ground = hero ? hero->GetComponent<PlatformCollisionDectection>() : nullptr;
    const auto* input = hero ? hero->GetComponent<PlayerMobileInput>() : nullptr;
    const auto* spikes = hero ? hero->GetComponent<PlayerSpikeDeath>() : nullptr;
    bool scripted = !hero || !hero->activeInHierarchy() || !health || health->health <= 0 ||
                    !ground || (input && (input->dontUpdate || !input->enabled())) ||
                    (spikes && !spikes->spawned) || Time::timeScale == 0;
    if (scripted) {
        airborne_ = below_ = 0;
        return {};
    }
    ++freeFrames_;
    Vec3 p = hero->transform().position();
    // With the lowest layer at y = -10, time counts only while the hero is under -12; one frame
    // back above starts it again from 0.
    below_ = p.y < LevelBottom(world) - kBelowMargin ? below_ + dt : 0;
    if (below_ > kMaxBelow) return Where("hero below the level's bounds", below_, p);
    airborne_ = ground->isGrounded ? 0 : airborne_ + dt;
    if (airborne_ > kMaxAirborne) return Where("hero without a grounded frame", airborne_, p);
    return {};
}

}  // namespace nb
