/*
 * Handles the whole break in one callback: the effects start first, on the referenced source and
 * emitter, and the parent object goes off last.
 */
#include "level/BreakableBlock.h"

#include "platform/Audio.h"
#include "platform/Particles.h"
#include "platform/Register.h"

namespace nb {
namespace {

constexpr int kCrumbs = 20;

}  // namespace

NB_REGISTER(BreakableBlock, Component) {
    t.Field("breakableGroundEmitter", &BreakableBlock::breakableGroundEmitter);
    t.Field("generalAudioSoure", &BreakableBlock::generalAudioSoure);
    t.Field("breakAudio", &BreakableBlock::breakAudio);
    t.Field("breakAudioVolume", &BreakableBlock::breakAudioVolume);
}

void BreakableBlock::OnTriggerEnter2D(Collider2D*) {
    if (!generalAudioSoure->isPlaying())
        generalAudioSoure->PlayOneShot(breakAudio, breakAudioVolume);
    // The emitter has a position of its own, so it must be moved before emitting for the crumbs to
    // start at this block.
    breakableGroundEmitter->transform().SetPosition(transform().position());
    breakableGroundEmitter->Emit(kCrumbs);
    transform().parent()->gameObject()->SetActive(false);
}

}  // namespace nb
