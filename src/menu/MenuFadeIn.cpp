/*
 * Runs the title screen's fades as coroutines that all work on the alpha of one image. Start plays
 * the opening fade and then shows the buttons; FadeBonce covers the demo hero's reset;
 * FadeOutAndStart ends whatever is running and leads to the world map. Since the fades share that
 * alpha, the one into the game must first stop the others.
 */
#include "menu/MenuFadeIn.h"

#include "common/SceneIndex.h"
#include "common/Time.h"
#include "menu/Music.h"
#include "platform/Audio.h"
#include "platform/Register.h"
#include "platform/Render.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "player/PlayerAutoInput.h"

namespace nb {
namespace {

// Alpha per second: each fade takes about half a second.
constexpr float kFadeSpeed = 2;
constexpr float kBeforeFadeIn = 0.5f;
constexpr float kBeforeLoad = 0.5f;
constexpr float kBeforeDemoFade = 1;
constexpr float kDemoHold = 0.6f;
constexpr int kTitleTrack = 5;

}  // namespace

NB_REGISTER(MenuFadeIn, Component) {
    t.Field("fadeIn", &MenuFadeIn::fadeIn);
    t.Field("buttons", &MenuFadeIn::buttons);
    t.Field("camera", &MenuFadeIn::camera);
    t.Field("playerAutoMover", &MenuFadeIn::playerAutoMover);
    t.Field("audioSources", &MenuFadeIn::audioSources);
    t.Field("stopFadeBounce", &MenuFadeIn::stopFadeBounce);
    t.Op("FadeOutAndStart", &MenuFadeIn::FadeOutAndStart);
}

void MenuFadeIn::Start() {
    buttons->SetActive(false);
    StartCoroutine(TitleFadeIn());
}

void MenuFadeIn::FadeOutAndStart() {
    // Comes before the new routine is started, which it would otherwise stop too. A title fade
    // left running would lower the alpha while the new one raises it, and would bring the buttons
    // back.
    StopAllCoroutines();
    StartCoroutine(StartGameFade());
}

void MenuFadeIn::FadeBonce(PlayerAutoInput* demo) {
    if (!stopFadeBounce) StartCoroutine(DemoFade(demo));
}

Routine MenuFadeIn::TitleFadeIn() {
    co_await WaitSeconds{kBeforeFadeIn};
    camera->backgroundColor = Color::White();
    camera->transform().SetLocalPosition({0, 0, -10});
    fadeIn->color = Color::White();
    co_await FadeToClear();
    buttons->SetActive(true);
    Music::MusicPlayer->PlayMusic(kTitleTrack, 0);
}

Routine MenuFadeIn::StartGameFade() {
    // From here on FadeBonce starts nothing, so a demo lap ending now cannot disturb this fade.
    stopFadeBounce = true;
    buttons->SetActive(false);
    playerAutoMover->StopMoving();
    for (AudioSource* source : audioSources) source->SetMute(true);
    fadeIn->color = Color::Clear();
    Music::MusicPlayer->FadeOut();
    gameObject()->world().PrefetchScene(SceneIndex::kWorldMap);  // decoded while it fades
    co_await FadeToWhite();
    co_await WaitSeconds{kBeforeLoad};
    gameObject()->world().LoadScene(SceneIndex::kWorldMap);
}

Routine MenuFadeIn::DemoFade(PlayerAutoInput* demo) {
    co_await WaitSeconds{kBeforeDemoFade};
    if (stopFadeBounce) co_return;
    fadeIn->color = Color::Clear();
    co_await FadeToWhite();
    // The last step can overshoot, for example from 0.99 to 1.02; back at exactly 1, the later
    // fade starts from full cover.
    fadeIn->color.a = 1;
    // The hero is moved only while the screen is covered, so the jump is not seen.
    demo->ResetPosition();
    co_await WaitSeconds{kDemoHold};
    co_await FadeToClear();
}

Routine MenuFadeIn::FadeToWhite() {
    while (fadeIn->color.a < 1) {
        // At 60 frames per second each step adds about 0.033, so going from 0 to 1 takes about 30
        // frames.
        fadeIn->color.a += kFadeSpeed * Time::deltaTime;
        co_await WaitEndOfFrame{};
    }
}

Routine MenuFadeIn::FadeToClear() {
    while (fadeIn->color.a > 0) {
        fadeIn->color.a -= kFadeSpeed * Time::deltaTime;
        co_await WaitEndOfFrame{};
    }
}

}  // namespace nb
