/*
 * Drops rows of pooled gum drops one by one, with a rising sound. A wave or sweep request stops
 * the running coroutines, ends the drops still falling, waits until they have left the falling
 * group, then fills positions and works through it. Both kinds of row share that one list, so only
 * one may run at a time. A drop is moved to the falling group here and returns to the pool by
 * itself when it bursts.
 */
#include "boss/GummyBearGumDropSpawner.h"

#include <algorithm>
#include <cmath>

#include "boss/GummyBearGumDrop.h"
#include "common/Random.h"
#include "common/Time.h"
#include "platform/Audio.h"
#include "platform/LogOnce.h"
#include "platform/Register.h"

namespace nb {
namespace {

constexpr float kDropInterval = 0.3f;
constexpr float kSoundDelay = 0.4f;
constexpr float kPitchStep = 0.2f;
constexpr float kOtherChance = 95;
// Any negative lifetime puts a drop's end before its own start time, so -2 and -1 both end it on
// its next update.
constexpr float kClearForWave = -2;
constexpr float kClearForEnd = -1;

}  // namespace

NB_REGISTER(GummyBearGumDropSpawner, Component) {
    using S = GummyBearGumDropSpawner;
    t.Field("spawnPosition", &S::spawnPosition);
    t.Field("minX", &S::minX);
    t.Field("maxX", &S::maxX);
    t.Field("spacing", &S::spacing);
    t.Field("gumDropAudioSource", &S::gumDropAudioSource);
    t.Field("gumDropSound", &S::gumDropSound);
    t.Field("gumDropVolume", &S::gumDropVolume);
    t.Field("gumDropPitch", &S::gumDropPitch);
    t.Op("SpawnAllGumDrops", &S::SpawnAllGumDrops);
    t.Op("ExplodeAllActive", &S::ExplodeAllActive);
}

void GummyBearGumDropSpawner::Start() {
    positions.clear();
    // Room for the longest row, so no row grows the list in play.
    positions.reserve(static_cast<size_t>(std::max(0.0f, (maxX - minX) / spacing)) + 2);
    GameObject* pool = Pool().gameObject();
    for (int i = 0; i < Pool().childCount(); ++i)
        if (auto* drop = Pool().GetChild(i)->gameObject()->GetComponent<GummyBearGumDrop>())
            drop->parent = pool;
}

void GummyBearGumDropSpawner::SpawnGumDrops(Vec3 position, Vec3 playerPosition) {
    StopAllCoroutines();
    StartCoroutine(DropGummies(position, playerPosition));
}

void GummyBearGumDropSpawner::SpawnAllGumDrops() {
    StopAllCoroutines();
    StartCoroutine(SpawnAll());
}

void GummyBearGumDropSpawner::ExplodeAllActive() {
    StopAllCoroutines();
    EndAllFalling(kClearForEnd);
}

// Only shortens lifetimes; the drops leave the group later, in their own updates, so the child
// list stays put during this loop.
void GummyBearGumDropSpawner::EndAllFalling(float aliveTime) {
    for (int i = 0; i < Falling().childCount(); ++i)
        if (auto* drop = Falling().GetChild(i)->gameObject()->GetComponent<GummyBearGumDrop>())
            drop->aliveTime = aliveTime;
}

Routine GummyBearGumDropSpawner::ClearField() {
    EndAllFalling(kClearForWave);
    while (Falling().childCount() > 0) co_await WaitEndOfFrame{};
}

// With the boss at 1, maxX 10 and spacing 2, four drops fit: 10, 8, 6, 4, reversed to 4, 6, 8, 10.
// The nearest stays at least one spacing from the boss. Equal x counts as the minX side.
void GummyBearGumDropSpawner::WaveRow(float bossX, float playerX) {
    positions.clear();
    const bool toMax = playerX > bossX;
    const int n =
        static_cast<int>(std::floor(toMax ? (maxX - bossX) / spacing : (bossX - minX) / spacing));
    for (int i = 0; i < n; ++i)
        positions.push_back({toMax ? maxX - i * spacing : minX + i * spacing, spawnPosition.y, 0});
    // From the boss outward.
    std::reverse(positions.begin(), positions.end());
}

// From minX -10 to maxX 10 with spacing 5, fromMin gives -5, 0, 5, 10, dropped as 10, 5, 0, -5;
// the start end itself gets none.
void GummyBearGumDropSpawner::SweepRow(bool fromMin) {
    positions.clear();
    const float s = fromMin ? minX : maxX;
    const float direction = fromMin ? 1.0f : -1.0f;
    const int n = static_cast<int>(std::floor((maxX - minX) / spacing));
    for (int j = 1; j <= n; ++j)
        positions.push_back({s + direction * spacing * j, spawnPosition.y, 0});
    // From the far end toward the start.
    std::reverse(positions.begin(), positions.end());
}

Routine GummyBearGumDropSpawner::DropGummies(Vec3 position, Vec3 playerPosition) {
    co_await ClearField();
    WaveRow(position.x, playerPosition.x);
    co_await DropRow();
}

Routine GummyBearGumDropSpawner::SpawnAll() {
    co_await ClearField();
    SweepRow(Random::Range(0.0f, 100.0f) > 49);
    co_await DropRow();
}

Routine GummyBearGumDropSpawner::DropRow() {
    int k = 0;
    for (const Vec3 at : positions) {
        DropOne(at);
        // Runs on its own because its 0.4 second delay outlasts the 0.3 seconds between drops.
        StartCoroutine(playSound(++k));
        co_await WaitSeconds{kDropInterval};
    }
}

void GummyBearGumDropSpawner::DropOne(Vec3 at) {
    // About 5 in 100 draws take another object, which nothing here puts back; once that group is
    // empty, a normal drop falls instead.
    if (Random::Range(0.0f, 100.0f) >= kOtherChance && Others().childCount() > 0) {
        Transform& other = *Others().GetChild(0);
        other.SetPosition(at);
        other.SetParent(nullptr);
        other.gameObject()->SetActive(true);
        return;
    }
    if (Pool().childCount() == 0) {
        // Rows are sized to fit the pool; a short pool leaves a gap rather than growing.
        LogOnce({"GummyBearGumDropSpawner: the gum drop pool ran dry"});
        return;
    }
    Transform& drop = *Pool().GetChild(0);
    drop.SetPosition(at);
    drop.SetParent(&Falling());
    // Replaces the negative value a cleared drop still carries, which would end it at once.
    drop.gameObject()->GetComponent<GummyBearGumDrop>()->aliveTime = Time::timeSinceLevelLoad;
    // Comes last, since enabling the drop looks for its marker from the position set above.
    drop.gameObject()->SetActive(true);
}

Routine GummyBearGumDropSpawner::playSound(int count) {
    co_await WaitSeconds{kSoundDelay};
    // The first drop plays at 1.2 times gumDropPitch, the fifth at 2 times.
    gumDropAudioSource->pitch = gumDropPitch * (count * kPitchStep + 1);
    gumDropAudioSource->PlayOneShot(gumDropSound, gumDropVolume);
}

}  // namespace nb
