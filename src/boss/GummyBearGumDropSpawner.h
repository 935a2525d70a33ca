#pragma once
// Rains the boss's gum drops from a fixed height along a row of evenly spaced positions: a
// wave from the boss out to the wall on the hero's side after each landing, a sweep over the
// whole arena during a big leap. Its drops are a fixed pool: child 0 holds the drops in play,
// child 1 the waiting ones, child 2 the odd other objects dropped about once in twenty.
#include <vector>

#include "common/Vec.h"
#include "platform/Reflect.h"
#include "platform/Routine.h"

namespace nb {

class AudioClip;
class AudioSource;

class GummyBearGumDropSpawner : public Component {
    NB_COMPONENT(GummyBearGumDropSpawner)
public:
    // Tuning (set in prefabs)
    /// Only its y is used: the height drops appear at.
    Vec3 spawnPosition;
    /// The arena's ends for drops, world x.
    float minX = 0;
    float maxX = 0;
    /// Distance between neighbouring drops, units.
    float spacing = 1;
    AudioClip* gumDropSound = nullptr;
    float gumDropVolume = 1;
    float gumDropPitch = 1;
    Ref<AudioSource> gumDropAudioSource;

    // Run time
    /// The row of the current wave.
    std::vector<Vec3> positions;

    /// Ends what runs and drops a wave from the boss at `position` toward the hero's side.
    void SpawnGumDrops(Vec3 position, Vec3 playerPosition);
    /// Ends what runs and sweeps the whole arena from a random end.
    void SpawnAllGumDrops();
    /// Ends what runs; every drop in play bursts on its next frame.
    void ExplodeAllActive();

    void Start() override;

    /// The wave's row for a boss at `bossX`, in dropping order.
    void WaveRow(float bossX, float playerX);
    /// The sweep's row from the left end (or the right), in dropping order.
    void SweepRow(bool fromMin);

private:
    Transform& Falling() const { return *transform().GetChild(0); }
    Transform& Pool() const { return *transform().GetChild(1); }
    Transform& Others() const { return *transform().GetChild(2); }
    void EndAllFalling(float aliveTime);
    Routine ClearField();
    Routine DropGummies(Vec3 position, Vec3 playerPosition);
    Routine SpawnAll();
    Routine DropRow();
    void DropOne(Vec3 at);
    Routine playSound(int count);
};

}  // namespace nb
