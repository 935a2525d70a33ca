/*
 * Opens a boss arena once, when the hero enters the trigger. The entry handler wakes the boss,
 * takes control from the hero and detaches the camera rig, then leaves the timed part to the Wait
 * coroutine. That fades the music, glides the rig to its fixed framing, pauses a second and,
 * outside the final arena, returns control.
 */
#include "boss/GummyBearBossActivator.h"

#include "boss/CameraGlide.h"
#include "boss/GummyBearBoss.h"
#include "menu/Music.h"
#include "objects/camera/CameraMove.h"
#include "platform/Physics.h"
#include "platform/Register.h"
#include "player/PlatformPlayerController.h"
#include "player/PlayerMobileInput.h"
#include "player/PlayerState.h"

namespace nb {

NB_REGISTER(GummyBearBossActivator, Component) {
    using A = GummyBearBossActivator;
    t.Field("gummyBearBoss", &A::gummyBearBoss);
    t.Field("cameraMove", &A::cameraMove);
    t.Field("cameraPosition", &A::cameraPosition);
    t.Field("finalBoss", &A::finalBoss);
}

void GummyBearBossActivator::OnTriggerEnter2D(Collider2D* other) {
    // Two of the hero's colliders may enter in one step; the arena opens once.
    if (entered_) return;
    GameObject* hero = other->gameObject();
    auto* input = hero->GetComponentInParent<PlayerMobileInput>();
    auto* controller = hero->GetComponentInParent<PlatformPlayerController>();
    if (!input || !controller) return;
    // Set only after both components are found, so a collider without them does not use up the one
    // entry.
    entered_ = true;
    gummyBearBoss->Activate();
    input->SetEnabled(false);
    input->ResetInputBuffer();
    controller->SetEnabled(false);
    if (auto* state = hero->GetComponentInParent<PlayerState>())
        state->playerAction = PlayerAction::Idle;
    if (auto* body = hero->GetComponentInParent<Rigidbody2D>()) body->SetVelocity({});
    cameraMove->transform().SetParent(nullptr);
    StartCoroutine(Wait(input, controller));
}

Routine GummyBearBossActivator::Wait(PlayerMobileInput* input,
                                     PlatformPlayerController* controller) {
    if (Music::MusicPlayer) Music::MusicPlayer->FadeOut();
    co_await GlideRig(cameraMove->transform(), nullptr, cameraPosition);
    // Puts the rig exactly on its mark, wherever the glide's last step left it.
    cameraMove->transform().SetPosition(cameraPosition);
    co_await WaitSeconds{1};
    if (!finalBoss) {
        input->SetEnabled(true);
        controller->SetEnabled(true);
    }
    gameObject()->SetActive(false);
}

}  // namespace nb
