#pragma once
// The results screen. It takes the finished level's tally from the "MainGame" object that
// survived the load (and removes it), counts the baby teeth and the beaten enemies up one by
// one and awards the stars: top for finishing, middle for every tooth, bottom for every enemy.
// Continue (a tap anywhere, or a confirm key) saves the result for the world map and leaves;
// pressed during the count-up it first jumps to the end.
#include "level/LevelDataTemp.h"
#include "platform/Reflect.h"
#include "platform/Routine.h"

namespace nb {

class AudioClip;
class AudioSource;
class Font;
class ParticleSystem;
class Text;

class EndLevelManager : public Component {
    NB_COMPONENT(EndLevelManager)
public:
    // Tuning (set in prefabs)
    AudioClip* starFilledClip = nullptr;
    AudioClip* countClip = nullptr;
    AudioClip* unfilledClip = nullptr;
    AudioClip* buttonPress = nullptr;
    /// The numbers' normal and bold style: a count shows bold for a moment as it ticks.
    Font* normalFont = nullptr;
    Font* boldFont = nullptr;

    // Parts (set in prefabs)
    /// "STAGE " and the level index.
    Ref<Text> topText;
    /// Each star's filled and empty images (the empty ones show first).
    Ref<GameObject> topFilledStar;
    Ref<GameObject> topEmptyStar;
    /// Collected / total baby teeth.
    Ref<Text> babyTeethNumbers;
    Ref<GameObject> middleFilledStar;
    Ref<GameObject> middleEmptyStar;
    /// Beaten / total enemies.
    Ref<Text> enemyNumbers;
    Ref<GameObject> bottomFilledStar;
    Ref<GameObject> bottomEmptyStar;
    /// Plays every sound of the screen at full volume.
    Ref<AudioSource> audioSource;
    /// A world emitter moved under a star as it fills; it bursts 20 there.
    Ref<ParticleSystem> starParticles;
    /// The screen's panel, hidden just before leaving.
    Ref<GameObject> UI;
    /// Hidden as soon as the player continues.
    Ref<GameObject> walls;

    // Run time
    /// The finished level's tally, taken before the first frame.
    LevelDataTemp levelDataTemp;
    /// The count-up has run to its end.
    bool finished = false;
    /// Continue was pressed.
    bool exiting = false;
    /// Middle and bottom star earned (1 or 0).
    int teethStar = 0;
    int mobStar = 0;

    /// Reads and removes the tally, shows the stage and the zero counts, starts the count-up.
    void Start() override;
    /// Continue: bound to the screen's continue control. A second press is ignored.
    void ExitScene();

private:
    Routine ShowStats();
    /// Ticks `text` from 1/total up to counted/total, each tick bold for 0.1 s.
    Routine CountUp(Text* text, int counted, int total);
    /// Saves the result, then hides the panel and leaves for the map (or the ending).
    Routine Wait();
    void FillStar(GameObject* empty, GameObject* filled);
    /// Moves the star emitter to the world point under a star's place on the screen.
    void MoveParticlesTo(GameObject* star);
    void StarBurst(GameObject* star);
    /// "counted/total" in the given font.
    void ShowCount(Text* text, int counted, int total, Font* font);
    void Play(AudioClip* clip);
};

}  // namespace nb
