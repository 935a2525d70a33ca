/*
 * Start launches one coroutine that runs the whole timeline and ends by loading the next scene.
 * Each fade takes about half a second at 2 alpha per second, so the screen lasts about 1 + 0.5 + 6
 * + 0.5 = 8 seconds.
 */
#include "worldmap/WorldMapControlFade.h"

#include "common/SceneIndex.h"
#include "common/Time.h"
#include "platform/Register.h"
#include "platform/UI.h"
#include "platform/World.h"

namespace nb {
namespace {

constexpr float kBefore = 1;
constexpr float kHold = 6;
// Alpha per second.
constexpr float kFadeSpeed = 2;

}  // namespace

NB_REGISTER(WorldMapControlFade, Component) { t.Field("fadeIn", &WorldMapControlFade::fadeIn); }

void WorldMapControlFade::Start() { StartCoroutine(Fade()); }

Routine WorldMapControlFade::Fade() {
    co_await WaitSeconds{kBefore};
    // Without an image the fades are skipped, but the waits and the scene change still happen.
    if (fadeIn) {
        fadeIn->color = {1, 1, 1, 1};
        while (fadeIn->color.a > 0) {
            fadeIn->color.a -= kFadeSpeed * Time::deltaTime;
            co_await WaitEndOfFrame{};
        }
    }
    co_await WaitSeconds{kHold};
    if (fadeIn) {
        fadeIn->color = {1, 1, 1, 0};
        while (fadeIn->color.a < 1) {
            fadeIn->color.a += kFadeSpeed * Time::deltaTime;
            co_await WaitEndOfFrame{};
        }
    }
    gameObject()->world().LoadScene(SceneIndex::kParty);
}

}  // namespace nb
