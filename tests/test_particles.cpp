// Particle emitters: the fixed pool, lifetimes, playing, and where particles are drawn.
#include "DrawingFixture.h"
#include "common/Random.h"
#include "platform/Particles.h"

namespace nb {
namespace {

using namespace drawing;

struct ParticlesTest : ::testing::Test, HeadlessScene {
    ParticleSystem* Emitter(Vec2 at, int max = 8) {
        GameObject* o = Object("Emitter", at);
        auto* p = o->AddComponent<ParticleSystem>();
        p->maxParticles = max;
        p->lifetimeMin = p->lifetimeMax = 0.5f;
        world.Activate({o});
        return p;
    }
    void SetUp() override { Random::Seed(7); }
    void Frames(int n, float dt = 0.0625f) {
        for (int i = 0; i < n; ++i) RunFrame(world, dt);
    }
};

TEST_F(ParticlesTest, ThePoolNeverGrowsPastMaxParticles) {
    ParticleSystem* p = Emitter({0, 0}, 5);
    p->Emit(3);
    EXPECT_EQ(p->particleCount(), 3);
    p->Emit(10);
    EXPECT_EQ(p->particleCount(), 5);
    p->Clear();
    p->lifetimeMin = p->lifetimeMax = 10;
    p->rateOverTime = 1000;
    p->looping = true;
    p->Play();
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        ASSERT_LE(p->particleCount(), 5);
    }
    EXPECT_EQ(p->particleCount(), 5);
}

TEST_F(ParticlesTest, ParticlesDieWhenTheirLifetimeIsOver) {
    ParticleSystem* p = Emitter({0, 0});
    p->lifetimeMin = 0.3f;
    p->lifetimeMax = 0.5f;
    p->Emit(6);
    Frames(4);  // 0.25 s
    EXPECT_EQ(p->particleCount(), 6);
    Frames(5);  // 0.5625 s
    EXPECT_EQ(p->particleCount(), 0);
    p->Emit(2);  // freed slots are used again
    EXPECT_EQ(p->particleCount(), 2);
}

TEST_F(ParticlesTest, PlayingEmitsTheBurstThenByRateForTheDuration) {
    ParticleSystem* p = Emitter({0, 0}, 100);
    p->lifetimeMin = p->lifetimeMax = 10;
    p->burstCount = 3;
    p->rateOverTime = 8;
    p->duration = 1;
    p->Play();
    EXPECT_TRUE(p->isPlaying());
    EXPECT_EQ(p->particleCount(), 3);
    Frames(8);  // 0.5 s
    EXPECT_EQ(p->particleCount(), 7);
    Frames(10);  // past the duration: 8 from the rate in all
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(p->particleCount(), 11);

    p->Clear();
    p->looping = true;
    p->Play();
    Frames(24);  // 1.5 s: a burst at each of two starts, 12 by rate
    EXPECT_TRUE(p->isPlaying());
    EXPECT_EQ(p->particleCount(), 3 + 3 + 12);
    p->Stop();
    Frames(10);
    EXPECT_EQ(p->particleCount(), 18);  // live particles stay, no new ones
}

TEST_F(ParticlesTest, PlayOnAwakeStartsWithTheObject) {
    GameObject* o = Object("Emitter", {0, 0});
    auto* p = o->AddComponent<ParticleSystem>();
    p->playOnAwake = true;
    p->burstCount = 4;
    world.Activate({o});
    EXPECT_TRUE(p->isPlaying());
    EXPECT_EQ(p->particleCount(), 4);
}

// One particle with no spread: its square is drawn where its path says.
TEST_F(ParticlesTest, ParticlesFlyAlongTheObjectsUpAndFallByGravity) {
    AddCamera({0, 0}, {0, 0, 0, 1});
    struct Case {
        float rotation, speed, gravityModifier;
        int viewX, viewY;  // where the particle's 2 x 2 square is after 0.5 s
    } cases[] = {
        {0, 4, 0, 160, 58},   // up 2 units: 32 px above the centre
        {90, 4, 0, 128, 90},  // turned left
        {0, 0, 1, 160, 111},  // falls 9.81 * 0.0625^2 * (1 + ... + 8) = 1.38 units
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        ParticleSystem* p = Emitter({0, 0});
        p->lifetimeMin = p->lifetimeMax = 1;
        p->coneAngle = 0;
        p->speedMin = p->speedMax = c.speed;
        p->gravityModifier = c.gravityModifier;
        p->startColor = p->endColor = {1, 0, 0, 1};
        p->transform().SetLocalEulerAngles({0, 0, c.rotation});
        p->Emit(1);
        Frames(8);
        renderer.Draw(world);
        EXPECT_EQ(ViewPixel(c.viewX, c.viewY), kRed);
        EXPECT_EQ(ViewPixel(c.viewX, c.viewY - 3), kBlack);
        EXPECT_EQ(ViewPixel(c.viewX + 3, c.viewY), kBlack);
        p->gameObject()->SetActive(false);
    }
}

TEST_F(ParticlesTest, ColourBlendsFromStartToEndOverALifetime) {
    AddCamera({0, 0}, {0, 0, 0, 1});
    ParticleSystem* p = Emitter({0, 0});
    p->speedMin = p->speedMax = 0;
    p->lifetimeMin = p->lifetimeMax = 1;
    p->sizeMin = p->sizeMax = 0.5f;  // 8 px
    p->startColor = {1, 0, 0, 1};
    p->endColor = {0, 0, 1, 1};
    p->Emit(1);
    Frames(4, 0.125f);
    renderer.Draw(world);
    EXPECT_EQ(ViewPixel(160, 90), 0xFF800080u);
}

}  // namespace
}  // namespace nb
