/*
 * Leads out of a death through coroutines that wait and then ask the world for a scene. The fade
 * ends in the game-over scene; a button press first removes the "MainGame" object, then plays its
 * sound and waits a second. LoadScene only queues the request, so the current scene lives on until
 * the next frame starts.
 */
#include "player/DeathTransition.h"

#include "common/SceneIndex.h"
#include "common/Time.h"
#include "level/GameInfo.h"
#include "menu/Music.h"
#include "platform/Audio.h"
#include "platform/Register.h"
#include "platform/UI.h"
#include "platform/World.h"

namespace nb {

NB_REGISTER(DeathTransition, Component) {
    t.Field("deathTransitionImage", &DeathTransition::deathTransitionImage);
    t.Field("audioSource", &DeathTransition::audioSource);
    t.Field("buttonPressed", &DeathTransition::buttonPressed);
    t.Op("DoDeathTransition", &DeathTransition::DoDeathTransition);
    t.Op("RestartLevel", &DeathTransition::RestartLevel);
    t.Op("LoadWorldMap", &DeathTransition::LoadWorldMap);
}

void DeathTransition::DoDeathTransition() {
    if (Music::MusicPlayer) Music::MusicPlayer->StopMusic();
    gameObject()->SetActive(true);
    StartCoroutine(Fade());
}

Routine DeathTransition::Fade() {
    deathTransitionImage->gameObject()->SetActive(true);
    co_await WaitSeconds{2};
    float a = 0;
    deathTransitionImage->color = {1, 1, 1, a};
    // The alpha gains 1 per second and is tested before it is raised, so the last step passes full
    // white: from 0.99, a frame of 0.02 s gives 1.01 and ends the loop.
    while (a <= 1) {
        a += Time::deltaTime;
        deathTransitionImage->color = {1, 1, 1, a};
        co_await WaitEndOfFrame{};
    }
    gameObject()->world().LoadScene(SceneIndex::kGameOver);
}

void DeathTransition::RestartLevel() {
    World& world = gameObject()->world();
    GameObject* mainGame = world.Find("MainGame");
    // Without the tally (a second press already removed it) there is no level to restart.
    if (!mainGame) return;
    // Read before the object goes, since the index lives on its GameInfo.
    int levelIndex = mainGame->GetComponent<GameInfo>()->levelIndex;
    world.DestroyImmediate(mainGame);
    StartCoroutine(PressThenLoad(SceneIndex::OfLevel(levelIndex)));
}

void DeathTransition::LoadWorldMap() {
    World& world = gameObject()->world();
    if (GameObject* mainGame = world.Find("MainGame")) world.DestroyImmediate(mainGame);
    StartCoroutine(PressThenLoad(SceneIndex::kWorldMap));
}

Routine DeathTransition::PressThenLoad(int buildIndex) {
    audioSource->PlayOneShot(buttonPressed);
    co_await WaitSeconds{1};
    gameObject()->world().LoadScene(buildIndex);
}

}  // namespace nb
