/*
 * Animates a finished level's results and hands them on. Start copies the tally and launches
 * ShowStats, which counts through CountUp and records the earned stars in teethStar and mobStar.
 * ExitScene either follows the finished sequence or completes it at once, and both ways end in
 * Wait, which saves and changes the scene. The flags finished and exiting choose the way and keep
 * Wait from being started twice. Wait reads the star fields, so they must have their final values
 * before it starts.
 */
#include "level/EndLevelManager.h"

#include <cstdio>
#include <string>
#include <vector>

#include "common/SceneIndex.h"
#include "level/GameInfo.h"
#include "platform/Audio.h"
#include "platform/LogOnce.h"
#include "platform/Particles.h"
#include "platform/Register.h"
#include "platform/Render.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "story/EndGame.h"
#include "worldmap/WorldMapLevelManager.h"

namespace nb {
namespace {

constexpr int kBurstCount = 20;
// The emitter goes this far beyond the point under the star, along the view's depth.
constexpr float kBurstDepth = 10;

// A star needs every one counted and no more: a group pickup can count more teeth than the
// level holds, and that is no full set.
bool FullSet(int counted, int total) { return counted == total; }

}  // namespace

NB_REGISTER(EndLevelManager, Component) {
    t.Field("topText", &EndLevelManager::topText);
    t.Field("topFilledStar", &EndLevelManager::topFilledStar);
    t.Field("topEmptyStar", &EndLevelManager::topEmptyStar);
    t.Field("babyTeethNumbers", &EndLevelManager::babyTeethNumbers);
    t.Field("middleFilledStar", &EndLevelManager::middleFilledStar);
    t.Field("middleEmptyStar", &EndLevelManager::middleEmptyStar);
    t.Field("enemyNumbers", &EndLevelManager::enemyNumbers);
    t.Field("bottomFilledStar", &EndLevelManager::bottomFilledStar);
    t.Field("bottomEmptyStar", &EndLevelManager::bottomEmptyStar);
    t.Field("audioSource", &EndLevelManager::audioSource);
    t.Field("starFilledClip", &EndLevelManager::starFilledClip);
    t.Field("countClip", &EndLevelManager::countClip);
    t.Field("unfilledClip", &EndLevelManager::unfilledClip);
    t.Field("buttonPress", &EndLevelManager::buttonPress);
    t.Field("starParticles", &EndLevelManager::starParticles);
    t.Field("UI", &EndLevelManager::UI);
    t.Field("walls", &EndLevelManager::walls);
    t.Field("normalFont", &EndLevelManager::normalFont);
    t.Field("boldFont", &EndLevelManager::boldFont);
    t.Field("finished", &EndLevelManager::finished);
    t.Field("exiting", &EndLevelManager::exiting);
    t.Field("teethStar", &EndLevelManager::teethStar);
    t.Field("mobStar", &EndLevelManager::mobStar);
    t.Op("ExitScene", &EndLevelManager::ExitScene);
}

void EndLevelManager::Start() {
    finished = exiting = false;
    teethStar = mobStar = 0;
    World& world = gameObject()->world();
    GameObject* mainGame = world.Find("MainGame");
    const GameInfo* info = mainGame ? mainGame->GetComponent<GameInfo>() : nullptr;
    // Started without a level before it (a developer loading the scene by itself), the screen
    // shows an empty tally.
    if (info)
        levelDataTemp = info->GetLevelData();
    else
        LogOnce({"EndLevelManager: no MainGame tally came with this scene"});
    // Must follow the copy above: info points into this object and is invalid once it is
    // destroyed.
    if (mainGame) world.DestroyImmediate(mainGame);

    topText->text = "STAGE " + std::to_string(levelDataTemp.levelIndex);
    ShowCount(babyTeethNumbers, 0, levelDataTemp.totalTeeth, normalFont);
    ShowCount(enemyNumbers, 0, levelDataTemp.totalEnemy, normalFont);
    StartCoroutine(ShowStats());
}

Routine EndLevelManager::ShowStats() {
    // A reference to the member, not to a local copy, so it stays valid across the waits as long
    // as the component lives.
    const LevelDataTemp& d = levelDataTemp;
    co_await WaitSeconds{1.8f};
    FillStar(topEmptyStar, topFilledStar);
    Play(starFilledClip);
    StarBurst(topFilledStar);
    co_await WaitSeconds{0.2f};

    // Awaiting the nested routine holds this one until the last tick is over, so the star is
    // judged after the count has been seen.
    co_await CountUp(babyTeethNumbers, d.collectedTeeth, d.totalTeeth);
    if (FullSet(d.collectedTeeth, d.totalTeeth)) {
        FillStar(middleEmptyStar, middleFilledStar);
        teethStar = 1;
        Play(starFilledClip);
        StarBurst(middleFilledStar);
        co_await WaitSeconds{0.2f};
    } else {
        co_await WaitSeconds{0.2f};
        Play(unfilledClip);
        co_await WaitSeconds{0.2f};
    }
    co_await WaitSeconds{0.2f};

    co_await CountUp(enemyNumbers, d.killedEnemy, d.totalEnemy);
    // A total of zero is a full set as well (0 == 0): a level without enemies gives this star with
    // no ticks before it.
    if (FullSet(d.killedEnemy, d.totalEnemy)) {
        FillStar(bottomEmptyStar, bottomFilledStar);
        mobStar = 1;
        Play(starFilledClip);
        StarBurst(bottomFilledStar);
        co_await WaitSeconds{0.2f};
    } else {
        co_await WaitSeconds{0.2f};
        Play(unfilledClip);
        co_await WaitSeconds{0.2f};
    }
    // Set after the last wait, so a press at an earlier moment takes the skip path in ExitScene.
    finished = true;
}

Routine EndLevelManager::CountUp(Text* text, int counted, int total) {
    co_await WaitSeconds{0.2f};
    // n is the number of ticks left while the shown number rises: a counted of 3 shows 1, 2, 3.
    // Each tick lasts 0.3 s, so with the opening 0.2 s that takes 1.1 s. A counted of 0 ticks not
    // at all and leaves the text as Start set it.
    for (int n = counted; n >= 1; --n) {
        ShowCount(text, counted - n + 1, total, boldFont);
        Play(countClip);
        co_await WaitSeconds{0.1f};
        text->font = normalFont;
        co_await WaitSeconds{0.2f};
    }
}

void EndLevelManager::ExitScene() {
    // A second press would otherwise start Wait again, and with it another save and scene load.
    if (exiting) return;
    exiting = true;
    walls->SetActive(false);
    if (finished) {
        StartCoroutine(Wait());
        return;
    }
    // Skip the count-up: every earned star at once, the counts at their end.
    StopAllCoroutines();
    // ShowStats may have been stopped at one of many waits, so the steps below set the end state
    // without asking how far it got. Filling a star that is already filled changes nothing.
    const LevelDataTemp& d = levelDataTemp;
    // The top star is still hidden only if the press came before the first 1.8 s were over; later
    // its sound has been played and is not repeated.
    if (!topFilledStar->activeInHierarchy()) {
        FillStar(topEmptyStar, topFilledStar);
        MoveParticlesTo(topFilledStar);
        Play(starFilledClip);
    }
    if (FullSet(d.collectedTeeth, d.totalTeeth)) {
        FillStar(middleEmptyStar, middleFilledStar);
        teethStar = 1;
        StarBurst(middleFilledStar);
    }
    if (FullSet(d.killedEnemy, d.totalEnemy)) {
        FillStar(bottomEmptyStar, bottomFilledStar);
        mobStar = 1;
        StarBurst(bottomFilledStar);
    }
    // Overwrites a tick that was cut off halfway, including the bold font it may have left behind.
    ShowCount(babyTeethNumbers, d.collectedTeeth, d.totalTeeth, normalFont);
    ShowCount(enemyNumbers, d.killedEnemy, d.totalEnemy, normalFont);
    StartCoroutine(Wait());
}

Routine EndLevelManager::Wait() {
    // Saved before the first wait, so the result is handed over before the panel hides and the
    // next scene loads.
    WorldMapLevelManager::SaveCurrentLevelData({teethStar, mobStar, 1, levelDataTemp.levelIndex});
    Play(buttonPress);
    co_await WaitSeconds{1};
    UI->SetActive(false);
    co_await WaitSeconds{0.2f};
    // An ending scene that is not in the build is logged by the world, and the screen stays.
    gameObject()->world().LoadScene(EndGame::ENDGAME ? EndGame::ENDSCENELEVELINDEX
                                                     : SceneIndex::kWorldMap);
}

void EndLevelManager::FillStar(GameObject* empty, GameObject* filled) {
    empty->SetActive(false);
    filled->SetActive(true);
}

void EndLevelManager::MoveParticlesTo(GameObject* star) {
    const auto* element = star->GetComponent<UIElement>();
    // A star without a UIElement ends up as a null canvas, which the check below catches before
    // element is used again.
    const CanvasScaler* canvas = element ? element->canvas() : nullptr;
    const Camera* camera = Camera::Main(gameObject()->world());
    // With no canvas or camera the emitter stays where it was, and StarBurst still emits from
    // there.
    if (!canvas || !camera) return;
    // The star's centre on the canvas (y up) as a screen point (y down), then into the world.
    Vec2 min, max;
    element->CanvasRect(min, max);
    Vec2 centre = (min + max) * 0.5f;
    Vec2 screen = canvas->CanvasToScreen(centre);
    Vec2 world = camera->ViewportToWorldPoint(camera->ScreenToViewportPoint(screen));
    // Measured from the camera, so the burst keeps its distance wherever the camera stands: a
    // camera at z -10 puts it at 0.
    float depth = camera->transform().position().z + kBurstDepth;
    starParticles->transform().SetPosition({world.x, world.y, depth});
}

void EndLevelManager::StarBurst(GameObject* star) {
    MoveParticlesTo(star);
    starParticles->Emit(kBurstCount);
}

void EndLevelManager::ShowCount(Text* text, int counted, int total, Font* font) {
    // Room for the longest case: two ints of 11 characters with their signs, the slash and the
    // closing zero make 24.
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%d/%d", counted, total);
    text->text = buffer;
    text->font = font;
}

void EndLevelManager::Play(AudioClip* clip) { audioSource->PlayOneShot(clip, 1); }

}  // namespace nb
