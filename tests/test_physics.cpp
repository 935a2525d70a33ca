// The physics service: bodies, colliders, contact and trigger events, one-way platforms,
// layers and queries, in small worlds built here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Physics.h"
#include "platform/Reflect.h"
#include "platform/Register.h"
#include "platform/World.h"

namespace nb {

/// Records the contact and trigger events its object receives.
class PhysicsProbe : public Component {
    NB_COMPONENT(PhysicsProbe)
public:
    // Entries are an event word, a space and the other object's name, in the order the events
    // arrived. Names stand for identity here, so two objects with the same name in one test would
    // be counted together.
    std::vector<std::string> log;
    std::vector<int> enterPoints;  // contact count of each collision enter
    // Copies of the latest collision on each side, kept so a test can look at points, normals and
    // velocity after the step has ended. A later enter overwrites an earlier one.
    Collision2D lastEnter, lastExit;
    // Both hooks run in the middle of event delivery, which lets a test switch off, destroy or
    // reparent objects at that moment. Left empty, they are skipped.
    std::function<void(Collider2D*)> onTriggerEnter;
    std::function<void(const Collision2D&)> onCollisionEnter;

    // The entry is logged before the hook runs, so it is there even when the hook switches this
    // very object off.
    void OnCollisionEnter2D(const Collision2D& c) override {
        lastEnter = c;
        enterPoints.push_back(c.contactCount);
        log.push_back("enter " + c.gameObject->name);
        if (onCollisionEnter) onCollisionEnter(c);
    }
    void OnCollisionExit2D(const Collision2D& c) override {
        lastExit = c;
        log.push_back("exit " + c.gameObject->name);
    }
    void OnTriggerEnter2D(Collider2D* other) override {
        log.push_back("tenter " + other->gameObject()->name);
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerStay2D(Collider2D* other) override {
        log.push_back("tstay " + other->gameObject()->name);
    }
    void OnTriggerExit2D(Collider2D* other) override {
        log.push_back("texit " + other->gameObject()->name);
    }
    // Compares whole entries, so counting "enter Floor" does not pick up "tenter Floor". The cast
    // gives an int that compares directly with the plain numbers in the tests.
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }
};

NB_REGISTER(PhysicsProbe, Component) {}

namespace {

class PhysicsTest : public ::testing::Test {
protected:
    // The world gets the physics service and null for the other three, so tests on this fixture
    // must stay with components that can live without those.
    PhysicsTest() { world.SetServices(&physics, nullptr, nullptr, nullptr); }
    // Clears the world in the destructor's body, while both members still exist, so the components
    // go before the service they were registered with.
    ~PhysicsTest() override { world.Clear(); }

    // The object is placed but not yet activated: the caller adds and sets up components first and
    // then calls Activate. With a parent, the position is local to that parent.
    GameObject* Object(std::string name, Vec2 at, Transform* parent = nullptr) {
        GameObject* o = world.CreateObject(std::move(name), parent);
        o->transform().SetLocalPosition(Vec3(at));
        return o;
    }
    /// A box without a body (static), brought into the world.
    GameObject* Block(std::string name, Vec2 center, Vec2 size, bool trigger = false) {
        // The size is the full width and height around the centre: a block at y 0 with height 1
        // has its top at 0.5. Many expected heights below come from this.
        GameObject* o = Object(std::move(name), center);
        auto* box = o->AddComponent<BoxCollider2D>();
        box->size = size;
        box->isTrigger = trigger;
        world.Activate({o});
        return o;
    }
    /// A 1 x 1 box with a body, brought into the world.
    Rigidbody2D* Body(std::string name, Vec2 at, BodyType type = BodyType::Dynamic,
                      float gravityScale = 1) {
        GameObject* o = Object(std::move(name), at);
        auto* rb = o->AddComponent<Rigidbody2D>();
        // Type and gravity scale are plain fields filled in before Activate. Once the body is
        // live, the tests change the gravity scale through its setter instead.
        rb->bodyType = type;
        rb->gravityScale = gravityScale;
        o->AddComponent<BoxCollider2D>();
        world.Activate({o});
        return rb;
    }
    PhysicsProbe* Probe(GameObject* o) { return o->AddComponent<PhysicsProbe>(); }
    // Runs the components' fixed update first and the simulation second, so what code does in a
    // fixed update counts in the same step. One step is 0.02 s, so 50 steps make a second.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            world.RunFixedUpdate();
            physics.Step(world, 0.02f);
        }
    }
    // Looks through every layer. The default length of 10 matters to the tests that check a hit's
    // fraction, which is the distance divided by this length.
    RaycastHit2D Ray(Vec2 from, Vec2 dir, float distance = 10) {
        return physics.Raycast(from, dir, distance, LayerMask::All());
    }

    // Declared before the world, so it is destroyed after it: members go in reverse order.
    Physics physics;  // outlives the world's components
    World world;
};

// --- Bodies -------------------------------------------------------------------------

TEST_F(PhysicsTest, BodyFallsAndRestsOnABoxKeepingItsDepth) {
    Block("Floor", {0, 0}, {10, 1});
    GameObject* o = Object("Crate", {0, 3});
    // Replaces the position given above to add a depth of 5. The simulation is flat and knows no
    // z, so writing the body's place back to the object must leave that value alone.
    o->transform().SetLocalPosition({0, 3, 5});
    auto* rb = o->AddComponent<Rigidbody2D>();
    o->AddComponent<BoxCollider2D>();
    world.Activate({o});
    // Three seconds. The fall of 2 units takes about 0.64 s, and the rest lets the crate settle.
    // It comes to rest at 1.0: floor top 0.5 plus half the crate's height.
    Step(150);
    EXPECT_NEAR(rb->position().y, 1.0f, 0.03f);  // resting skin to skin
    EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-3f);
    EXPECT_EQ(o->transform().position().xy(), rb->position());
    EXPECT_EQ(o->transform().position().z, 5);
}

TEST_F(PhysicsTest, GravityScaleZeroFloatsUntilGravityReturns) {
    Rigidbody2D* rb = Body("Float", {0, 5}, BodyType::Dynamic, 0);
    Step(20);
    EXPECT_EQ(rb->position(), Vec2(0, 5));
    rb->SetGravityScale(1);
    Step(20);
    // 20 steps are 0.4 s, so the formula gives a drop of 0.785. Box2D adds the velocity step by
    // step, which gives 9.81 * 0.0004 * 210 = 0.824; the tolerance of 0.05 covers the difference.
    EXPECT_NEAR(rb->position().y, 5 - 0.5f * 9.81f * 0.4f * 0.4f, 0.05f);
}

TEST_F(PhysicsTest, VelocityForceAndImpulseActWhenTheRulesSay) {
    physics.SetGravity({0, 0});
    Rigidbody2D* rb = Body("Puck", {0, 0});
    // A mass other than 1 makes a missing division by the mass show up in both the force and the
    // impulse checks.
    rb->mass = 2;
    rb->SetVelocity({1, 0});
    EXPECT_EQ(rb->position(), Vec2(0, 0));  // a velocity acts in the next step
    Step();
    EXPECT_NEAR(rb->position().x, 0.02f, 1e-6f);

    rb->SetVelocity({0, 0});
    rb->AddForce({100, 0});  // dv = F dt / m = 1, in the next step only
    EXPECT_EQ(rb->velocity(), Vec2(0, 0));
    Step();
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);
    // A second step without a new force: the velocity stays at 1, which shows that the force was
    // used up. A force that lasted would bring it to 2.
    Step();
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);

    rb->AddForce({0, 4}, ForceMode::Impulse);  // dv = I / m at once
    EXPECT_NEAR(rb->velocity().y, 2.0f, 1e-5f);
}

TEST_F(PhysicsTest, KinematicMoveReachesItsTargetInOneStepAndStops) {
    Rigidbody2D* rb = Body("Avatar", {0, 0}, BodyType::Kinematic);
    rb->MovePosition({0.1f, -0.05f});
    Step();
    EXPECT_EQ(rb->position(), Vec2(0.1f, -0.05f));
    EXPECT_EQ(rb->gameObject()->transform().position().xy(), Vec2(0.1f, -0.05f));
    // The move is carried out within one step and must leave no speed behind. If it did, this step
    // would carry the body on to (0.2, -0.1).
    Step();
    EXPECT_EQ(rb->position(), Vec2(0.1f, -0.05f));
}

TEST_F(PhysicsTest, SetPositionTeleportsBodyAndObject) {
    Rigidbody2D* rb = Body("Hero", {0, 0}, BodyType::Dynamic, 0);
    rb->SetPosition({4, 2});
    // Read before any step, so the teleport has to reach the body and the transform at once, not
    // at the next simulation step.
    EXPECT_EQ(rb->position(), Vec2(4, 2));
    EXPECT_EQ(rb->gameObject()->transform().position().xy(), Vec2(4, 2));
    Step();
    EXPECT_EQ(rb->position(), Vec2(4, 2));
}

TEST_F(PhysicsTest, ObjectMovedByCodeTakesItsBodyAlong) {
    Rigidbody2D* rb = Body("Hero", {0, 0}, BodyType::Dynamic, 0);
    // Here the transform is written directly instead of going through the body. The body takes
    // over the new place during the next step, so its position is read only after Step.
    rb->gameObject()->transform().SetPosition({3, 1, 0});
    Step();
    EXPECT_EQ(rb->position(), Vec2(3, 1));
}

TEST_F(PhysicsTest, BodyRidesAlongWithAMovingParent) {
    GameObject* platform = Object("Platform", {0, 0});
    platform->AddComponent<Rigidbody2D>()->bodyType = BodyType::Kinematic;
    platform->AddComponent<BoxCollider2D>()->size = {4, 0.5f};
    world.Activate({platform});
    Rigidbody2D* hero = Body("Hero", {0, 3});
    Step(60);  // lands
    // The height actually reached is kept as the reference, so the ride is judged against it and
    // not against the ideal 0.75 (platform top 0.25 plus half the hero).
    float restY = hero->position().y;
    hero->gameObject()->transform().SetParent(&platform->transform());
    for (int i = 0; i < 10; ++i) {
        // Ten moves of 0.05 add up to 0.5, which is where the hero, starting at x 0, must end
        // although nothing moves it directly.
        platform->transform().Translate({0.05f, 0, 0});
        Step();
    }
    EXPECT_NEAR(hero->position().x, 0.5f, 1e-3f);
    EXPECT_NEAR(hero->position().y, restY, 0.01f);
}

TEST_F(PhysicsTest, BodyOutOfTheSimulationFreezesAndIsNotQueried) {
    Rigidbody2D* rb = Body("Bear", {0, 5});
    rb->SetSimulated(false);
    Step(10);
    EXPECT_EQ(rb->position(), Vec2(0, 5));
    // With the body simulated, this ray would meet the box's left side at x -0.5.
    EXPECT_FALSE(Ray({-3, 5}, {1, 0}));
    rb->gameObject()->transform().SetPosition({2, 8, 0});  // moved by code meanwhile
    rb->SetSimulated(true);
    // No step lies between switching back on and this read: the body takes the object's present
    // place straight away, and the fall starts from there, not from the old (0, 5).
    EXPECT_EQ(rb->position(), Vec2(2, 8));
    Step();
    EXPECT_LT(rb->position().y, 8.0f);
}

// --- Contacts -------------------------------------------------------------------------

TEST_F(PhysicsTest, CollisionEventsCarryPointsAndNormalsForBothSides) {
    GameObject* floor = Block("Floor", {0, 0}, {10, 1});
    Rigidbody2D* crate = Body("Crate", {1, 2});
    PhysicsProbe* floorLog = Probe(floor);
    PhysicsProbe* crateLog = Probe(crate->gameObject());
    // The crate's lower side starts at 1.5 and the floor's top is at 0.5, so it lands after about
    // 0.45 s of these 1.2 s. The remaining steps show that a lasting contact does not enter again.
    Step(60);
    ASSERT_EQ(crateLog->log, std::vector<std::string>{"enter Floor"});
    ASSERT_EQ(floorLog->log, std::vector<std::string>{"enter Crate"});
    const Collision2D& c = crateLog->lastEnter;
    // From the receiver's side, gameObject is the other party, while otherCollider is the
    // receiver's own collider. The two are easy to mix up.
    EXPECT_EQ(c.gameObject, floor);
    EXPECT_EQ(c.otherCollider, crate->gameObject()->GetComponent<Collider2D>());
    // A box lying flat touches at its two lower corners, here x 0.5 and 1.5. The loop accepts them
    // in either order by checking that each is 0.5 away from the crate's centre.
    ASSERT_EQ(c.contactCount, 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(c.contacts[i].normal, Vec2(0, 1));  // from the floor towards the crate
        EXPECT_NEAR(c.contacts[i].point.y, 0.5f, 0.02f);
        EXPECT_NEAR(std::abs(c.contacts[i].point.x - 1), 0.5f, 0.02f);
    }
    EXPECT_GT(c.relativeVelocity.y, 0);  // seen from the falling crate the floor rises
    // The same contact seen from the floor: the normal is turned round and points from the crate
    // towards the floor.
    EXPECT_EQ(floorLog->lastEnter.contacts[0].normal, Vec2(0, -1));

    // At 20 units per second, five steps lift the crate by nearly 2 units, well clear of the
    // floor, so the pair ends on both sides.
    crate->SetVelocity({0, 20});
    Step(5);
    EXPECT_EQ(crateLog->Count("exit Floor"), 1);
    EXPECT_EQ(floorLog->Count("exit Crate"), 1);
}

TEST_F(PhysicsTest, ContactsAreCountedPerColliderPair) {
    // Two edges of one collider under the crate: one contact begins, and it lasts while
    // either edge is touched.
    GameObject* rail = Object("Rail", {0, 0});
    // Three corners give two edges that meet at x 0, right under the crate's centre, so the crate
    // starts out on both.
    rail->AddComponent<EdgeCollider2D>()->loops = {{{-5, 0}, {0, 0}, {5, 0}}};
    world.Activate({rail});
    Rigidbody2D* crate = Body("Crate", {0, 1});
    PhysicsProbe* log = Probe(crate->gameObject());
    Step(30);
    EXPECT_EQ(log->log, std::vector<std::string>{"enter Rail"});
    crate->SetVelocity({3, 0});  // slides off the left edge onto the right one
    Step(30);
    // Past x 0.5 the crate's left side has left the first edge. Being beyond 1.0 proves that one
    // of the two edge contacts really ended while the log stayed as it was.
    EXPECT_GT(crate->position().x, 1.0f);
    EXPECT_EQ(log->log, std::vector<std::string>{"enter Rail"});
    crate->SetVelocity({0, 10});
    Step(10);
    EXPECT_EQ(log->log, (std::vector<std::string>{"enter Rail", "exit Rail"}));
}

TEST_F(PhysicsTest, ChildColliderEventsReachItsObjectAndItsBodysObject) {
    Rigidbody2D* hero = Body("Hero", {0, 0}, BodyType::Dynamic, 0);
    GameObject* hitBox = Object("HitBox", {0, 0}, &hero->transform());
    auto* box = hitBox->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    box->size = {2, 2};
    world.Activate({hitBox});
    PhysicsProbe* heroLog = Probe(hero->gameObject());
    PhysicsProbe* boxLog = Probe(hitBox);
    Block("Coin", {3, 0}, {0.5f, 0.5f}, true);
    EXPECT_EQ(box->attachedRigidbody(), hero);
    // One unit per step. The hit box, reaching 1 ahead, meets the coin's edge at 2.75 after the
    // second step, and the hero's own box, reaching 0.5, after the third. Four steps therefore
    // suffice for both reports.
    hero->SetVelocity({50, 0});
    Step(4);  // contacts are found in the step after the shapes meet
    // The child's object hears of its own collider alone, while the body's object hears of both.
    EXPECT_EQ(boxLog->Count("tenter Coin"), 1);
    EXPECT_EQ(heroLog->Count("tenter Coin"), 2);  // once for its own box, once for the hit box
}

TEST_F(PhysicsTest, TriggerEntersOnceStaysEachStepAndExitsOnce) {
    GameObject* area = Block("Area", {0, 0}, {1, 1}, true);
    PhysicsProbe* areaLog = Probe(area);
    Rigidbody2D* ball = Body("Ball", {-2, 0}, BodyType::Dynamic, 0);
    PhysicsProbe* ballLog = Probe(ball->gameObject());
    ball->SetVelocity({10, 0});  // 0.2 per step: overlaps for about 10 steps
    // What each side heard in each step.
    std::vector<std::vector<std::string>> areaSteps, ballSteps;
    for (int i = 0; i < 30; ++i) {
        // Emptying both logs before the step leaves just that step's events in them, so the order
        // can be checked step by step and not merely as totals.
        areaLog->log.clear();
        ballLog->log.clear();
        Step();
        areaSteps.push_back(areaLog->log);
        ballSteps.push_back(ballLog->log);
    }
    for (auto* steps : {&areaSteps, &ballSteps}) {
        const std::string other = steps == &areaSteps ? "Ball" : "Area";
        auto first =
            std::find_if(steps->begin(), steps->end(), [](const auto& s) { return !s.empty(); });
        ASSERT_NE(first, steps->end());
        EXPECT_EQ(*first, std::vector<std::string>{"tenter " + other});
        auto it = first + 1;
        // The loop has no body: it walks over the steps that hold exactly one stay and stops at
        // the first that differs, which must be the exit.
        for (; it != steps->end() && *it == std::vector<std::string>{"tstay " + other}; ++it) {
        }
        ASSERT_NE(it, steps->end());
        EXPECT_EQ(*it, std::vector<std::string>{"texit " + other});
        // Counts the steps strictly between enter and exit. The way is 2 units at 0.2 per step,
        // about 10 steps, and asking for 8 leaves room at both ends.
        EXPECT_GE(it - first - 1, 8);  // stays
        // After the exit the log must stay empty, which rules out a late stay or a second enter.
        for (++it; it != steps->end(); ++it) EXPECT_TRUE(it->empty());
    }
    EXPECT_EQ(ball->velocity(), Vec2(10, 0));  // a trigger does not push
}

TEST_F(PhysicsTest, KinematicBodyMovedByCodeMeetsStaticTriggers) {
    GameObject* waypoint = Block("WayPoint", {2, 0}, {0.5f, 0.5f}, true);
    PhysicsProbe* waypointLog = Probe(waypoint);
    // Box2D makes contacts only where at least one of the two bodies is dynamic, so a kinematic
    // body meeting a static trigger cannot rely on those.
    Rigidbody2D* platform = Body("Platform", {0, 0}, BodyType::Kinematic);
    PhysicsProbe* platformLog = Probe(platform->gameObject());
    // Takes the platform from x 0 to 4. It overlaps the waypoint while its centre is between 1.25
    // and 2.75, so it both enters and leaves within the loop.
    for (int i = 0; i < 40; ++i) {
        platform->transform().Translate({0.1f, 0, 0});
        Step();
    }
    EXPECT_EQ(platformLog->Count("tenter WayPoint"), 1);
    EXPECT_EQ(platformLog->Count("texit WayPoint"), 1);
    EXPECT_EQ(waypointLog->Count("tenter Platform"), 1);
    EXPECT_GE(waypointLog->Count("tstay Platform"), 3);
    // Two colliders without bodies never meet: neither does a kinematic body with solids.
    Block("Wall", {6, 0}, {0.5f, 0.5f});
    // Goes on from x 4 to 6, where the platform's right side at 6.5 lies beyond the whole wall
    // (5.75 to 6.25). They do overlap, and still no collision is reported.
    for (int i = 0; i < 20; ++i) {
        platform->transform().Translate({0.1f, 0, 0});
        Step();
    }
    EXPECT_EQ(platformLog->Count("enter Wall"), 0);
}

TEST_F(PhysicsTest, SwitchingAnObjectOffTakesItsCollidersOutAndEndsItsPairs) {
    GameObject* floor = Block("Floor", {0, 0}, {10, 1});
    GameObject* area = Block("Area", {0, 1}, {2, 2}, true);
    PhysicsProbe* areaLog = Probe(area);
    Rigidbody2D* crate = Body("Crate", {0, 1.5f});
    PhysicsProbe* crateLog = Probe(crate->gameObject());
    Step(30);
    ASSERT_EQ(crateLog->Count("enter Floor"), 1);
    ASSERT_EQ(crateLog->Count("tenter Area"), 1);

    floor->SetActive(false);
    area->SetActive(false);
    // No step has run since the floor was switched off, so queries must lose it at once. At x 4
    // the ray passes beside both the area and the crate, leaving the floor as the one thing it
    // could hit.
    EXPECT_FALSE(Ray({4, 3}, {0, -1}));
    // The ends of the pairs are delivered by the next step, not inside SetActive.
    Step();
    EXPECT_EQ(crateLog->Count("exit Floor"), 1);
    EXPECT_EQ(crateLog->Count("texit Area"), 1);
    EXPECT_EQ(areaLog->Count("texit Crate"), 0);  // its own components are off
    Step(30);
    EXPECT_LT(crate->position().y, 0.0f);  // nothing holds it any more

    floor->SetActive(true);
    // Switching back on also reaches queries without a step.
    EXPECT_EQ(Ray({4, 3}, {0, -1}).collider, floor->GetComponent<Collider2D>());
}

// Switched off, a collider is nowhere; switched on again it stands where its object is now,
// in the shape it has now, and what lands on it meets it afresh.
TEST_F(PhysicsTest, AColliderSwitchedBackOnTakesItsObjectsPlaceAndShape) {
    GameObject* floor = Block("Floor", {0, 0}, {10, 1});
    auto* box = floor->GetComponent<BoxCollider2D>();
    Rigidbody2D* crate = Body("Crate", {0, 1.5f});
    PhysicsProbe* crateLog = Probe(crate->gameObject());
    Step(30);
    floor->SetActive(false);
    EXPECT_EQ(box->bounds().size(), Vec2{}) << "no shape while off";
    EXPECT_FALSE(box->OverlapPoint({0, 0}));
    floor->transform().SetLocalPosition({0, -5, 0});
    // Place and size are changed while the collider is off. The new top is at -5 + 1 = -4, so the
    // crate should come to rest at -3.5.
    box->size = {10, 2};
    floor->SetActive(true);
    Step();
    RaycastHit2D hit = Ray({4, 3}, {0, -1});
    EXPECT_EQ(hit.collider, box);
    EXPECT_NEAR(hit.point.y, -4, 1e-4f) << "the new place and size";
    Step(90);
    EXPECT_NEAR(crate->position().y, -3.5f, 0.05f) << "landed on it there";
    // One enter for the first landing and one for the second. The single exit belongs to the
    // switching off.
    EXPECT_EQ(crateLog->Count("enter Floor"), 2);
    EXPECT_EQ(crateLog->Count("exit Floor"), 1);
}

TEST_F(PhysicsTest, CallbacksMaySwitchOffOrDestroyWhatTheyTouch) {
    Block("Area", {0, 0}, {1, 1}, true);
    Rigidbody2D* a = Body("A", {-1.5f, 0}, BodyType::Dynamic, 0);
    Rigidbody2D* b = Body("B", {1.5f, 0}, BodyType::Dynamic, 0);
    PhysicsProbe* aLog = Probe(a->gameObject());
    PhysicsProbe* bLog = Probe(b->gameObject());
    // A switches itself off and B off too on entering; the rest of the delivery goes on.
    aLog->onTriggerEnter = [&](Collider2D*) {
        // Both bodies reach the area in the same step because they start and move as mirror
        // images. B may thus be switched off while its own enter is still waiting to be delivered.
        a->gameObject()->SetActive(false);
        b->gameObject()->SetActive(false);
    };
    a->SetVelocity({10, 0});
    b->SetVelocity({-10, 0});
    Step(10);
    EXPECT_EQ(aLog->Count("tenter Area"), 1);
    // Nothing here fixes which of the two pairs is delivered first, so B may or may not have heard
    // its enter.
    EXPECT_LE(bLog->Count("tenter Area"), 1);
    EXPECT_EQ(aLog->Count("texit Area"), 0);

    // An object switched off and freed before the next step leaves no event behind.
    Rigidbody2D* c = Body("C", {0, 0}, BodyType::Dynamic, 0);
    // C starts inside the area, so this step gives it a live pair. Destroying C then has to drop
    // that pair, and the two steps below must run without touching the freed object.
    Step();
    c->gameObject()->SetActive(false);
    world.Destroy(c->gameObject());
    world.FlushDestroyed();
    Step(2);
}

// Stands outside the fixture because it needs the opposite order: the service goes while bodies
// and colliders are still alive. There are no expectations; the test passes by running to its end.
TEST(PhysicsLifetime, ServiceMayGoBeforeTheObjects) {
    auto physics = std::make_unique<Physics>();
    World world;
    world.SetServices(physics.get(), nullptr, nullptr, nullptr);
    GameObject* o = world.CreateObject("Crate");
    o->AddComponent<Rigidbody2D>();
    o->AddComponent<BoxCollider2D>();
    GameObject* wall = world.CreateObject("Wall");
    wall->AddComponent<BoxCollider2D>();
    world.Activate({o, wall});
    physics->Step(world, 0.02f);
    physics.reset();
    // Switching off and clearing would normally take the bodies out of the service. With that
    // gone, the components must do so without reaching for it.
    o->SetActive(false);
    world.Clear();
}

TEST_F(PhysicsTest, ReparentingInsideACallbackIsSafe) {
    GameObject* platform = Block("Platform", {0, 0}, {4, 0.5f});
    PhysicsProbe* log = Probe(platform);
    Rigidbody2D* hero = Body("Hero", {0, 2});
    log->onCollisionEnter = [&](const Collision2D& c) {
        // The probe sits on the platform, so the collision's object is the hero. Its place in the
        // tree changes while the step's events are still being handed out.
        c.gameObject->transform().SetParent(&platform->transform());
    };
    Step(60);
    EXPECT_EQ(hero->transform().parent(), &platform->transform());
    EXPECT_NEAR(hero->position().y, 0.75f, 0.03f);
}

// --- One-way platforms -------------------------------------------------------------------

class OneWayTest : public PhysicsTest {
protected:
    OneWayTest() {
        platform = Object("Platform", {0, 2});
        auto* box = platform->AddComponent<BoxCollider2D>();
        box->size = {4, 0.2f};
        // The collider has to opt in to the effector on the same object. Both are set up before
        // Activate. The platform's top is at 2.1, so a 1 x 1 body rests on it at 2.6.
        box->usedByEffector = true;
        platform->AddComponent<PlatformEffector2D>();
        platformLog = Probe(platform);
        world.Activate({platform});
    }
    GameObject* platform;
    PhysicsProbe* platformLog;
};

TEST_F(OneWayTest, HoldsABodyFallingOntoIt) {
    Rigidbody2D* hero = Body("Hero", {0, 5});
    Step(100);
    EXPECT_NEAR(hero->position().y, 2.6f, 0.03f);
    ASSERT_EQ(platformLog->Count("enter Hero"), 1);
    EXPECT_EQ(platformLog->lastEnter.contactCount, 2);
}

TEST_F(OneWayTest, LetsABodyThroughFromBelowThenCarriesIt) {
    Rigidbody2D* hero = Body("Hero", {0, 0});
    hero->SetVelocity({0, 8});  // peaks near y = 3.3, clear of the top at 2.1
    float highest = 0;
    for (int i = 0; i < 150; ++i) {
        Step();
        // The peak is kept during the run, since the end position alone could not show that the
        // body had gone through and above the platform.
        highest = std::max(highest, hero->position().y);
    }
    EXPECT_GT(highest, 3.0f);
    EXPECT_NEAR(hero->position().y, 2.6f, 0.03f);  // came down onto the top
    // Passing through reports a contact without points; the landing one with points.
    EXPECT_EQ(platformLog->Count("enter Hero"), 2);
    // The order matters: the first enter, from below, has no points, and the second, the landing,
    // has two.
    EXPECT_EQ(platformLog->enterPoints, (std::vector<int>{0, 2}));
}

TEST_F(OneWayTest, LetsABodyThroughFromTheSide) {
    Rigidbody2D* hero = Body("Hero", {-4, 2}, BodyType::Dynamic, 0);
    hero->SetVelocity({5, 0});
    // 80 steps at 5 units per second carry the hero 8 units, from -4 to about 4, right through the
    // platform, which spans -2 to 2. An unchanged height shows that it was not pushed aside.
    Step(80);
    EXPECT_GT(hero->position().x, 3.0f);
    EXPECT_NEAR(hero->position().y, 2.0f, 1e-4f);
}

TEST_F(OneWayTest, DisabledEffectorMakesItSolidEverywhere) {
    platform->GetComponent<PlatformEffector2D>()->SetEnabled(false);
    Rigidbody2D* hero = Body("Hero", {0, 0});
    // Unhindered, a start at 12 would leave the hero near y 4.4 after these 2 s. Stopped at the
    // underside, at 1.9, its centre gets no higher than about 1.4 and it falls away.
    hero->SetVelocity({0, 12});
    Step(100);
    EXPECT_LT(hero->position().y, 2.0f);
}

// --- Layers -------------------------------------------------------------------------------

TEST_F(PhysicsTest, LayerTableNamesLayers) {
    physics.SetLayerName(8, "Ground");
    EXPECT_EQ(physics.LayerFromName("Ground"), 8);
    EXPECT_EQ(physics.LayerName(8), "Ground");
    EXPECT_EQ(physics.LayerFromName("Default"), 0);
    // An unknown name gives -1, because 0 is a real layer, "Default".
    EXPECT_EQ(physics.LayerFromName("Nope"), -1);
    EXPECT_EQ(physics.LayerName(40), "");
}

TEST_F(PhysicsTest, LayerMatrixFiltersContactsAndQueries) {
    const int ghost = 3, ground = 8;
    physics.SetLayersCollide(ghost, ground, false);
    // Set as ghost and ground, asked as ground and ghost: one call covers both orders.
    EXPECT_FALSE(physics.LayersCollide(ground, ghost));
    EXPECT_FALSE(physics.CollisionMask(ghost).Contains(ground));
    EXPECT_TRUE(physics.CollisionMask(ghost).Contains(ghost));

    GameObject* floor = Object("Floor", {0, 0});
    floor->layer = ground;
    floor->AddComponent<BoxCollider2D>()->size = {10, 1};
    world.Activate({floor});
    GameObject* o = Object("Ghost", {0, 2});
    o->layer = ghost;
    auto* rb = o->AddComponent<Rigidbody2D>();
    o->AddComponent<BoxCollider2D>();
    world.Activate({o});

    // The same ray, first with the ghost's mask and then with the ground's. It runs at x 3, beside
    // the ghost's own box, so the floor is all it can meet.
    EXPECT_FALSE(physics.Raycast({3, 3}, {0, -1}, 5, physics.CollisionMask(ghost)));
    EXPECT_TRUE(physics.Raycast({3, 3}, {0, -1}, 5, physics.CollisionMask(ground)));
    Step(30);
    // Held up, the crate would rest at 1.0. Anything below 0.9 means the floor does not carry it.
    EXPECT_LT(rb->position().y, 0.9f);  // sinking through the floor

    // Changing the matrix reaches fixtures that already exist.
    rb->SetPosition({0, 2});
    // Stops the earlier fall, so the crate starts its next drop from rest.
    rb->SetVelocity({0, 0});
    physics.SetLayersCollide(ghost, ground, true);
    Step(60);
    EXPECT_NEAR(rb->position().y, 1.0f, 0.03f);
    physics.SetLayersCollide(ghost, ground, false);
    Step(30);
    EXPECT_LT(rb->position().y, 0.9f);

    // So does a change of the object's layer.
    rb->SetPosition({0, 2});
    rb->SetVelocity({0, 0});
    physics.SetLayersCollide(ghost, ground, true);
    // Prepares layer 5 as one that passes through the ground. The crate is still on the ghost
    // layer and first comes to rest normally.
    physics.SetLayersCollide(5, ground, false);
    Step(60);
    ASSERT_NEAR(rb->position().y, 1.0f, 0.03f);
    // A plain field write with no call to the service. The steps that follow have to notice it,
    // even for a crate already lying on the floor.
    o->layer = 5;
    Step(30);
    EXPECT_LT(rb->position().y, 0.9f);
}

// --- Queries ------------------------------------------------------------------------------

TEST_F(PhysicsTest, RayNormalsAreExactOnAxisAlignedSurfaces) {
    // A room of boxes, a turned box, a polygon and an edge loop; every face axis-aligned.
    Block("Floor", {0, -1}, {10, 1});
    Block("Ceiling", {0, 6}, {10, 1});
    Block("LeftWall", {-5, 2}, {1, 10});
    GameObject* turned = Object("RightWall", {5, 2});
    // A quarter turn goes through sine and cosine, which are not exact in floating point, so this
    // wall could easily give a normal slightly off its axis.
    turned->transform().SetLocalEulerAngles({0, 0, 90});
    turned->AddComponent<BoxCollider2D>()->size = {10, 1};
    world.Activate({turned});
    GameObject* poly = Object("Step", {20, 0});
    poly->AddComponent<PolygonCollider2D>()->points = {{0, 0}, {3, 0}, {3, 1}, {0, 1}};
    world.Activate({poly});
    GameObject* loop = Object("Loop", {40, 0});
    auto* edge = loop->AddComponent<EdgeCollider2D>();
    edge->loops = {{{0, 0}, {3.3f, 0}, {3.3f, 1.7f}, {0, 1.7f}}};
    // Adds the edge from the last corner back to the first, which makes the outline a full
    // rectangle. It is still hollow, so rays can start inside it and hit its sides from there.
    edge->closed = true;
    world.Activate({loop});

    struct Case {
        const char* name;
        Vec2 from, dir, normal;
        float distance;
    };
    // The distance runs from the start point to the face: the floor's top is at -0.5, so a ray
    // from y 2 travels 2.5. The turned wall is 1 thick around x 5, so its near face is at 4.5.
    const Case cases[] = {
        {"floor", {0.3f, 2}, {0, -1}, {0, 1}, 2.5f},
        {"ceiling", {0.3f, 2}, {0, 1}, {0, -1}, 3.5f},
        {"left wall", {0, 2.2f}, {-1, 0}, {1, 0}, 4.5f},
        {"turned right wall", {0, 2.2f}, {1, 0}, {-1, 0}, 4.5f},
        {"polygon top", {21.1f, 3}, {0, -1}, {0, 1}, 2},
        {"polygon side", {18, 0.37f}, {1, 0}, {-1, 0}, 2},
        {"edge top from above", {41.7f, 4}, {0, -1}, {0, 1}, 2.3f},
        {"edge side from outside", {44.5f, 0.3f}, {-1, 0}, {1, 0}, 1.2f},
        {"edge side from inside", {41, 0.3f}, {1, 0}, {-1, 0}, 2.3f},
        {"edge bottom from inside", {41, 1}, {0, -1}, {0, 1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit2D hit = Ray(c.from, c.dir);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.normal, c.normal);
        EXPECT_TRUE(Approx(hit.normal, c.normal));
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_NEAR(hit.fraction, c.distance / 10, 1e-5f);
    }
}

TEST_F(PhysicsTest, RayFromInsideAShapeHitsAtOnce) {
    Block("Box", {0, 0}, {2, 2});
    GameObject* ball = Object("Ball", {5, 0});
    ball->AddComponent<CircleCollider2D>()->radius = 1;
    world.Activate({ball});
    // One start inside the box and one inside the circle. No surface is crossed, so the hit lies
    // at the start point with distance 0, and its normal simply points back against the ray.
    for (Vec2 from : {Vec2{0.2f, 0.3f}, Vec2{5.1f, -0.2f}}) {
        RaycastHit2D hit = Ray(from, {1, 0});
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.distance, 0);
        EXPECT_EQ(hit.point, from);
        EXPECT_EQ(hit.normal, Vec2(-1, 0));
    }
}

TEST_F(PhysicsTest, RayMissesTriggersOtherLayersAndEmptySpace) {
    Block("Area", {0, -2}, {4, 1}, true);
    GameObject* floor = Block("Floor", {0, -5}, {4, 1});
    // The layer changes after the block has been activated, and no step follows before the rays,
    // so the query itself has to see the new value.
    floor->layer = 4;
    // This mask takes in every layer but 4. The ray crosses the trigger, whose layer it does
    // accept, and must still report nothing.
    RaycastHit2D miss = physics.Raycast({0, 0}, {0, -1}, 10, LayerMask{~(1u << 4)});
    EXPECT_FALSE(miss);
    EXPECT_EQ(miss.normal, Vec2(0, 0));
    EXPECT_EQ(miss.object(), nullptr);
    RaycastHit2D hit = physics.Raycast({0, 0}, {0, -1}, 10, LayerMask{1u << 4});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.object(), floor);
}

TEST_F(PhysicsTest, HitObjectIsTheBodysObjectWhenThereIsABody) {
    Rigidbody2D* boat = Body("Boat", {0, 0}, BodyType::Kinematic);
    GameObject* deck = Object("Deck", {0, 1}, &boat->transform());
    deck->AddComponent<BoxCollider2D>();
    world.Activate({deck});
    RaycastHit2D hit = Ray({0, 4}, {0, -1});
    ASSERT_TRUE(hit);
    // The collider tells which part was hit, here the deck, while object() goes up to the owner of
    // the body. Code looking for the boat's components needs the latter.
    EXPECT_EQ(hit.collider->gameObject(), deck);
    EXPECT_EQ(hit.object(), boat->gameObject());
}

TEST_F(PhysicsTest, OverlapTestsFollowTheShapesNotTheirBoxes) {
    GameObject* ball = Object("Ball", {0, 0});
    ball->AddComponent<CircleCollider2D>()->radius = 1;
    world.Activate({ball});
    GameObject* crate = Block("Crate", {4, 0}, {2, 2});
    const Collider2D* ballCollider = ball->GetComponent<Collider2D>();
    struct Case {
        Vec2 center, size;
        float angle;
        const Collider2D* expected;
    };
    // The circle has radius 1. The first box's nearest corner (0.8, 0.8) is 1.13 from the centre,
    // the second's (0.5, 0.5) is 0.71. The boxes at 1.3 start at x 1.05, at 1.2 when turned, and
    // at 0.8 for the wide one.
    const Case boxes[] = {
        {{0.9f, 0.9f}, {0.2f, 0.2f}, 0, nullptr},       // inside the circle's box only
        {{0.6f, 0.6f}, {0.2f, 0.2f}, 0, ballCollider},  // inside the circle
        {{1.3f, 0}, {0.5f, 0.2f}, 0, nullptr},          // beside it
        {{1.3f, 0}, {0.5f, 0.2f}, 90, nullptr},         // turned, still beside
        {{1.3f, 0}, {1.0f, 0.2f}, 0, ballCollider},     // reaching in
    };
    for (const Case& c : boxes) {
        SCOPED_TRACE(::testing::Message() << c.center.x << "," << c.center.y << " " << c.angle);
        EXPECT_EQ(physics.OverlapBox(c.center, c.size, c.angle, LayerMask::All()), c.expected);
    }
    // Circle query against the crate's corner at (3, 1).
    EXPECT_EQ(physics.OverlapCircle({2.7f, 1.3f}, 0.4f, LayerMask::All()), nullptr);
    // From here the corner is 0.28 away, within the radius of 0.4; from the centre tried before it
    // is 0.42, just outside, although the two bounding boxes overlap.
    EXPECT_EQ(physics.OverlapCircle({2.8f, 1.2f}, 0.4f, LayerMask::All()),
              crate->GetComponent<Collider2D>());

    Collider2D* found[4] = {};
    EXPECT_EQ(physics.OverlapBoxAll({2, 0}, {6, 1}, 0, LayerMask::All(), found, 4), 2);
    // With room for one result the count stops at 1: it tells how many were written to the array,
    // not how many were found.
    EXPECT_EQ(physics.OverlapBoxAll({2, 0}, {6, 1}, 0, LayerMask::All(), found, 1), 1);
}

TEST_F(PhysicsTest, BoxCastStopsAtTheSurfaceAndReportsOverlaps) {
    GameObject* floor = Block("Floor", {0, 0}, {10, 1});
    // The box's lower side starts at 2.5 and the floor's top is at 0.5, which leaves a way of 2.
    // The same cast limited to 1.5 below therefore ends short of the floor.
    RaycastHit2D hit = physics.BoxCast({0, 3}, {1, 1}, 0, {0, -1}, 5, LayerMask::All());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, floor->GetComponent<Collider2D>());
    EXPECT_NEAR(hit.distance, 2.0f, 0.012f);  // floor top at 0.5, within its skin
    EXPECT_EQ(hit.normal, Vec2(0, 1));
    EXPECT_NEAR(hit.point.y, 0.5f, 0.012f);
    EXPECT_FALSE(physics.BoxCast({0, 3}, {1, 1}, 0, {0, -1}, 1.5f, LayerMask::All()));
    EXPECT_FALSE(physics.BoxCast({0, 3}, {1, 1}, 0, {1, 0}, 5, LayerMask::All()));

    // Distance 0: an overlap test that reports the collider's point nearest the centre.
    RaycastHit2D overlap = physics.BoxCast({2, 0.9f}, {1, 1}, 0, {}, 0, LayerMask::All());
    ASSERT_TRUE(overlap);
    EXPECT_EQ(overlap.distance, 0);
    EXPECT_NEAR(overlap.point.x, 2, 1e-4f);
    EXPECT_NEAR(overlap.point.y, 0.51f, 1e-4f);  // the floor's skin below the centre
    // From centre 1.6 the box reaches down to 1.1 only, clear of the floor, so a cast of length 0
    // finds nothing.
    EXPECT_FALSE(physics.BoxCast({2, 1.6f}, {1, 1}, 0, {}, 0, LayerMask::All()));
}

TEST_F(PhysicsTest, ColliderCastSortsHitsAndSkipsItsOwnBody) {
    Block("Floor", {0, 0}, {10, 1});
    Block("Shelf", {0, 3}, {10, 0.2f});
    Rigidbody2D* rb = Body("Hero", {0, 5}, BodyType::Kinematic);
    // The hand hangs at y 4, straight below the body's box, so it would be the first thing hit if
    // colliders of the same body were not left out.
    GameObject* hand = Object("Hand", {0, -1}, &rb->transform());
    hand->AddComponent<BoxCollider2D>()->size = {0.2f, 0.2f};
    world.Activate({hand});
    RaycastHit2D hits[4];
    const Collider2D& body = *rb->gameObject()->GetComponent<Collider2D>();
    int n = physics.Cast(body, {0, -1}, 10, LayerMask::All(), hits, 4);
    ASSERT_EQ(n, 2);  // the hand on the same body is not hit
    EXPECT_EQ(hits[0].collider->gameObject()->name, "Shelf");
    // From the body's lower side at 4.5 to the shelf's top at 3.1 is 1.4. The floor follows at
    // 4.0, so the nearer one comes first.
    EXPECT_NEAR(hits[0].distance, 5 - 0.5f - 3.1f, 0.02f);
    EXPECT_EQ(hits[0].normal, Vec2(0, 1));
    EXPECT_EQ(hits[1].collider->gameObject()->name, "Floor");
    EXPECT_EQ(physics.Cast(body, {0, -1}, 10, LayerMask::All(), hits, 1), 1);
    // The shelf is 1.4 away, beyond a cast of length 1.
    EXPECT_EQ(physics.Cast(body, {0, -1}, 1, LayerMask::All(), hits, 4), 0);
}

// --- Shapes and their placement -----------------------------------------------------------

TEST_F(PhysicsTest, ConcaveAndLargePolygonsKeepTheirOutline) {
    GameObject* l = Object("L", {0, 0});
    // An L: the notch (1..2, 1..2) is empty.
    l->AddComponent<PolygonCollider2D>()->points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    world.Activate({l});
    const Collider2D* c = l->GetComponent<Collider2D>();
    EXPECT_TRUE(c->OverlapPoint({0.5f, 1.5f}));
    EXPECT_TRUE(c->OverlapPoint({1.5f, 0.5f}));
    EXPECT_FALSE(c->OverlapPoint({1.5f, 1.5f}));
    // Looks down into the notch and must reach the surface at y 1. Box2D polygons are convex; a
    // single hull around the L would be met at y 1.5, with a slanted normal.
    RaycastHit2D into = Ray({1.5f, 3}, {0, -1});
    ASSERT_TRUE(into);
    EXPECT_EQ(into.normal, Vec2(0, 1));
    EXPECT_NEAR(into.distance, 2, 1e-4f);

    // Twelve corners: more than one Box2D polygon holds.
    std::vector<Vec2> ring;
    for (int i = 0; i < 12; ++i) {
        // Corners 30 degrees apart on a circle of radius 2 around (10, 0).
        float a = i * 3.14159265f / 6;
        ring.push_back({10 + 2 * std::cos(a), 2 * std::sin(a)});
    }
    GameObject* round = Object("Round", {0, 0});
    round->AddComponent<PolygonCollider2D>()->points = ring;
    world.Activate({round});
    const Collider2D* r = round->GetComponent<Collider2D>();
    // A Box2D polygon takes at most 8 corners by default, so 12 need two pieces or more.
    EXPECT_GE(r->fixtures().size(), 2u);
    EXPECT_TRUE(r->OverlapPoint({10, 0}));
    // The corners are drawn in by 5 percent towards the centre, so that rounding at the outline
    // cannot decide the result. A piece missing from the split would leave some of them uncovered.
    for (Vec2 p : ring) EXPECT_TRUE(r->OverlapPoint(Vec2{10, 0} + (p - Vec2{10, 0}) * 0.95f));
    EXPECT_FALSE(r->OverlapPoint({12.1f, 0}));
}

TEST_F(PhysicsTest, OpenEdgesAreSolidFromBothSides) {
    GameObject* rail = Object("Rail", {0, 0});
    rail->AddComponent<EdgeCollider2D>()->loops = {{{-5, 0}, {0, 0}, {5, 0}}};
    world.Activate({rail});
    GameObject* stick = Object("Stick", {0, 5});
    // Runs left to right just like the rail, but is struck from below while the rail is struck
    // from above, so a one-sided edge would let one of the two bodies through.
    stick->AddComponent<EdgeCollider2D>()->loops = {{{-5, 0}, {5, 0}}};
    world.Activate({stick});
    Rigidbody2D* above = Body("Above", {1, 2});
    Rigidbody2D* between = Body("Between", {-1, 4}, BodyType::Dynamic, -1);  // falls upwards
    Step(80);
    EXPECT_NEAR(above->position().y, 0.5f, 0.03f);
    EXPECT_NEAR(between->position().y, 4.5f, 0.03f);
}

TEST_F(PhysicsTest, BoundsAreTheWorldBoxOfTheScaledShape) {
    GameObject* o = Object("Crate", {3, 4});
    // The scale acts on size and offset alike: the width 2 becomes 4, so half is 2, and the offset
    // 0.5 becomes 1, which moves the centre from 3 to 4.
    o->transform().SetLocalScale({2, 1, 1});
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = {2, 1};
    box->offset = {0.5f, 0};
    world.Activate({o});
    Bounds b = box->bounds();
    EXPECT_NEAR(b.center.x, 4, 1e-5f);
    EXPECT_NEAR(b.center.y, 4, 1e-5f);
    EXPECT_NEAR(b.extents.x, 2.01f, 1e-5f);  // Box2D's skin included
    EXPECT_NEAR(b.extents.y, 0.51f, 1e-5f);
}

TEST_F(PhysicsTest, ChildColliderFollowsItsMovingParent) {
    // Without any body: the child's own static body moves with the parent.
    GameObject* parent = Object("Platform", {0, 0});
    GameObject* child = Object("Top", {0, 1}, &parent->transform());
    child->AddComponent<BoxCollider2D>();
    // Activating the parent is enough: the child's collider comes into the world with it.
    world.Activate({parent});
    parent->transform().SetPosition({10, 0, 0});
    Step();
    EXPECT_NEAR(Ray({10, 5}, {0, -1}).distance, 3.5f, 1e-4f);
    EXPECT_FALSE(Ray({0, 5}, {0, -1}));

    // On a parent's body: moving the child moves its shape on that body.
    Rigidbody2D* rb = Body("Boat", {-10, 0}, BodyType::Kinematic);
    GameObject* flag = Object("Flag", {0, 2}, &rb->transform());
    auto* flagBox = flag->AddComponent<BoxCollider2D>();
    world.Activate({flag});
    // Moves the flag to (-8, 2) in the world, with its top at 2.5. The boat itself stands still,
    // so the shape has to shift relative to its body.
    flag->transform().SetLocalPosition({2, 2, 0});
    Step();
    EXPECT_EQ(flagBox->attachedRigidbody(), rb);
    EXPECT_NEAR(Ray({-8, 5}, {0, -1}).distance, 2.5f, 1e-4f);
    rb->transform().SetLocalScale({1, 2, 1});  // the shapes grow with the object
    Step();
    // Doubling the boat's height moves the flag from 2 to 4 above it and makes its box 2 high, so
    // the top is at 5.
    EXPECT_NEAR(Ray({-8, 8}, {0, -1}).distance, 8 - 5, 1e-4f);
}

TEST_F(PhysicsTest, ReshapingATouchingTriggerDoesNotRestartItsOverlap) {
    Rigidbody2D* hero = Body("Hero", {0, 0}, BodyType::Dynamic, 0);
    PhysicsProbe* heroLog = Probe(hero->gameObject());
    GameObject* tube = Object("Tube", {0.5f, 0});
    auto* area = tube->AddComponent<BoxCollider2D>();
    area->isTrigger = true;
    world.Activate({tube});
    Step(2);
    for (int i = 0; i < 5; ++i) {
        // The width grows from 1 to 1.4 and the tube covers the hero throughout. Rebuilding the
        // shape must not look like the old overlap ending and a new one starting.
        tube->transform().SetLocalScale({1 + 0.1f * i, 1, 1});
        Step();
    }
    EXPECT_EQ(heroLog->Count("tenter Tube"), 1);
    EXPECT_EQ(heroLog->Count("texit Tube"), 0);
}

TEST_F(PhysicsTest, ReparentedColliderJoinsItsNewBody) {
    GameObject* loose = Block("Plank", {0, 0}, {1, 1});
    Rigidbody2D* cart = Body("Cart", {5, 0}, BodyType::Kinematic);
    // The plank keeps its place in the world at x 0, 5 units left of the cart, as the ray below
    // confirms by finding it there.
    loose->transform().SetParent(&cart->transform());
    Step();
    Collider2D* c = loose->GetComponent<Collider2D>();
    EXPECT_EQ(c->attachedRigidbody(), cart);
    cart->transform().Translate({0, 3, 0});
    Step();
    RaycastHit2D hit = Ray({0, 8}, {0, -1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.object(), cart->gameObject());
    // Lifted by 3 with the cart, the plank's top is at 3.5, and 8 - 3.5 = 4.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
}

}  // namespace
}  // namespace nb
