// Animation state machines: parameters, transitions, clip events, frames and colour keys.
#include "DrawingFixture.h"
#include "platform/Animator.h"
#include "platform/DataJson.h"
#include "platform/Register.h"
#include "platform/UI.h"

namespace nb {

// Receives clip events by operation name.
class AnimEventSink : public Component {
    // The registered operation names are the strings that clip events carry, so a clip can call
    // these methods without knowing this type.
    NB_COMPONENT(AnimEventSink)
public:
    // Tallies that let a test tell an event fired once from one fired repeatedly or not at all.
    int steps = 0, done = 0, ouch = 0;
    void Step() { ++steps; }
    void Done() { ++done; }
    void Ouch() { ++ouch; }
    // Calls back into the animator while it is still delivering events. It needs an Animator on
    // the same object, because the result of GetComponent is used unchecked.
    void Jump() { gameObject()->GetComponent<Animator>()->Play("run"); }
};

// These strings must match the "events" lists in the JSON below. An event whose name finds no
// operation is ignored, so a mismatch shows up only as a count that stays too low.
NB_REGISTER(AnimEventSink, Component) {
    t.Op("Step", &AnimEventSink::Step);
    t.Op("Done", &AnimEventSink::Done);
    t.Op("Ouch", &AnimEventSink::Ouch);
    t.Op("Jump", &AnimEventSink::Jump);
}

namespace {

using namespace drawing;

// Frame lengths are multiples of the frame step, so clip ends fall exactly on frames.
constexpr float kDt = 0.0625f;

// One hero with a controller that covers looping, holding, sped-up and clipless states, plus two
// sinks that differ only in being enabled.
struct AnimatorTest : ::testing::Test {
    AssetFolder assets;
    World world;
    Animator* animator = nullptr;
    SpriteRenderer* sprite = nullptr;
    AnimEventSink* sink = nullptr;
    AnimEventSink* offSink = nullptr;
    std::string sheet;

    void SetUp() override {
        // The image is 32 pixels wide in four bands of 8, and x / 8 * 40 gives them the low-byte
        // values 0, 40, 80 and 120.
        sheet =
            assets.Png("hero.png", 32, 8, [](int x, int) { return 0xFF000000u | (x / 8) * 40; });
        // Cutting the 32 by 8 image into 8 by 8 cells gives the sprites "#0" to "#3", which is why
        // "#9" serves as a cell past the last one further down.
        assets.Write("hero.png.json", R"({"cell": [8, 8]})");
        // The single frame lasts 0.1875 s, three steps of kDt. The colour goes from clear to
        // opaque over the first 0.125 s, two steps, and the last key with length 0 then holds.
        assets.Write("land.clip.json", Subst(R"({"frames": [["$#0", 0.1875]],
            "color": [[[1, 1, 1, 0], 0.125], [[1, 1, 1, 1], 0]]})"));
        // The lengths are multiples of 0.0625 s, so the tests can count frames exactly. The events
        // of "run" stand with the later one first, so the step counts hold only if firing does not
        // depend on list order.
        std::string controller = assets.Write("hero.controller.json", Subst(R"({
          "parameters": {"running": "bool", "attack": "trigger", "hurt": "bool", "flag": "bool"},
          "default": "idle",
          "states": {
            "idle": {"clip": {"frames": [["$#0", 0.125]], "loop": true, "events": [[0, "Nope"]]}},
            "run": {"clip": {"frames": [["$#1", 0.125], ["$#2", 0.125]], "loop": true,
                             "events": [[0.125, "Step"], [0, "Step"]]}},
            "attack": {"clip": {"frames": [["$#3", 0.25]], "events": [[0.25, "Done"]]}},
            "hurt": {"clip": {"frames": [["$#2", 0.5]], "events": [[0, "Ouch"], [0.5, "Done"]]}},
            "land": {"clip": "LAND"},
            "spin": {"clip": {"frames": [["$#1", 0.25]], "loop": true}, "speed": 2},
            "empty": {}
          },
          "transitions": [
            {"from": "any", "to": "hurt", "conditions": [["hurt", true]]},
            {"from": "hurt", "to": "idle", "conditions": [["hurt", false]]},
            {"from": "idle", "to": "run", "conditions": [["running", true]]},
            {"from": "run", "to": "idle", "conditions": [["running", false]]},
            {"from": "idle", "to": "attack", "conditions": [["attack"]]},
            {"from": "attack", "to": "land", "exitTime": true},
            {"from": "land", "to": "idle", "exitTime": true},
            {"from": "spin", "to": "idle", "exitTime": true},
            {"from": "empty", "to": "run", "exitTime": true}
          ]})"));
        GameObject* o = world.CreateObject("Hero");
        sprite = o->AddComponent<SpriteRenderer>();
        animator = o->AddComponent<Animator>();
        animator->controller = AnimatorController::Load(controller);
        sink = o->AddComponent<AnimEventSink>();
        offSink = o->AddComponent<AnimEventSink>();
        // Disabled before activation, so this sink is never switched on and any count on it would
        // be a wrongly delivered event.
        offSink->SetEnabled(false);
        // Activation comes after the controller is assigned, since tests expect the "idle" state
        // and its first sprite before any frame has run.
        world.Activate({o});
    }
    // Turns "$#1" into the sheet's path followed by "#1". The search starts from the front after
    // each replacement, so the sheet path itself must not contain '$'.
    std::string Subst(std::string text) {
        for (size_t at; (at = text.find('$')) != std::string::npos;) text.replace(at, 1, sheet);
        // Only the first LAND is replaced, by the path of the clip file. The match is
        // case-sensitive, so the state name "land" is untouched.
        if (size_t at = text.find("LAND"); at != std::string::npos)
            text.replace(at, 4, assets.At("land.clip.json"));
        return text;
    }
    // Tests compare the returned pointers with the renderer's sprite, so they rely on Load giving
    // the same Sprite for the same name.
    Sprite* Cell(int n) { return Sprite::Load(sheet + "#" + std::to_string(n)); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) RunFrame(world, kDt);
    }
};

TEST_F(AnimatorTest, BoolConditionsSwitchStatesAndFramesFollowTheClip) {
    EXPECT_EQ(animator->currentStateName(), "idle");
    EXPECT_EQ(sprite->sprite, Cell(0));
    animator->SetBool("running", true);
    EXPECT_TRUE(animator->GetBool("running"));
    // This frame takes the transition and leaves "run" at time 0. The clip's own time starts to
    // count with the next frame, so the tests spend one extra frame on entering a state.
    Frames(1);
    EXPECT_TRUE(animator->IsInState("run"));
    EXPECT_EQ(sprite->sprite, Cell(1));
    Frames(2);  // 0.125 s in: second frame
    EXPECT_EQ(sprite->sprite, Cell(2));
    Frames(2);  // 0.25 s: the loop starts again
    EXPECT_EQ(sprite->sprite, Cell(1));
    // The transition back has no exitTime, so it does not wait for the loop to finish.
    animator->SetBool("running", false);
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "idle");
    EXPECT_EQ(sprite->sprite, Cell(0));
}

TEST_F(AnimatorTest, AnObjectWithoutASpriteRendererShowsFramesOnItsImage) {
    GameObject* o = world.CreateObject("Wipe");
    auto* image = o->AddComponent<Image>();
    auto* wipe = o->AddComponent<Animator>();
    wipe->controller = animator->controller;
    world.Activate({o});
    EXPECT_EQ(image->sprite, Cell(0));
    wipe->SetBool("running", true);
    // One frame enters "run" and two more bring it to 0.125 s, where the second cell begins.
    Frames(3);
    EXPECT_EQ(image->sprite, Cell(2));
    wipe->Play("land");  // colour keys reach the image too
    // 0.0625 s is half of the first colour key's 0.125 s, so alpha stands halfway between 0 and 1.
    Frames(1);
    EXPECT_NEAR(image->color.a, 0.5f, 1e-6);
}

TEST_F(AnimatorTest, ATriggerStaysSetUntilATransitionUsesIt) {
    animator->SetBool("running", true);
    Frames(1);
    animator->SetTrigger("attack");  // no transition out of "run" uses it
    Frames(3);
    EXPECT_TRUE(animator->IsInState("run"));
    EXPECT_TRUE(animator->GetBool("attack"));
    animator->SetBool("running", false);
    Frames(1);  // run -> idle; one transition per frame
    EXPECT_TRUE(animator->IsInState("idle"));
    Frames(1);  // idle -> attack uses the trigger up
    EXPECT_TRUE(animator->IsInState("attack"));
    EXPECT_FALSE(animator->GetBool("attack"));

    // Play changes state without a transition. The trigger is then set and withdrawn before a
    // frame runs; left set, it would have moved "idle" to "attack" in the first of the two frames.
    animator->Play("idle");
    animator->SetTrigger("attack");
    animator->ResetTrigger("attack");
    Frames(2);
    EXPECT_TRUE(animator->IsInState("idle"));
}

TEST_F(AnimatorTest, AnyStateTransitionDoesNotReenterTheStatePlaying) {
    animator->SetBool("hurt", true);
    Frames(1);
    EXPECT_TRUE(animator->IsInState("hurt"));
    // The parameter stays true, so the condition of the "any" transition holds in all five frames.
    // They add up to 0.3125 s, short of the clip's 0.5 s.
    Frames(5);
    EXPECT_TRUE(animator->IsInState("hurt"));
    EXPECT_FLOAT_EQ(animator->stateTime(), 5 * kDt);  // kept running, never restarted
    // The event sits at time 0, so re-entering the state would have raised this count.
    EXPECT_EQ(sink->ouch, 1);
    animator->SetBool("hurt", false);
    Frames(1);
    EXPECT_TRUE(animator->IsInState("idle"));
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheEndOfTheClipOrOfALoopCycle) {
    animator->SetTrigger("attack");
    Frames(1);
    ASSERT_TRUE(animator->IsInState("attack"));
    // The frame before this one only entered "attack", so its clock starts here and the fourth
    // frame reaches 0.25 s.
    Frames(3);  // 0.1875 of 0.25 s
    EXPECT_TRUE(animator->IsInState("attack"));
    Frames(1);
    EXPECT_TRUE(animator->IsInState("land"));
    EXPECT_EQ(sink->done, 1);  // the event at the clip's end fired as it ended
    Frames(2);
    EXPECT_TRUE(animator->IsInState("land"));
    Frames(1);  // 0.1875 s: land has ended
    EXPECT_TRUE(animator->IsInState("idle"));

    // A looping clip of 0.25 s at state speed 2 completes its cycle in 0.125 s.
    animator->Play("spin");
    // At speed 2 a frame moves the clip on by 0.125 s, so the second frame completes the 0.25 s
    // cycle.
    Frames(1);
    EXPECT_TRUE(animator->IsInState("spin"));
    Frames(1);
    EXPECT_TRUE(animator->IsInState("idle"));

    animator->Play("empty");  // no clip: it has always ended
    // Exactly one frame: "running" is false here, so a further frame would take the hero from
    // "run" back to "idle".
    Frames(1);
    EXPECT_TRUE(animator->IsInState("run"));
}

TEST_F(AnimatorTest, EventsFireOncePerPassOnEnabledComponentsOnly) {
    // run: events at 0 and 0.125 of a 0.25 s loop.
    animator->SetBool("running", true);
    Frames(1);  // entered run
    Frames(1);
    EXPECT_EQ(sink->steps, 1);  // time 0 fires in the first update of the state
    Frames(1);
    EXPECT_EQ(sink->steps, 2);  // 0.125
    Frames(1);
    EXPECT_EQ(sink->steps, 2);
    Frames(1);
    EXPECT_EQ(sink->steps, 3);  // 0.25: the next cycle's time 0, once
    Frames(1);
    EXPECT_EQ(sink->steps, 3);
    // Goes from 0.3125 s to 0.5625 s and passes the events at 0.375 and 0.5, which makes two more
    // steps.
    Frames(4);  // through 0.5
    EXPECT_EQ(sink->steps, 5);
    EXPECT_EQ(offSink->steps, 0);  // switched off: no events

    // An event at the end of a clip that holds fires once, however long it holds.
    animator->SetBool("hurt", true);
    // One frame enters "hurt" and the other 19 cover 1.1875 s, more than twice the clip's 0.5 s. A
    // second firing while the clip holds would show in the counts.
    Frames(20);
    EXPECT_EQ(sink->ouch, 1);
    EXPECT_EQ(sink->done, 1);
}

TEST_F(AnimatorTest, OneLongFrameFiresEveryEventItPassesInTimeOrder) {
    animator->SetBool("running", true);
    Frames(1);
    // The entering frame fired nothing, so time 0 is still due. The half second then spans two
    // whole cycles, with both of its ends included.
    RunFrame(world, 0.5f);  // 0, 0.125, 0.25, 0.375, 0.5
    EXPECT_EQ(sink->steps, 5);
}

TEST_F(AnimatorTest, AnEventThatChangesStateStopsTheOldClipsEvents) {
    // Both events are due at time 0 with "Jump" listed first, so "Done" is still waiting when the
    // state changes under it.
    std::string c = assets.Write("jump.controller.json", Subst(R"({
      "parameters": {}, "default": "a",
      "states": {"a": {"clip": {"frames": [["$#0", 1]], "events": [[0, "Jump"], [0, "Done"]]}},
                 "run": {"clip": {"frames": [["$#1", 1]]}}}})"));
    GameObject* o = world.CreateObject("Jumper");
    o->AddComponent<SpriteRenderer>();
    auto* a = o->AddComponent<Animator>();
    a->controller = AnimatorController::Load(c);
    auto* s = o->AddComponent<AnimEventSink>();
    world.Activate({o});
    Frames(1);
    EXPECT_TRUE(a->IsInState("run"));
    // The sink would count "Done" if the animator went on through the old clip's list after Play
    // had switched to "run".
    EXPECT_EQ(s->done, 0);
}

TEST_F(AnimatorTest, EnablingAgainReturnsToTheDefaultStateWithEveryParameterCleared) {
    animator->SetBool("running", true);
    animator->SetBool("flag", true);
    Frames(3);
    // No transition out of "run" consumes this trigger, so it is still pending at the switch-off
    // and only the reset can clear it.
    animator->SetTrigger("attack");
    ASSERT_TRUE(animator->IsInState("run"));
    animator->SetEnabled(false);
    // No frame runs between switching on and the checks, so the reset has to happen during the
    // enabling itself.
    animator->SetEnabled(true);
    EXPECT_EQ(animator->currentStateName(), "idle");
    EXPECT_EQ(animator->stateTime(), 0);
    EXPECT_EQ(sprite->sprite, Cell(0));
    EXPECT_FALSE(animator->GetBool("running"));
    EXPECT_FALSE(animator->GetBool("flag"));
    EXPECT_FALSE(animator->GetBool("attack"));

    Frames(1);  // nothing set before the switch-off carries it back into "run"
    EXPECT_TRUE(animator->IsInState("idle"));
    animator->SetBool("running", true);
    Frames(1);
    ASSERT_TRUE(animator->IsInState("run"));
    // Switching the whole object off and on must reset the animator just as switching the
    // component did.
    animator->gameObject()->SetActive(false);
    animator->gameObject()->SetActive(true);
    EXPECT_EQ(animator->currentStateName(), "idle");
    EXPECT_FALSE(animator->GetBool("running"));
}

TEST_F(AnimatorTest, ColorKeysBlendIntoTheNextAndTheLastHolds) {
    // A hand-set colour shows whether the "idle" clip, which has no colour keys, writes to the
    // renderer.
    sprite->color = {0.2f, 0.3f, 0.4f, 1};
    Frames(1);
    EXPECT_EQ(sprite->color, (Color{0.2f, 0.3f, 0.4f, 1}));  // clips without colour keys leave it
    animator->Play("land");
    // Play applies the first colour key at once, without waiting for a frame.
    EXPECT_EQ(sprite->color, (Color{1, 1, 1, 0}));
    Frames(1);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.5f);
    // Reaches 0.125 s, the start of the last key. Its length is 0, so there is nothing left to
    // blend and alpha stays at 1.
    Frames(1);
    EXPECT_FLOAT_EQ(sprite->color.a, 1);
}

TEST_F(AnimatorTest, UnknownNamesAreIgnored) {
    animator->SetBool("nothing", true);
    animator->SetTrigger("nothing");
    EXPECT_FALSE(animator->GetBool("nothing"));
    animator->Play("nowhere");
    EXPECT_TRUE(animator->IsInState("idle"));
    Frames(2);  // the idle clip's event "Nope" has no receiver
    EXPECT_TRUE(animator->IsInState("idle"));
}

TEST_F(AnimatorTest, BadControllersThrowNamingTheFile) {
    std::string clip = R"({"frames": [["$#0", 0.1]]})";
    // A broken controller and a piece of the message that its loading must produce.
    struct Case {
        std::string json, fragment;
    } cases[] = {
        {R"({"default": "a", "states": {"a": {}}, "transitions": [{"from": "a", "to": "b"}]})",
         "unknown state 'b'"},
        {R"({"default": "a", "states": {"a": {}}, "transitions": [{"from": "a", "to": "a",
            "conditions": [["x", true]]}]})",
         "names no parameter"},
        {R"({"parameters": {"p": "bool"}, "default": "a", "states": {"a": {}},
            "transitions": [{"from": "a", "to": "a", "conditions": [["p"]]}]})",
         "needs [name, true/false]"},
        {R"({"states": {"a": {}, "b": {}}})", "missing \"default\""},
        {R"({"default": "c", "states": {"a": {}}})", "\"default\" names no state"},
        {R"({"parameters": {"p": "number"}, "states": {"a": {}}})",
         "must be \"bool\" or \"trigger\""},
        {R"({"states": {}})", "needs \"states\""},
        {R"({"states": {"a": {"clip": {"frames": [["$#0", -1]]}}}})", "durations must be"},
        {R"({"states": {"a": {"clip": {"frames": [["$#9", 1]]}}}})", "past the last"},
        {R"({"states": {"a": {"clip": {"events": [["Late", 1]]}}}})", "each event must be"},
        {R"({"states": {"a": {"clip": "missing.clip.json"}}})", "cannot open"},
    };
    // Numbers the files, so every case has its own path and a message cannot be matched against
    // another case's file.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string file =
            assets.Write("bad" + std::to_string(n++) + ".controller.json", Subst(c.json));
        try {
            AnimatorController::Load(file);
            // Reached only if Load accepted the broken file; without it such a case would pass
            // silently.
            ADD_FAILURE() << "no error";
        } catch (const DataError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(c.fragment), std::string::npos) << what;
            // A missing clip and a cell outside the sheet are problems with another file, so these
            // two messages need not begin with the controller's path. For the others, rfind at
            // position 0 checks that the path is a prefix.
            if (c.fragment != "cannot open" && c.fragment != "past the last") {
                EXPECT_EQ(what.rfind(file, 0), 0u) << what;
            }
        }
    }
}

}  // namespace
}  // namespace nb
