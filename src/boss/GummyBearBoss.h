#pragma once
// The giant gummy bear of the boss arenas. It idles, bounces, and leaps at the hero, homing in
// sideways; each landing shakes the camera and starts a wave of gum drops. While it has 5 or
// more points every third leap is a big leap: it waits above the screen while a sweep of drops
// falls, the markers under its landing spot light up, and it drops onto the hero. The hero's
// attack costs it a point while it stands, prepares a leap or lies landed; a hit makes it flash
// and turns it untouchable for a while. Most timing comes from its animation clips, whose
// events call the operations below. The final boss's variant shouts, floats up and spins
// before it bursts.
#include <string_view>
#include <vector>

#include "common/Vec.h"
#include "enemies/IHurtEnemy.h"
#include "platform/Physics.h"
#include "platform/Reflect.h"
#include "platform/Routine.h"
#include "platform/Types.h"

namespace nb {

class Animator;
class AudioClip;
class AudioSource;
class CameraMove;
class CameraShake;
class CongratulationsEnemyHit;
class GameInfo;
class GummyBearGumDropSpawner;
class Image;
class ParticleSystem;
class PlatformPlayerController;
class PlayerMobileInput;
class PlayerState;
class Sprite;
class SpriteRenderer;
class Text;

class GummyBearBoss : public Component, public IHurtEnemy {
    NB_COMPONENT(GummyBearBoss)
public:
    enum class GummyBearState {
        StartJumping = 0,
        Jumping = 1,
        Falling = 2,
        Landed = 3,
        DoingLanded = 4,
        Hurt = 5,
        WaitingInAir = 6,
        Idle = 7,
    };

    // Tuning (set in prefabs)
    /// Seconds untouchable after a hit.
    float invincebleTime = 1;
    /// Half-period of the hit flashing, seconds.
    float flashTime = 0.1f;
    /// Entry 2h shows h points, entry 2h + 1 its flash: 21 entries.
    std::vector<Sprite*> healthBarSprites;
    // Each sound with its volume (0..1) and pitch factor.
    AudioClip* gummyBearGroundSmash = nullptr;
    float gummyBearGroundSmashVolume = 1;
    float gummyBearGroundSmashPitch = 1;
    AudioClip* gummyBearFalling = nullptr;
    float gummyBearGroundFallingVolume = 1;
    float gummyBearGroundFallingPitch = 1;
    AudioClip* gummyBearJump = nullptr;
    float gummyBearGroundJumpVolume = 1;
    float gummyBearGroundJumpPitch = 1;
    AudioClip* gummyBearActivate = nullptr;
    float gummyBearActivateVolume = 1;
    float gummyBearActivatePitch = 1;
    AudioClip* gummyBearHurt = nullptr;
    float gummyBearHurtVolume = 1;
    float gummyBearHurtPitch = 1;
    AudioClip* gummyBearExplode = nullptr;
    float gummyBearExplodeVolume = 1;
    float gummyBearExplodePitch = 1;
    AudioClip* gummyBearWirle = nullptr;
    float gummyBearWirleVolume = 1;
    float gummyBearWirlePitch = 1;
    AudioClip* gummyBearBossTalkingSound = nullptr;
    /// Ground layers for the markers' rays.
    LayerMask layer;
    bool gummyBearFinalBoss = false;
    /// Music track played again after the defeat.
    int musicTrack = 1;
    /// Music track of the fight.
    int gummyBearBossMusic = 1;

    // Parts of the arena (set in prefabs)
    Ref<CameraShake> cameraShake;
    Ref<AudioSource> gummyBearAudioSource;
    /// The defeat's explosion and spins.
    Ref<AudioSource> extraAudioSource;
    /// Side areas, on from a landing until it recovers.
    Ref<Collider2D> leftCollider;
    Ref<Collider2D> rightCollider;
    /// What the hero strikes; off while untouchable.
    Ref<Collider2D> mainCollider;
    Ref<Rigidbody2D> player;
    Ref<PlayerMobileInput> playerInput;
    Ref<PlatformPlayerController> playerController;
    Ref<PlayerState> playerState;
    Ref<CameraMove> cameraMove;
    Ref<GummyBearGumDropSpawner> gumdropSpawner;
    Ref<ParticleSystem> gumBearParticleEmitter;
    Ref<ParticleSystem> gumBearParticleLargeEmitter;
    /// The arena doors, shut while the fight runs.
    Ref<GameObject> doors;
    Ref<Image> healthBar;
    Ref<GameObject> healthBarRect;
    Ref<GameObject> healthBarPadding;
    /// Its bars hide while the fight runs.
    Ref<GameInfo> gameInfoBars;
    Ref<CongratulationsEnemyHit> congratulations;
    /// The speech box and its text.
    Ref<GameObject> UI;
    Ref<Text> UIText;

    // Run time
    Ref<Animator> animator;
    Ref<Rigidbody2D> rb2d;
    Ref<SpriteRenderer> spriteRenderer;
    /// Bounce loops counted toward the next jump.
    int jumpLoopCount = 0;
    /// Idle loops counted toward the next bounce.
    int idleCount = 0;
    /// Jumps since the last big leap.
    int jumpUpCount = 0;
    bool isFalling = true;
    /// Its feet touch the ground (its ground sensor says so).
    bool isGrounded = false;
    GummyBearState state = GummyBearState::Idle;
    /// Invincibility sequences ended since the last hit (of two).
    int count = 0;
    int health = 10;
    bool isBigJump = false;
    /// The flashing's invisible phase.
    Color alphaWhite = Color::Clear();
    /// The flashing may go on; a new jump clears it.
    bool doFlash = false;
    /// The markers lit for the last big leap.
    Ref<GameObject> dangerMarker0;
    Ref<GameObject> dangerMarker1;
    Ref<GameObject> dangerMarker2;
    /// The intro talk is still to come.
    bool firstTimeStand = true;
    int deathSpinCount = 0;
    /// Set by the final boss's defeat: the per-frame logic stops.
    bool stopUpdating = false;

    /// The hero's attack: one point, only while it stands, prepares a leap or lies landed,
    /// and only once the fight is on (never during its talk).
    void HurtEnemy() override;
    /// The arena's entry wakes it.
    void Activate();
    static bool IsHurtable(GummyBearState s);

    // Animation events.
    void FinishedActivate();
    void FinalBossFinishedActivate();
    void FinishStand();
    void IdleCount();
    void JumpLoopCount();
    void FinishedHurt();
    void DeathSpinCount();
    void Regrounded();
    void NotGrounded();
    void PlayTalkingSound();
    void Die();
    void FinishedDie();
    void ResetInvineble();

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    bool Rich() const { return health >= 5; }
    bool Weak() const { return health < 4; }
    void PlayOn(AudioSource* source, AudioClip* clip, float volume, float pitch);
    void Wake();
    void BeginFall();
    void Land();
    void HoldHero(bool held);
    void ShowBar(int entry);
    void Burst();
    void Beaten();
    Routine Landed();
    Routine DropAllGumDrops();
    Routine FillHealthBar();
    Routine FlashHealth();
    Routine DoInvinceble();
    Routine DoFlash();
    Routine TalkIntro();
    void AppendLetter(std::string_view line, size_t i);
    Routine Type(std::string_view line);
    Routine DeathTalk();
    Routine MoveUp();
    Routine Wait();
    Routine GlideCamera(Vec3 (*target)(const GummyBearBoss&));

    /// From the end of its first stand's talk until its defeat: a hit during the talk would
    /// end the talk and leave the hero held for good.
    bool fightOn_ = false;
    /// From a hit until both invincibility sequences end; its side areas may be on again by
    /// then (a quick landing), and they must not give a second hit.
    bool untouchable_ = false;
};

}  // namespace nb
