/*
 * Runs a boss fight as a state machine shared by the frame update, the physics step, coroutines
 * and operations registered by name. Waking leads through the stand and the opening talk to Idle.
 * Two counters then lead to a leap, which ends in a fall or, on a big jump, in a wait above the
 * screen while gumdrops drop. Landing opens a rest and returns to Idle. A strike stops the running
 * coroutines and starts the hurt phase; the last one goes to Beaten, which ends the fight at once
 * or through Die and its closing scene.
 */
#include "boss/GummyBearBoss.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "boss/CameraGlide.h"
#include "boss/DangerMarkers.h"
#include "boss/GummyBearGumDropSpawner.h"
#include "common/Random.h"
#include "common/Time.h"
#include "enemies/CongratulationsEnemyHit.h"
#include "level/GameInfo.h"
#include "menu/Music.h"
#include "objects/camera/CameraMove.h"
#include "objects/camera/CameraShake.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Particles.h"
#include "platform/Register.h"
#include "platform/Render.h"
#include "platform/UI.h"
#include "player/PlatformPlayerController.h"
#include "player/PlayerMobileInput.h"
#include "player/PlayerState.h"

namespace nb {
namespace {

using State = GummyBearBoss::GummyBearState;

constexpr float kBarStep = 0.08f;
constexpr float kLetterTime = 0.1f;
constexpr float kLinePause = 1;
constexpr float kJumpForce = 1750;
constexpr float kBigJumpForce = 2500;
constexpr float kBigJumpPitchRise = 0.3f;
// Sideways force per unit of distance to the hero: 4 units away gives a push of 5.2.
constexpr float kHoming = 1.3f;
constexpr float kLandedRest = 2;
constexpr float kLandedRestWeak = 0.2f;
constexpr float kSweepWait = 5.5f;
constexpr float kSweepWaitWeak = 4;
constexpr float kDropGravity = 6.25f;
constexpr float kMarkerSpread = 1;
// Grid steps in one unit, so positions snap to multiples of 0.0625.
constexpr float kGrid = 16;
constexpr int kHitParticles = 10;
constexpr int kBurstParticles = 20;
constexpr int kLargeBurstParticles = 8;
constexpr int kFinalSpins = 5;
// MoveUp runs this many frames even when it arrives earlier, and holds the bear at the final point
// for the rest.
constexpr int kMaxRiseFrames = 500;
constexpr float kRiseSpeed = 10;
constexpr Vec3 kFinalPoint{66.25f, 6.5f, 0};

constexpr std::string_view kIntro[] = {
    "Director Gumdrop : You think defeating me will change anything?",
    "You teeth are all doomed, sugar is everywhere!!!",
    "We will rot and decay your entire village and nobody can stop us!!! ",
};
constexpr std::string_view kFinalShout = "NOOOOOOOOOOOOOOOOOOO!!!!";

}  // namespace

NB_REGISTER(GummyBearBoss, Component) {
    t.Requires<Animator, Rigidbody2D, SpriteRenderer>();
    using B = GummyBearBoss;
    t.Field("animator", &B::animator);
    t.Field("rb2d", &B::rb2d);
    t.Field("jumpLoopCount", &B::jumpLoopCount);
    t.Field("idleCount", &B::idleCount);
    t.Field("jumpUpCount", &B::jumpUpCount);
    t.Field("isFalling", &B::isFalling);
    t.Field("isGrounded", &B::isGrounded);
    t.Field("spriteRenderer", &B::spriteRenderer);
    t.Field("count", &B::count);
    t.Field("health", &B::health);
    t.Field("isBigJump", &B::isBigJump);
    t.Field("cameraShake", &B::cameraShake);
    t.Field("gummyBearAudioSource", &B::gummyBearAudioSource);
    t.Field("leftCollider", &B::leftCollider);
    t.Field("rightCollider", &B::rightCollider);
    t.Field("mainCollider", &B::mainCollider);
    t.Field("invincebleTime", &B::invincebleTime);
    t.Field("flashTime", &B::flashTime);
    t.Field("player", &B::player);
    t.Field("playerInput", &B::playerInput);
    t.Field("playerController", &B::playerController);
    t.Field("playerState", &B::playerState);
    t.Field("cameraMove", &B::cameraMove);
    t.Field("gumdropSpawner", &B::gumdropSpawner);
    t.Field("gumBearParticleEmitter", &B::gumBearParticleEmitter);
    t.Field("gumBearParticleLargeEmitter", &B::gumBearParticleLargeEmitter);
    t.Field("doors", &B::doors);
    t.Field("healthBarSprites", &B::healthBarSprites);
    t.Field("healthBar", &B::healthBar);
    t.Field("healthBarRect", &B::healthBarRect);
    t.Field("healthBarPadding", &B::healthBarPadding);
    t.Field("gameInfoBars", &B::gameInfoBars);
    t.Field("gummyBearGroundSmash", &B::gummyBearGroundSmash);
    t.Field("gummyBearGroundSmashVolume", &B::gummyBearGroundSmashVolume);
    t.Field("gummyBearGroundSmashPitch", &B::gummyBearGroundSmashPitch);
    t.Field("gummyBearFalling", &B::gummyBearFalling);
    t.Field("gummyBearGroundFallingVolume", &B::gummyBearGroundFallingVolume);
    t.Field("gummyBearGroundFallingPitch", &B::gummyBearGroundFallingPitch);
    t.Field("gummyBearJump", &B::gummyBearJump);
    t.Field("gummyBearGroundJumpVolume", &B::gummyBearGroundJumpVolume);
    t.Field("gummyBearGroundJumpPitch", &B::gummyBearGroundJumpPitch);
    t.Field("gummyBearActivate", &B::gummyBearActivate);
    t.Field("gummyBearActivateVolume", &B::gummyBearActivateVolume);
    t.Field("gummyBearActivatePitch", &B::gummyBearActivatePitch);
    t.Field("gummyBearHurt", &B::gummyBearHurt);
    t.Field("gummyBearHurtVolume", &B::gummyBearHurtVolume);
    t.Field("gummyBearHurtPitch", &B::gummyBearHurtPitch);
    t.Field("gummyBearExplode", &B::gummyBearExplode);
    t.Field("gummyBearExplodeVolume", &B::gummyBearExplodeVolume);
    t.Field("gummyBearExplodePitch", &B::gummyBearExplodePitch);
    t.Field("gummyBearWirle", &B::gummyBearWirle);
    t.Field("gummyBearWirleVolume", &B::gummyBearWirleVolume);
    t.Field("gummyBearWirlePitch", &B::gummyBearWirlePitch);
    t.Field("extraAudioSource", &B::extraAudioSource);
    t.Field("congratulations", &B::congratulations);
    t.Field("layer", &B::layer);
    t.Field("doFlash", &B::doFlash);
    t.Field("dangerMarker0", &B::dangerMarker0);
    t.Field("dangerMarker1", &B::dangerMarker1);
    t.Field("dangerMarker2", &B::dangerMarker2);
    t.Field("firstTimeStand", &B::firstTimeStand);
    t.Field("deathSpinCount", &B::deathSpinCount);
    t.Field("stopUpdating", &B::stopUpdating);
    t.Field("UI", &B::UI);
    t.Field("UIText", &B::UIText);
    t.Field("gummyBearBossTalkingSound", &B::gummyBearBossTalkingSound);
    t.Field("gummyBearFinalBoss", &B::gummyBearFinalBoss);
    t.Field("musicTrack", &B::musicTrack);
    t.Field("gummyBearBossMusic", &B::gummyBearBossMusic);
    // These steps are registered by name because the fight also advances through calls from
    // outside this file, not by Update alone.
    t.Op("HurtEnemy", &B::HurtEnemy);
    t.Op("Activate", &B::Activate);
    t.Op("FinishedActivate", &B::FinishedActivate);
    t.Op("FinalBossFinishedActivate", &B::FinalBossFinishedActivate);
    t.Op("FinishStand", &B::FinishStand);
    t.Op("IdleCount", &B::IdleCount);
    t.Op("JumpLoopCount", &B::JumpLoopCount);
    t.Op("FinishedHurt", &B::FinishedHurt);
    t.Op("DeathSpinCount", &B::DeathSpinCount);
    t.Op("Regrounded", &B::Regrounded);
    t.Op("NotGrounded", &B::NotGrounded);
    t.Op("PlayTalkingSound", &B::PlayTalkingSound);
    t.Op("Die", &B::Die);
    t.Op("FinishedDie", &B::FinishedDie);
    t.Op("ResetInvineble", &B::ResetInvineble);
}

// The bear can be struck in its grounded states. During Jumping, WaitingInAir, Falling and Hurt a
// strike has no effect.
bool GummyBearBoss::IsHurtable(GummyBearState s) {
    return s == State::StartJumping || s == State::Landed || s == State::DoingLanded ||
           s == State::Idle;
}

void GummyBearBoss::Start() {
    animator = GetComponent<Animator>();
    rb2d = GetComponent<Rigidbody2D>();
    spriteRenderer = GetComponent<SpriteRenderer>();
    state = State::Idle;
    // The invisible half of the flashing in DoFlash.
    alphaWhite = Color::Clear();
    // Room for the longest line, so typing allocates nothing in play.
    if (UIText) UIText->text.reserve(96);
}

// The pitch stays on the source after the sound, which is why TalkIntro, Landed and DeathSpinCount
// set it back to 1.
void GummyBearBoss::PlayOn(AudioSource* source, AudioClip* clip, float volume, float pitch) {
    source->pitch = pitch;
    source->PlayOneShot(clip, volume);
}

// Both taking and giving back control reset the hero's state and stop its body, so no movement
// from before carries over.
void GummyBearBoss::HoldHero(bool held) {
    playerController->SetEnabled(!held);
    playerInput->SetEnabled(!held);
    if (held) playerInput->ResetInputBuffer();
    playerState->ResetState();
    player->SetVelocity({});
}

// An entry outside the sprite list leaves the bar as it is, so a health value with no matching
// picture does no harm here.
void GummyBearBoss::ShowBar(int entry) {
    if (entry >= 0 && entry < static_cast<int>(healthBarSprites.size()))
        healthBar->sprite = healthBarSprites[entry];
}

// --- Waking ---

void GummyBearBoss::Activate() {
    gameInfoBars->InfoBarsShow(false);
    healthBarRect->SetActive(true);
    healthBarPadding->SetActive(true);
    StartCoroutine(FillHealthBar());
    animator->SetTrigger("Activate");
}

Routine GummyBearBoss::FillHealthBar() {
    for (int i = 0; i < static_cast<int>(healthBarSprites.size()); ++i) {
        co_await WaitSeconds{kBarStep};
        ShowBar(i);
    }
}

void GummyBearBoss::Wake() {
    PlayOn(gummyBearAudioSource, gummyBearActivate, gummyBearActivateVolume,
           gummyBearActivatePitch);
    // Without a parent the doors stay where they are, whatever their former parent does next.
    doors->transform().SetParent(nullptr);
    doors->SetActive(true);
    animator->SetTrigger("Stand");
}

void GummyBearBoss::FinishedActivate() {
    Wake();
    if (Music::MusicPlayer) Music::MusicPlayer->PlayMusic(gummyBearBossMusic, 0);
}

// Starts no music, unlike FinishedActivate; TalkIntro does that for the final boss.
void GummyBearBoss::FinalBossFinishedActivate() { Wake(); }

// The first stand hands over to TalkIntro, which opens the fight itself when the talk is done.
// Later stands open it right here.
void GummyBearBoss::FinishStand() {
    if (firstTimeStand) {
        StartCoroutine(TalkIntro());
        return;
    }
    fightOn_ = true;
    animator->SetTrigger("StandFinished");
}

// A word that would run past the speech box starts a new line there.
void GummyBearBoss::AppendLetter(std::string_view line, size_t i) {
    std::string& shown = UIText->text;
    const bool wordStart = i > 0 && line[i - 1] == ' ' && line[i] != ' ';
    if (wordStart && UIText->font) {
        const size_t lineStart = shown.rfind('\n') == std::string::npos ? 0 : shown.rfind('\n') + 1;
        // The whole word is measured before its first letter appears, so a word never starts on
        // one line and jumps to the next while being typed.
        const size_t wordEnd = std::min(line.find(' ', i), line.size());
        const int width = UIText->font->MeasureWidth(std::string_view(shown).substr(lineStart)) +
                          UIText->font->MeasureWidth(line.substr(i, wordEnd - i));
        // The last character shown is the space before this word. Turning it into the line break
        // keeps the text the same length and leaves no space at the line's end.
        if (width * UIText->scale > UIText->size.x) shown.back() = '\n';
    }
    shown.push_back(line[i]);
}

// Shows one letter every 0.1 seconds, so 30 letters take about 3 seconds. The view must stay valid
// for that whole time, which holds for kIntro and kFinalShout because they view string literals.
Routine GummyBearBoss::Type(std::string_view line) {
    for (size_t i = 0; i < line.size(); ++i) {
        // A hurt reaction that began before the talk gives the controls back as it ends: the
        // hero stays held while the bear speaks.
        if (playerController->enabled() || playerInput->enabled()) HoldHero(true);
        AppendLetter(line, i);
        PlayTalkingSound();
        co_await WaitSeconds{kLetterTime};
    }
}

Routine GummyBearBoss::TalkIntro() {
    HoldHero(true);
    UIText->text.clear();
    UI->SetActive(true);
    for (const std::string_view line : kIntro) {
        co_await Type(line);
        co_await WaitSeconds{kLinePause};
        UIText->text.clear();
    }
    UI->SetActive(false);
    // Cleared so that the next FinishStand skips the talk.
    firstTimeStand = false;
    HoldHero(false);
    // The final boss wakes in the silence the arena's fade left; its track comes with the fight.
    if (gummyBearFinalBoss && Music::MusicPlayer) Music::MusicPlayer->PlayMusic(gummyBearBossMusic, 0);
    // Until this is set HurtEnemy ignores strikes. One that counted during the talk would stop
    // this coroutine halfway and leave the hero held.
    fightOn_ = true;
    animator->SetTrigger("StandFinished");
    // The talking sound left a pitch between 0.4 and 0.5 on the source.
    gummyBearAudioSource->pitch = 1;
}

void GummyBearBoss::PlayTalkingSound() {
    // Cuts off the previous letter's sound, so that the sounds do not pile up.
    gummyBearAudioSource->Stop();
    PlayOn(gummyBearAudioSource, gummyBearBossTalkingSound, Random::Range(0.6f, 1.0f),
           Random::Range(0.4f, 0.5f));
}

// --- The fight loop ---

void GummyBearBoss::IdleCount() {
    // The fourth call starts the jump, counting 1, 2, 3, 4; when Weak() holds, the second one
    // does, counting 2, 4.
    idleCount += Weak() ? 2 : 1;
    if (idleCount > 3) {
        animator->SetTrigger("Jump");
        idleCount = 0;
    }
}

void GummyBearBoss::JumpLoopCount() {
    jumpLoopCount += Weak() ? 2 : 1;
    if (jumpLoopCount >= 4) {
        animator->SetTrigger("JumpCountComplete");
        // The leap itself is left to Update, which acts on this state in its next run.
        state = State::StartJumping;
        jumpLoopCount = 0;
    }
}

// Shared by the ordinary leap, which calls it from Update at the top, and by the big jump, which
// calls it from DropAllGumDrops after the wait.
void GummyBearBoss::BeginFall() {
    state = State::Falling;
    isFalling = true;
    // A flash may have left the sprite invisible.
    spriteRenderer->color = Color::White();
    animator->SetTrigger("Falling");
    PlayOn(gummyBearAudioSource, gummyBearFalling, gummyBearGroundFallingVolume,
           gummyBearGroundFallingPitch);
}

void GummyBearBoss::Update() {
    // Set by Die: from then on the closing coroutines move the bear.
    if (stopUpdating) return;
    // Land sets Landed at the end of an Update or in HurtEnemy, and this block picks it up once.
    // Moving on to DoingLanded keeps the next frame from starting a second rest.
    if (state == State::Landed) {
        StartCoroutine(Landed());
        state = State::DoingLanded;
        leftCollider->SetEnabled(true);
        rightCollider->SetEnabled(true);
    }
    // Still on the ground, the leap's push has not reached the body yet (a frame without a
    // physics step): the resting body's slight sag is not the top of a leap.
    if (state == State::Jumping && rb2d->velocity().y < 0 && !isGrounded) {
        // jumpUpCount is raised at take-off, so it is 3 at the top of the third leap. If Rich()
        // holds then, the bear stays up for the gumdrop sweep and the count starts again;
        // otherwise this is an ordinary fall.
        if (jumpUpCount >= 3 && Rich()) {
            state = State::WaitingInAir;
            // Without gravity the bear does not drop back while the gumdrops fall. DropAllGumDrops
            // turns gravity on again.
            rb2d->SetGravityScale(0);
            isBigJump = true;
            jumpUpCount = 0;
            StartCoroutine(DropAllGumDrops());
        } else {
            BeginFall();
        }
    }
    // Once out of sight the bear is kept above the hero, one unit over the gumdrops' spawn height.
    // This repeats each frame and follows the hero until DropAllGumDrops leaves this state.
    if (state == State::WaitingInAir && !spriteRenderer->isVisible()) {
        rb2d->SetVelocity({});
        const Vec2 above{player->position().x, gumdropSpawner->spawnPosition.y + 1};
        rb2d->SetPosition(above);
        // Body and transform are set together, so code that reads either one sees the same place.
        transform().SetPosition(Vec3(above));
    }
    // This block comes after the test for the top of the leap, so that test first sees the new
    // leap in the next frame, when the push has had a chance to act.
    if (state == State::StartJumping) {
        if (gummyBearFinalBoss) animator->ResetTrigger("StandFinished");
        // Ends the loop in DoFlash at its next turn, so it does not hide the sprite again during
        // the leap.
        doFlash = false;
        state = State::Jumping;
        spriteRenderer->color = Color::White();
        ++jumpUpCount;
        // Must match the test at the top of the leap, where the same count and Rich() choose the
        // sweep: leaps 1 and 2 get the force 1750, leap 3 gets 2500 and a higher pitch.
        const bool big = jumpUpCount >= 3 && Rich();
        gummyBearAudioSource->pitch = gummyBearGroundJumpPitch + (big ? kBigJumpPitchRise : 0);
        rb2d->AddForce(Vec2::Up() * (big ? kBigJumpForce : kJumpForce));
        gummyBearAudioSource->PlayOneShot(gummyBearJump, gummyBearGroundJumpVolume);
    }
    if (state == State::Falling && isGrounded) Land();
}

// Called from Update, or from HurtEnemy when a strike comes before the frame has noticed the
// contact. The rest on the ground begins with the Update that next sees Landed.
void GummyBearBoss::Land() {
    state = State::Landed;
    animator->SetTrigger("Landed");
    cameraShake->DoCameraShake(0.3f, 0.2f, 0.5f);
    // Cuts off the falling sound before the smash is played on the same source.
    gummyBearAudioSource->Stop();
    PlayOn(gummyBearAudioSource, gummyBearGroundSmash, gummyBearGroundSmashVolume,
           gummyBearGroundSmashPitch);
    gumdropSpawner->SpawnGumDrops(transform().position(), player->transform().position());
    isBigJump = false;
}

// The homing push goes with the physics steps, so it is the same at any frame rate.
void GummyBearBoss::FixedUpdate() {
    // The push works only on the way up; in a fall the bear no longer steers toward the hero.
    if (stopUpdating || state != State::Jumping) return;
    rb2d->AddForce({(player->position().x - rb2d->position().x) * kHoming, 0});
}

// Ends the rest after 2 seconds, or 0.2 when Rich() does not hold. A strike during the rest stops
// this coroutine, so HurtEnemy has to switch off the side colliders itself.
Routine GummyBearBoss::Landed() {
    co_await WaitSeconds{Rich() ? kLandedRest : kLandedRestWeak};
    dangerMarker0 = nullptr;
    gummyBearAudioSource->pitch = 1;
    leftCollider->SetEnabled(false);
    rightCollider->SetEnabled(false);
    animator->SetTrigger("Restart");
    state = State::Idle;
}

Routine GummyBearBoss::DropAllGumDrops() {
    gumdropSpawner->SpawnAllGumDrops();
    co_await WaitSeconds{Rich() ? kSweepWait : kSweepWaitWeak};
    // Leaving WaitingInAir stops Update from moving the bear above the hero each frame, so the
    // landing column chosen below stays fixed.
    state = State::Idle;
    // Round half to even, as the grid snap of the level editor does.
    const Vec2 above{std::nearbyint(player->position().x * kGrid) / kGrid,
                     std::nearbyint(transform().position().y * kGrid) / kGrid};
    // A hero at x = 3.3 gives 52.8 grid steps, rounded to 53, so the bear comes down at 3.3125.
    rb2d->SetPosition(above);
    transform().SetPosition(Vec3(above));
    // Lights the tiles at the landing column and one unit to each side, 0.2 seconds before the
    // fall starts. Each marker may be null where the ray finds no tile with a child.
    dangerMarker0 = LightMarkerBelow(*this, above, layer);
    dangerMarker1 = LightMarkerBelow(*this, above - Vec2{kMarkerSpread, 0}, layer);
    dangerMarker2 = LightMarkerBelow(*this, above + Vec2{kMarkerSpread, 0}, layer);
    co_await WaitSeconds{0.2f};
    // Undoes the zero gravity set at the top of the leap; without it the bear would not fall.
    rb2d->SetGravityScale(kDropGravity);
    BeginFall();
}

// --- Being hit ---

void GummyBearBoss::HurtEnemy() {
    // Feet down in this step but not yet landed by the frame: it lies on the ground, and the
    // strike that met it there counts.
    if (state == State::Falling && isGrounded && !stopUpdating) Land();
    // Strikes count only after the opening talk, outside the untouchable time and in a grounded
    // state.
    if (!fightOn_ || untouchable_ || !IsHurtable(state)) return;
    --health;
    if (health <= 0) {
        state = State::Hurt;
        Beaten();
        return;
    }
    // Has to come before the coroutines started below, or it would stop them too. It ends a
    // running Landed, which would otherwise set the state back to Idle in the middle of the hurt
    // phase.
    StopAllCoroutines();
    StartCoroutine(FlashHealth());
    PlayOn(gummyBearAudioSource, gummyBearHurt, gummyBearHurtVolume, gummyBearHurtPitch);
    Transform& burst = gumBearParticleEmitter->transform();
    burst.SetPosition(transform().position());
    gumBearParticleEmitter->Emit(kHitParticles);
    animator->SetTrigger("Hurt");
    state = State::Hurt;
    leftCollider->SetEnabled(false);
    rightCollider->SetEnabled(false);
    // DoInvinceble and DoFlash each report to ResetInvineble, and the second report ends the
    // protection, so the count has to start from zero.
    count = 0;
    untouchable_ = true;
    StartCoroutine(DoInvinceble());
    StartCoroutine(DoFlash());
}

void GummyBearBoss::FinishedHurt() {
    // At zero health the state stays Hurt, so the end of the hurt animation cannot bring a beaten
    // bear back to Idle.
    if (health > 0) state = State::Idle;
}

// Each health point has two sprites, an odd one for the flash and an even one to stay. The health
// is already lowered here: with 4 left, entry 9 shows for 0.08 seconds and then entry 8. At zero
// the bar is hidden a second later and the usual info bars return.
Routine GummyBearBoss::FlashHealth() {
    ShowBar(2 * health + 1);
    co_await WaitSeconds{kBarStep};
    ShowBar(2 * health);
    if (health > 0) co_return;
    co_await WaitSeconds{1};
    healthBarRect->SetActive(false);
    healthBarPadding->SetActive(false);
    gameInfoBars->InfoBarsShow(true);
}

Routine GummyBearBoss::DoInvinceble() {
    mainCollider->SetEnabled(false);
    co_await WaitSeconds{invincebleTime};
    ResetInvineble();
    co_await WaitFrame{};
}

Routine GummyBearBoss::DoFlash() {
    // Measured in level time, so the flashing lasts as long at any frame rate.
    const float start = Time::timeSinceLevelLoad;
    // When Weak() holds, the flashing stops after half the time, but the protection lasts until
    // DoInvinceble has finished as well: with 2 seconds set, the flash ends after about 1 and the
    // bear can be hit again after 2.
    const float limit = Weak() ? invincebleTime / 2 : invincebleTime;
    doFlash = true;
    bool visible = true;
    while (Time::timeSinceLevelLoad - start < limit && doFlash) {
        visible = !visible;
        spriteRenderer->color = visible ? Color::White() : alphaWhite;
        co_await WaitSeconds{flashTime};
    }
    ResetInvineble();
    co_await WaitFrame{};
}

void GummyBearBoss::ResetInvineble() {
    // The first of the two reports changes nothing; the second makes the bear visible and solid
    // again.
    if (++count < 2) return;
    untouchable_ = false;
    spriteRenderer->color = Color::White();
    mainCollider->SetEnabled(true);
}

// --- Defeat ---

void GummyBearBoss::Burst() {
    Transform& burst = gumBearParticleEmitter->transform();
    burst.SetPosition(transform().position());
    gumBearParticleEmitter->Emit(kBurstParticles);
    gumBearParticleLargeEmitter->transform().SetPosition(transform().position());
    gumBearParticleLargeEmitter->Emit(kLargeBurstParticles);
}

void GummyBearBoss::Beaten() {
    // Closes the fight first, so that further strikes are ignored during the ending.
    fightOn_ = false;
    if (gummyBearFinalBoss) {
        animator->SetTrigger("Die");
        // FlashHealth is started after this call, since it still has to empty the bar and hide it.
        StopAllCoroutines();
        StartCoroutine(FlashHealth());
        PlayOn(gummyBearAudioSource, gummyBearHurt, gummyBearHurtVolume, gummyBearHurtPitch);
        gumdropSpawner->ExplodeAllActive();
        Die();
        return;
    }
    StopAllCoroutines();
    StartCoroutine(FlashHealth());
    animator->SetEnabled(false);
    Burst();
    mainCollider->SetEnabled(false);
    leftCollider->SetEnabled(false);
    rightCollider->SetEnabled(false);
    doors->SetActive(false);
    congratulations->PlayCongratulationsSound();
    // Only the picture is switched off; FlashHealth and Wait still run on this component.
    spriteRenderer->SetEnabled(false);
    gumdropSpawner->ExplodeAllActive();
    if (Music::MusicPlayer) Music::MusicPlayer->PlayMusic(musicTrack, 1);
    StartCoroutine(Wait());
}

// Starts the final boss's closing scene: MoveUp carries the bear to its last place while DeathTalk
// shows the shout, and DeathSpinCount ends in the burst.
void GummyBearBoss::Die() {
    stopUpdating = true;
    state = State::Hurt;
    mainCollider->SetEnabled(false);
    leftCollider->SetEnabled(false);
    rightCollider->SetEnabled(false);
    // Triggers still pending from the fight could otherwise pull the animation away from the
    // death.
    animator->ResetTrigger("Jump");
    animator->ResetTrigger("JumpCountComplete");
    animator->ResetTrigger("Falling");
    animator->SetTrigger("Die");
    HoldHero(true);
    StartCoroutine(DeathTalk());
    StartCoroutine(MoveUp());
}

Routine GummyBearBoss::MoveUp() {
    // Takes the body out of the physics, so that nothing but this coroutine moves the bear.
    rb2d->SetSimulated(false);
    co_await WaitSeconds{0.2f};
    for (int i = 0; i < kMaxRiseFrames; ++i) {
        rb2d->SetGravityScale(0);
        const Vec3 to = kFinalPoint - transform().position();
        const float distance = std::sqrt(to.x * to.x + to.y * to.y);
        // At 10 units a second a frame of 0.02 seconds moves the bear 0.2 units. The limit keeps
        // the last step from passing the point.
        const float step = std::fmin(kRiseSpeed * Time::deltaTime, distance);
        // On arrival the distance is zero, and dividing by it must be avoided.
        if (distance > 0) transform().SetPosition(transform().position() + to * (step / distance));
        co_await WaitEndOfFrame{};
    }
}

Routine GummyBearBoss::DeathTalk() {
    co_await WaitSeconds{0.1f};
    PlayOn(extraAudioSource, gummyBearExplode, gummyBearExplodeVolume, gummyBearExplodePitch);
    co_await WaitSeconds{0.4f};
    UIText->text.clear();
    UI->SetActive(true);
    // Type also takes the controls away again if something has given them back in the meantime.
    co_await Type(kFinalShout);
    co_await WaitSeconds{2};
    FinishedDie();
}

void GummyBearBoss::DeathSpinCount() {
    ++deathSpinCount;
    PlayOn(extraAudioSource, gummyBearWirle, gummyBearWirleVolume, gummyBearWirlePitch);
    // The first four spins play only their sound; the fifth hides the bear in a burst and starts
    // Wait.
    if (deathSpinCount < kFinalSpins) return;
    congratulations->PlayCongratulationsSound();
    UI->SetActive(false);
    animator->SetEnabled(false);
    Burst();
    spriteRenderer->SetEnabled(false);
    StartCoroutine(Wait());
    extraAudioSource->pitch = 1;
}

void GummyBearBoss::FinishedDie() {
    animator->SetEnabled(false);
    // Gives back the controller alone; the input that HoldHero switched off comes back at the end
    // of Wait.
    playerController->SetEnabled(true);
    doors->SetActive(false);
    if (Music::MusicPlayer) Music::MusicPlayer->PlayMusic(musicTrack, 1);
    playerState->ResetState();
    player->SetVelocity({});
}

// Closing steps shared by both kinds of defeat. The input stays off for the whole time, so the
// hero cannot be steered while the camera is on its way back.
Routine GummyBearBoss::Wait() {
    gumdropSpawner->ExplodeAllActive();
    playerInput->SetEnabled(false);
    // Off, the input keeps its last reading: a hero running at the defeat would run on.
    playerInput->ResetInputBuffer();
    playerInput->Horizontal = 0;
    co_await WaitSeconds{3};
    // With a target given, GlideRig ignores the point and follows the hero even if it moves.
    // Gliding there before ResetParent spares the view a jump.
    co_await GlideRig(cameraMove->transform(), &player->transform(), {});
    co_await WaitSeconds{1};
    cameraMove->ResetParent();
    playerInput->SetEnabled(true);
}

// --- Ground contact ---

void GummyBearBoss::Regrounded() {
    isFalling = false;
    // Update reads this flag to turn a fall into a landing, and to tell a real leap from a body
    // still resting on the ground.
    isGrounded = true;
}

void GummyBearBoss::NotGrounded() { isGrounded = false; }

}  // namespace nb
