/*
 * Takes a tube from dispenser to pickup: Dispense frees it, switches it on and starts Wait, which
 * pushes it a frame later, and PickedUp bursts the emitter and switches the tube off.
 */
#include "level/HealthUpToothPaste.h"

#include "platform/Particles.h"
#include "platform/Physics.h"
#include "platform/Register.h"

namespace nb {
namespace {

constexpr int kBurst = 15;

}  // namespace

NB_REGISTER(HealthUpToothPaste, Component) {
    t.Requires<Rigidbody2D>();
    t.Children(1);
    t.Field("rb2d", &HealthUpToothPaste::rb2d);
    t.Field("healthUpEmitter", &HealthUpToothPaste::healthUpEmitter);
    t.Op("PickedUp", &HealthUpToothPaste::PickedUp);
}

void HealthUpToothPaste::Start() { rb2d = GetComponent<Rigidbody2D>(); }

void HealthUpToothPaste::Dispense(Vec2 impulse) {
    transform().SetParent(nullptr);
    gameObject()->SetActive(true);
    transform().GetChild(0)->gameObject()->SetActive(true);
    StartCoroutine(Wait(impulse));
}

Routine HealthUpToothPaste::Wait(Vec2 impulse) {
    // Start fills rb2d, and a tube inactive until Dispense has not started yet; the wait gives it
    // time to do so before the force is applied.
    co_await WaitFrame{};
    rb2d->AddForce(impulse, ForceMode::Impulse);
}

void HealthUpToothPaste::PickedUp() {
    // The emitter lives outside the tube, so it must first be brought to the tube's place and
    // tilt.
    healthUpEmitter->transform().SetPosition(transform().position());
    healthUpEmitter->transform().SetUp(transform().up());
    healthUpEmitter->Emit(kBurst);
    gameObject()->SetActive(false);
}

}  // namespace nb
