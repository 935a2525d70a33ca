// The spraying pipe's rhythm, sounds and droplets; the dripping pipe's pool and its bullets.
#include <algorithm>

#include "ColaSceneFixture.h"
#include "common/Random.h"
#include "common/Time.h"
#include "enemies/CokePipeAnimation.h"
#include "enemies/CokePipeSpawner.h"
#include "enemies/IHurtEnemy.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Particles.h"
#include "platform/Physics.h"

namespace nb::test {
namespace {

// The spray clip: 1 s long; the area hurts from 0.2 to 0.8 s.
constexpr float kSprayLength = 1.0f;

// Builds spraying pipes whose rhythm is made by two parts together. The component pulls the
// ShootCoke trigger, the animator plays the spray clip, and the clip's events call back for the
// sounds, the hurting area and the droplets. The tests run frames of 0.02 s and watch the animator
// state, the collider, the audio source and the particle count from outside.
class SprayingPipeTest : public ColaSceneFixture {
protected:
    SprayingPipeTest() {
        // A small controller in place of the prefab's, so the event times are known to the tests.
        // The exit transition has no condition and leaves the spray state when its clip ends,
        // which is also the time of the last event.
        Asset("PIPE", "pipe.controller.json", R"({
          "parameters": {"ShootCoke": "trigger"},
          "default": "Idle",
          "states": {
            "Idle": {"clip": {"frames": [["$RED", 1]]}},
            "CokeWaterPipe": {"clip": {"frames": [["$BLUE", 1.0]],
              "events": [[0.1, "PlayStartAudio"], [0.2, "SprayColliderOn"],
                         [0.3, "EmitCokeParticles"], [0.8, "SprayColliderOff"],
                         [0.9, "PlayEndAudio"], [1.0, "FinishedAnimation"]]}}},
          "transitions": [
            {"from": "Idle", "to": "CokeWaterPipe", "conditions": [["ShootCoke"]]},
            {"from": "CokeWaterPipe", "to": "Idle", "exitTime": true}]})");
        AddCamera({0, 0});
    }

    // Times and position are pasted into the JSON as text. The droplets live 1000 s and do not
    // move, so within a test the particle count only grows and each spray's share can be read as a
    // difference. The spray area starts switched off, as it should be on before the clip's event
    // in no test.
    CokePipeAnimation* Pipe(Vec2 at, float startDelay, float waitTime, float offSet) {
        GameObject* o = Build(R"({"name": "Pipe", "position": [$X, $Y, 0],
          "components": [
            {"type": "SpriteRenderer", "sprite": "$RED"},
            {"type": "Animator", "controller": "$PIPE"},
            {"type": "AudioSource"},
            {"type": "CokePipeSprayCollider", "sprayCollider": "Spray"},
            {"type": "CokePipeAnimation", "cokeParticles": "Droplets",
             "spawnParticlesPosition": [0, -1, 0], "cokeAnimator": ".", "spriteRenderer": ".",
             "pipeCollider": "Spray", "startDelay": $DELAY, "waitTime": $WAIT,
             "offSet": $OFFSET, "startClip": "audio/respawn.wav",
             "endClip": "audio/respawn.wav", "pipeAudioSource": "."}],
          "children": [
            {"name": "Spray", "layer": "Enemy", "position": [0, -1.5, 0], "components": [
              {"type": "BoxCollider2D", "isTrigger": true, "size": [0.5, 2], "enabled": false}]},
            {"name": "Droplets", "components": [
              {"type": "ParticleSystem", "maxParticles": 256, "lifetimeMin": 1000,
               "lifetimeMax": 1000, "speedMin": 0, "speedMax": 0}]}]})",
                              {{"X", Num(at.x)},
                               {"Y", Num(at.y)},
                               {"DELAY", Num(startDelay)},
                               {"WAIT", Num(waitTime)},
                               {"OFFSET", Num(offSet)}});
        return o->GetComponent<CokePipeAnimation>();
    }

    /// Level times at which each pipe entered its spray state, over `frames` frames.
    std::vector<std::vector<double>> SprayStarts(const std::vector<CokePipeAnimation*>& pipes,
                                                 int frames) {
        // A state time of zero is seen in the frame of entry alone, so each spray is noted once. A
        // spray already under way when the call begins is not in the result.
        std::vector<std::vector<double>> starts(pipes.size());
        for (int f = 0; f < frames; ++f) {
            Frame();
            for (size_t i = 0; i < pipes.size(); ++i)
                if (pipes[i]->cokeAnimator->IsInState("CokeWaterPipe") &&
                    pipes[i]->cokeAnimator->stateTime() == 0)
                    starts[i].push_back(Time::time);
        }
        return starts;
    }
};

// The periods are 2, 2.5, 1.75 and 2.5 s with the 1 s spray included; a negative offSet shortens
// the cycle. The first start depends on startDelay alone and is the same for all four. In 600
// frames, 12 s, even the slowest pipe starts at 0.5, 3, 5.5 and so on, enough for the three that
// are asked for.
TEST_F(SprayingPipeTest, EachCycleIsTheSprayPlusWaitTimePlusOffSetSoPipesDriftApart) {
    struct Case {
        float waitTime, offSet;
    } cases[] = {{1, 0}, {1, 0.5f}, {0.5f, 0.25f}, {2, -0.5f}};
    std::vector<CokePipeAnimation*> pipes;
    for (const Case& c : cases) pipes.push_back(Pipe({0, 0}, 0.5f, c.waitTime, c.offSet));
    const auto starts = SprayStarts(pipes, 600);
    for (size_t i = 0; i < pipes.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_GE(starts[i].size(), 3u);
        EXPECT_NEAR(starts[i][0], 0.5, 0.021);
        const double period = kSprayLength + cases[i].waitTime + cases[i].offSet;
        // Both ends of a period may fall a frame late or early, so two frames of 0.02 s are
        // allowed here against one for the first start.
        for (size_t k = 1; k < starts[i].size(); ++k)
            EXPECT_NEAR(starts[i][k] - starts[i][k - 1], period, 0.041);
    }
}

TEST_F(SprayingPipeTest, TheSprayHurtsOnlyMidSprayAndSwitchingOffRestoresThePipe) {
    CokePipeAnimation* pipe = Pipe({0, 0}, 0.5f, 1, 0);
    // Kept from before the first spray, to compare with after the pipe is switched off.
    Sprite* resting = pipe->spriteRenderer->sprite;
    Frames(25);  // 0.5 s: the spray begins
    ASSERT_TRUE(pipe->cokeAnimator->IsInState("CokeWaterPipe"));
    EXPECT_FALSE(pipe->pipeCollider->enabled());
    // Now 0.5 s into the spray, between the events at 0.2 and 0.8 s that switch the area on and
    // off.
    Frames(25);
    EXPECT_TRUE(pipe->pipeCollider->enabled());
    EXPECT_NE(pipe->spriteRenderer->sprite, resting);

    // Switched off in mid-spray, the pipe does not reach the clip's event at 0.8 s, so the area,
    // the sprite and the trigger have to be put back by the switching off itself. A trigger left
    // set would start a spray as soon as the pipe came back.
    pipe->gameObject()->SetActive(false);
    EXPECT_EQ(pipe->spriteRenderer->sprite, resting);
    EXPECT_FALSE(pipe->pipeCollider->enabled());
    EXPECT_FALSE(pipe->cokeAnimator->GetBool("ShootCoke"));

    // Back on, it starts over with its start delay rather than going on where it was.
    Frames(10);
    pipe->gameObject()->SetActive(true);
    // The delay is counted from here; the time the pipe spent switched off does not shorten it.
    const double on = Time::time;
    const auto starts = SprayStarts({pipe}, 100);
    ASSERT_FALSE(starts[0].empty());
    EXPECT_NEAR(starts[0][0] - on, 0.5, 0.021);
}

// The camera stands at the origin, so the pipe at x 60 is out of sight. Its collider still has to
// work, since only the sound depends on being visible.
TEST_F(SprayingPipeTest, SoundsPlayOnlyOnScreenWhileTheSprayGoesOnEverywhere) {
    CokePipeAnimation* seen = Pipe({0, 0}, 0.2f, 1, 0);
    CokePipeAnimation* unseen = Pipe({60, 0}, 0.2f, 1, 0);
    bool seenPlayed = false, unseenPlayed = false, unseenSprayed = false;
    for (int f = 0; f < 200; ++f) {
        Frame();
        // Sounds and the hurting area are on for a part of each cycle, so their state is gathered
        // over the 4 s of the run instead of being read once at the end.
        seenPlayed |= seen->pipeAudioSource->isPlaying();
        unseenPlayed |= unseen->pipeAudioSource->isPlaying();
        unseenSprayed |= unseen->pipeCollider->enabled();
    }
    EXPECT_TRUE(seen->spriteRenderer->isVisible());
    EXPECT_FALSE(unseen->spriteRenderer->isVisible());
    EXPECT_TRUE(seenPlayed);
    EXPECT_FALSE(unseenPlayed);
    EXPECT_TRUE(unseenSprayed);
}

/// Frames after the droplet event at which droplets appeared, and how many each time.
struct Droplets {
    // The same index in both lists stands for the same spray. Comparing two runs compares both
    // lists, so a difference in either timing or amount is enough to tell them apart.
    std::vector<int> delays, counts;
    bool operator==(const Droplets&) const = default;
};

// Runs a pipe for 30 s at a period of 1.5 s, about 20 sprays of at most 7 droplets. That is about
// 140 in all and stays below the system's limit of 256, so no droplets are missing from the
// counts.
TEST_F(SprayingPipeTest, DropletsComeAShortRandomWhileAfterTheirEventAtTheNozzle) {
    auto run = [&](uint64_t seed, Vec2 at) {
        // Seeded before the pipe is built, so whatever it draws from the generator comes after the
        // seed.
        Random::Seed(seed);
        CokePipeAnimation* pipe = Pipe(at, 0, 0.5f, 0);
        ParticleSystem* droplets = pipe->cokeParticles;
        Droplets out;
        int sprayFrame = 0, last = 0;
        for (int f = 0; f < 1500; ++f) {
            Frame();
            if (pipe->cokeAnimator->IsInState("CokeWaterPipe") &&
                pipe->cokeAnimator->stateTime() == 0)
                sprayFrame = f;
            // The count changes when a spray's droplets come out, and the change is that spray's
            // number.
            if (droplets->particleCount() != last) {
                // The event fires 0.3 s (15 frames) into the spray.
                out.delays.push_back(f - sprayFrame - 15);
                out.counts.push_back(droplets->particleCount() - last);
                last = droplets->particleCount();
                EXPECT_TRUE(Approx(droplets->transform().position().xy(), at + Vec2{0, -1}));
            }
        }
        // The generator is shared. A pipe left running would go on drawing from it during the next
        // run and spoil the repeat.
        pipe->gameObject()->SetActive(false);
        return out;
    };
    const Droplets first = run(7, {0, 0});
    ASSERT_GE(first.counts.size(), 20u);
    // Uniform in [0.1, 0.3] s and 3 to 7 droplets; over 20 sprays both ends turn up.
    EXPECT_EQ(*std::min_element(first.counts.begin(), first.counts.end()), 3);
    EXPECT_EQ(*std::max_element(first.counts.begin(), first.counts.end()), 7);
    // The wait of 0.1 to 0.3 s is 5 to 15 frames of 0.02 s; the sixteenth allows for rounding up
    // to the next frame.
    for (int d : first.delays) {
        EXPECT_GE(d, 5);
        EXPECT_LE(d, 16);
    }
    // With the limits alone a constant wait would pass; these two ask for waits near both ends of
    // the range.
    EXPECT_LT(*std::min_element(first.delays.begin(), first.delays.end()), 8);
    EXPECT_GT(*std::max_element(first.delays.begin(), first.delays.end()), 13);

    // The place differs on purpose: the seed decides the result, the position does not.
    EXPECT_EQ(run(7, {3, 0}), first);  // the same seed repeats exactly
    EXPECT_NE(run(8, {-3, 0}), first);
}

// --- Dripping pipe ------------------------------------------------------------------

class DrippingPipeTest : public ColaSceneFixture {
protected:
    /// A pipe at `at` with `bullets` cola bullets in its pool; they fall with gravity 1.
    CokePipeSpawner* Pipe(Vec2 at, int bullets, float startDelay = 0.5f, float waitDelay = 0.3f) {
        // The bullets are written as inactive children of Inactive and joined by commas, with none
        // before the first. Their paths are relative to that place: ".." is the Inactive holder,
        // "../.." the pipe with its audio source, and "../../Burst" the particle system beside the
        // holder. Moving the bullets elsewhere in the tree would break these links.
        std::string pool;
        for (int i = 0; i < bullets; ++i)
            pool += std::string(i ? "," : "") +
                    R"({"name": "Bullet", "layer": "Enemy", "active": false, "components": [
                 {"type": "Rigidbody2D", "gravityScale": 1},
                 {"type": "CircleCollider2D", "radius": 0.25},
                 {"type": "CokePipeBullet", "rb2d": ".", "cokeParticles": "../../Burst",
                  "parent": "..", "cokebulletAudioSource": "../..",
                  "spawn": "audio/pickup.wav", "pop": "audio/respawn.wav"}]})";
        // Two particle systems keep the release apart from the impact: Puff at the mouth and Burst
        // where a bullet ends. Both hold their particles for 1000 s without moving, so their
        // counts add up over a whole test.
        GameObject* o = Build(R"({"name": "Drip", "position": [$X, $Y, 0],
          "components": [
            {"type": "AudioSource"},
            {"type": "CokePipeSpawner", "active": "Active", "inactive": "Inactive",
             "cokeParticles": "Puff", "particleOffset": [0, -0.25, 0],
             "startDelay": $DELAY, "waitDelay": $WAIT}],
          "children": [
            {"name": "Puff", "components": [{"type": "ParticleSystem", "maxParticles": 256,
              "lifetimeMin": 1000, "lifetimeMax": 1000, "speedMin": 0, "speedMax": 0}]},
            {"name": "Burst", "components": [{"type": "ParticleSystem", "maxParticles": 256,
              "lifetimeMin": 1000, "lifetimeMax": 1000, "speedMin": 0, "speedMax": 0}]},
            {"name": "Active"},
            {"name": "Inactive", "children": [$POOL]}]})",
                              {{"X", Num(at.x)},
                               {"Y", Num(at.y)},
                               {"DELAY", Num(startDelay)},
                               {"WAIT", Num(waitDelay)},
                               {"POOL", pool}});
        return o->GetComponent<CokePipeSpawner>();
    }

    /// A 2 x 1 body of its own resting on a ground shelf.
    GameObject* Body(Vec2 at, const char* layer) {
        // Shelf and body are both 1 high and their centres are 1 apart, so the body starts exactly
        // on the shelf's top and has no distance to fall.
        Block({at.x, at.y - 1}, {2, 1});
        GameObject* o = Object("Body", Vec3(at));
        o->layer = physics.LayerFromName(layer);
        o->AddComponent<Rigidbody2D>();
        o->AddComponent<BoxCollider2D>()->size = {2, 1};
        world.Activate({o});
        return o;
    }

    ParticleSystem* Burst(CokePipeSpawner* pipe) {
        return world.FindPath(pipe->gameObject(), "Burst")->GetComponent<ParticleSystem>();
    }

    // One change of a bullet's active flag, with the level time of the frame in which it was
    // noticed.
    struct Event {
        double time;
        GameObject* bullet;
        bool released;  // else burst
    };
    /// Releases and bursts of the pipe's bullets over `frames` frames, with checks that
    /// hold at each: released bullets hang under `active`, waiting ones under `inactive`.
    std::vector<Event> Run(CokePipeSpawner* pipe, int frames) {
        // The bullets are listed once, from the inactive holder, so this has to be called while
        // the whole pool is waiting there, straight after the pipe is built. A bullet already on
        // its way would not be followed.
        std::vector<GameObject*> bullets;
        for (Transform* t : pipe->inactive->transform().children())
            bullets.push_back(t->gameObject());
        std::vector<bool> was(bullets.size(), false);
        std::vector<Event> events;
        for (int f = 0; f < frames; ++f) {
            Frame();
            for (size_t i = 0; i < bullets.size(); ++i) {
                const bool on = bullets[i]->activeSelf();
                EXPECT_EQ(bullets[i]->transform().parent(),
                          on ? &pipe->active->transform() : &pipe->inactive->transform());
                // A bullet is switched on to be released and off when it bursts, so a change of
                // the flag is the event and its new value tells which of the two it was.
                if (on != was[i]) events.push_back({Time::time, bullets[i], on});
                was[i] = on;
            }
        }
        return events;
    }
};

// With two bullets and a short fall, the pool must serve them in turn: release i is the same
// object as release i - 2, and the first two differ. The list of the world's objects before and
// after shows that none were added or lost.
TEST_F(DrippingPipeTest, BulletsCycleThroughTheFixedPoolInTurnAndNothingIsCreated) {
    Block({0, -0.5f}, {4, 1});
    CokePipeSpawner* pipe = Pipe({0, 4}, 2);
    ParticleSystem* puff = pipe->cokeParticles;
    // Taken after the pipe with its pool is built, so from here on the number of objects must not
    // change.
    std::vector<GameObject*> before;
    world.AllObjects(before);
    const auto events = Run(pipe, 600);
    std::vector<GameObject*> after;
    world.AllObjects(after);
    // Sorted because the comparison is about which objects exist, not the order in which they are
    // listed.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);

    std::vector<GameObject*> released;
    double lastRelease = -1;
    for (const Event& e : events) {
        if (!e.released) continue;
        // The first release comes after 0.5 + 0.3 + 0.15 = 0.95 s. Later ones are at least 0.45 s
        // apart, and may be further when the pool has no bullet ready, so they get a lower limit
        // only.
        if (lastRelease < 0)
            EXPECT_NEAR(e.time, 0.5 + 0.3 + 0.15, 0.021);  // startDelay, waitDelay, puff
        else
            EXPECT_GE(e.time - lastRelease, 0.3 + 0.15);
        lastRelease = e.time;
        released.push_back(e.bullet);
    }
    ASSERT_GE(released.size(), 8u);
    for (size_t i = 2; i < released.size(); ++i) EXPECT_EQ(released[i], released[i - 2]);
    EXPECT_NE(released[0], released[1]);
    // One puff of 10 per release, and maybe one more for a release still 0.15 s away.
    const int puffs = puff->particleCount() / 10;
    // A remainder would mean a puff of another size than 10.
    EXPECT_EQ(puff->particleCount() % 10, 0);
    EXPECT_TRUE(puffs == static_cast<int>(released.size()) ||
                puffs == static_cast<int>(released.size()) + 1);
    EXPECT_TRUE(Approx(puff->transform().position().xy(), Vec2{0, 3.75f}));
}

// The single bullet falls for more than 2.5 s, many times the 0.45 s between releases. Releases
// and bursts must still alternate, starting with a release: the spawner waits for the bullet and
// does not take it back in mid-air.
TEST_F(DrippingPipeTest, AnEmptyPoolReleasesNothingUntilABulletHasBurstAndReturned) {
    Block({0, -40.5f}, {4, 1});  // a long fall
    CokePipeSpawner* pipe = Pipe({0, 4}, 1);
    const auto events = Run(pipe, 500);
    ASSERT_GE(events.size(), 3u);
    for (size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i].released, i % 2 == 0) << i;
    const double fall = events[1].time - events[0].time;
    EXPECT_GT(fall, 2.5);
    // Back in the pool, the bullet waits the release pause and the puff once more.
    EXPECT_NEAR(events[2].time - events[1].time, 0.3 + 0.15 + 0.02, 0.021);
}

// Ground, one-way platform and enemy bodies, fixed or dynamic, must all end the fall alike. The
// cases stand 10 units apart so that they do not touch one another.
TEST_F(DrippingPipeTest, ABulletBurstsOnItsFirstSolidContactWhateverItTouches) {
    struct Case {
        const char* what;
        const char* layer;
        bool dynamic;
    } cases[] = {{"ground", "Ground", false},
                 {"one-way platform", "OneWay", false},
                 {"another enemy", "Enemy", false},
                 {"a falling enemy body", "Enemy", true}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        x += 10;
        // Both kinds are 2 by 1, so the top is half a unit above the centre in each case and one
        // height check fits all of them.
        GameObject* thing = c.dynamic ? Body({x, 0}, c.layer) : Block({x, 0}, {2, 1}, c.layer);
        CokePipeSpawner* pipe = Pipe({x, 3}, 1, 0, 0);
        ParticleSystem* burst = Burst(pipe);
        auto* source = pipe->GetComponent<AudioSource>();
        // Fetched while it still waits, because on release it moves to the other holder. The
        // object itself is reused, so the pointer stays good for the whole case.
        GameObject* bullet = pipe->inactive->transform().GetChild(0)->gameObject();
        FramesUntil([&] { return bullet->activeSelf(); }, 50);
        ASSERT_TRUE(bullet->activeSelf());
        // FramesUntil gives up at its limit, so a result of 200 means the bullet did not burst.
        const int frames = FramesUntil([&] { return !bullet->activeSelf(); }, 200);
        EXPECT_LT(frames, 200);
        EXPECT_EQ(bullet->transform().parent(), &pipe->inactive->transform());
        // Exactly one burst of 5; a second contact handled on the way back to the pool would add
        // to it.
        EXPECT_EQ(burst->particleCount(), 5);
        // It stopped where it met the top of the thing (half a unit up, plus its radius).
        EXPECT_NEAR(burst->transform().position().y, thing->transform().position().y + 0.75f,
                    0.15f);
        EXPECT_TRUE(source->isPlaying());  // the pop, heard out on the pipe's source
        // Stops this pipe from dripping on while the next case runs.
        pipe->gameObject()->SetActive(false);
    }
}

// --- The prefabs, with the hero ----------------------------------------------------

class CokePipePrefabTest : public ColaSceneFixture {
protected:
    GameObject* Prefab(const char* file, Vec2 at) {
        return Build(R"({"prefab": "$FILE", "position": [$X, $Y, 0]})",
                     {{"FILE", file}, {"X", Num(at.x)}, {"Y", Num(at.y)}});
    }
};

// The hero is placed on the lip before the first spray, so the contact is there from the start and
// the hit has to wait for the jet. The delay is read from the prefab; the 0.52 s that follow
// belong to its clip.
TEST_F(CokePipePrefabTest, TheJetHurtsAHeroStandingOnThePipeOnlyOnceItIsUp) {
    HeroOnFloor(-3);
    GameObject* pipe = Prefab("prefabs/CokePipe.json", {0, 0});  // stands on the floor
    auto* spray = pipe->GetComponent<CokePipeAnimation>();
    body->SetPosition({0, 1.5f});  // on the pipe's lip, in the jet's way
    const double built = Time::time;
    FramesUntil([&] { return health->health < 5; }, 200);
    // Exactly one point lost: the wait ends in the frame of the first hit.
    EXPECT_EQ(health->health, 4);
    // The first spray begins after the start delay; the jet is up 0.52 s into it.
    EXPECT_NEAR(Time::time - built, spray->startDelay + 0.52, 0.05);
    EXPECT_TRUE(spray->pipeCollider->enabled());
    // Once the animator is back in Idle the area must be off and the pipe must show the sprite it
    // started with.
    FramesUntil([&] { return spray->cokeAnimator->IsInState("Idle"); }, 200);
    EXPECT_FALSE(spray->pipeCollider->enabled());
    EXPECT_EQ(spray->spriteRenderer->sprite, spray->startingSprite);
}

// The hero stands right under the mouth, so drops pass through on their way down. The ceiling
// beside the mouth is solid and would burst a bullet at once if it came out touching it, which the
// burst heights would show as values near 5.
TEST_F(CokePipePrefabTest, DropsLeaveTheMouthHurtTheHeroBelowAndBurstOnTheFloor) {
    HeroOnFloor(0);
    Block({0, 6}, {4, 1});  // a ceiling, bottom at 5.5
    // In the tile under the ceiling.
    auto* spawner = Prefab("prefabs/CokePipeDrip.json", {0, 5})->GetComponent<CokePipeSpawner>();
    GameObject* drip = spawner->gameObject();
    ParticleSystem* burst = world.FindPath(drip, "Burst")->GetComponent<ParticleSystem>();
    std::vector<GameObject*> before;
    world.AllObjects(before);
    std::vector<float> burstHeights;
    int last = 0;
    for (int f = 0; f < 500; ++f) {
        Frame();
        // The height is read in the frame the count grows, while the system still stands at the
        // impact. The count is followed downwards too, so that particles dying off do not hide a
        // later burst.
        if (burst->particleCount() > last) burstHeights.push_back(burst->transform().position().y);
        last = burst->particleCount();
    }
    // No exact number, as more than one drop may hit in the 10 s.
    EXPECT_LT(health->health, 5);
    ASSERT_GE(burstHeights.size(), 4u);
    for (float y : burstHeights) EXPECT_NEAR(y, 0.19f, 0.1f);  // on the floor, never at the mouth
    // The prefab's pool holds three bullets, and at any moment each is under one holder or the
    // other, so the sum stays 3.
    EXPECT_EQ(
        spawner->inactive->transform().childCount() + spawner->active->transform().childCount(), 3);
    std::vector<GameObject*> after;
    world.AllObjects(after);
    EXPECT_EQ(after.size(), before.size());
}

// The hero starts with 5 health. Attacking keeps all 5 and shows 2 puffs of the hit cloud;
// standing loses one and shows none.
struct HeroCase {
    const char* name;
    bool attacking;
    int health;  // after the bullet went through the hit box
    int cloud;   // puffs of the hit cloud
};
// Test output names the case, not its bytes.
void PrintTo(const HeroCase& c, std::ostream* os) { *os << c.name; }

// The dripping pipe's builder and lookups are reused, with a case of the table for each run.
class BulletOnHeroTest : public DrippingPipeTest, public ::testing::WithParamInterface<HeroCase> {};

// Whether the hero is hurt or attacks, the bullet itself must not react: it is no target for the
// attack, and the hit box is no solid contact that would burst it. The height of the burst is the
// proof, 0.25 being the bullet's radius above the floor at 0.
TEST_P(BulletOnHeroTest, TheAttackCannotTouchABulletWhichFallsOnThroughTheHitBoxToTheGround) {
    const HeroCase& c = GetParam();
    HeroOnFloor();
    if (c.attacking) {
        // As during a dive: the controller is off and the action is Attack.
        controller->SetEnabled(false);
        state->playerAction = PlayerAction::Attack;
    }
    CokePipeSpawner* pipe = Pipe({0, 5}, 1, 0, 0);
    // Taken from the waiting holder before the release moves it.
    GameObject* bullet = pipe->inactive->transform().GetChild(0)->gameObject();
    // Nothing on the bullet or above it for the attack to reach.
    EXPECT_EQ(bullet->GetComponentInParent<IHurtEnemy>(), nullptr);
    FramesUntil([&] { return bullet->activeSelf(); }, 50);
    // Covers the whole fall past the hero, so health and cloud are read after the bullet is gone
    // and nothing more can change them.
    const int frames = FramesUntil([&] { return !bullet->activeSelf(); }, 200);
    EXPECT_LT(frames, 200);
    EXPECT_EQ(health->health, c.health);
    EXPECT_EQ(cloud->particleCount(), c.cloud);
    // It burst on the floor (top at 0) beside the hero's feet, not on the hero.
    EXPECT_NEAR(Burst(pipe)->transform().position().y, 0.25f, 0.15f);
}

// The last argument turns each case's name into part of the test's name. GoogleTest takes letters,
// digits and underscores there and wants the names to be unique, so new cases need names of that
// kind.
INSTANTIATE_TEST_SUITE_P(Touches, BulletOnHeroTest,
                         ::testing::Values(HeroCase{"attacking", true, 5, 2},
                                           HeroCase{"standing", false, 4, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nb::test
