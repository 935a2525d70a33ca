// The engine's object model: hook order, activation, timed sequences, paths and scene data.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <utility>

#include "common/Time.h"
#include "platform/Engine.h"
#include "platform/DataJson.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/Reflect.h"
#include "platform/Register.h"
#include "platform/Replay.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"

namespace nb {

// Drives the object model with small probe components and compares what they record in this log
// with the expected order of hooks and sequence steps. Most object model tests create objects,
// hand the roots to World::Activate and then step frames, either through the fixture's Frame or
// through a real Engine. The log and the Time values are global, so the fixture resets them before
// each test. The later tests build scenes from JSON, partly through temporary files, and check the
// resolved objects or the DataError text.
std::vector<std::string> hookLog;

// Hooks and sequence steps write "label.event" to the log, so one list shows the order across
// several objects. The registered fields can be set from scene data and replays; onNextUpdate and
// inUpdate are only for test code.
class Probe : public Component {
    NB_COMPONENT(Probe)
public:
    std::string label = "?";
    int count = 0;
    Ref<Probe> other;
    Ref<GameObject> target;
    // Runs once, inside the next Update, so that a test can act from the middle of a frame.
    std::function<void()> onNextUpdate;
    // True only while the onNextUpdate callback runs; Where uses it to tell Update from the
    // sequence pass.
    bool inUpdate = false;
    void Awake() override { hookLog.push_back(label + ".created"); }
    void OnEnable() override { hookLog.push_back(label + ".enabled"); }
    void OnDisable() override { hookLog.push_back(label + ".disabled"); }
    void Start() override { hookLog.push_back(label + ".start"); }
    void Update() override {
        // Counted before the early return, so it equals the number of updates whether or not a
        // callback is set.
        ++count;
        if (!onNextUpdate) return;
        inUpdate = true;
        // The member is emptied before the call, so the callback runs once and may set a new one
        // for the following Update without losing it.
        std::exchange(onNextUpdate, nullptr)();
        inUpdate = false;
    }
    // A step of 100 stands apart from the 1 that Update adds.
    void Bump() { count += 100; }

    // Goes through each kind of wait and an awaited child. With frames of 0.1 s, step1 comes in
    // the fifth frame and step2 in the sixth.
    Routine Steps() {
        hookLog.push_back(label + ".step0");
        co_await WaitSeconds{0.5f};
        hookLog.push_back(label + ".step1");
        co_await WaitFrame{};
        hookLog.push_back(label + ".step2");
        // The child's first part runs at once, and step3 follows in the same pass in which the
        // child ends, so neither handover costs a frame.
        co_await Child();
        hookLog.push_back(label + ".step3");
    }
    Routine Child() {
        hookLog.push_back(label + ".child0");
        co_await WaitEndOfFrame{};
        hookLog.push_back(label + ".child1");
    }
    // Logs where each step runs: "A.frame2" is the sequence pass after Update in frame 2.
    std::string Where() const {
        // The end-of-frame flag is asked first. "frame" is what remains, so it would also be
        // logged by a call made outside a frame.
        const char* pass = RoutineClock::inEndOfFramePhase ? "end" : inUpdate ? "update" : "frame";
        return label + "." + pass + std::to_string(Time::frameCount);
    }
    // Logs one entry more than it waits, because the first comes before any wait: Ticks(1) started
    // in Update of frame 1 gives "A.update1" and then "A.frame2".
    template <class Wait>
    Routine Ticks(int waits) {
        for (int i = 0; i < waits; ++i) {
            hookLog.push_back(Where());
            co_await Wait{};
        }
        hookLog.push_back(Where());
    }
    // Starts `other`'s ticks from inside a pass: once resumed after `Resume`.
    template <class Resume, class Wait>
    Routine StartOtherAfter() {
        co_await Resume{};
        // The first entry of the other probe is logged during this call, in the pass that resumed
        // this sequence. `other` must be set before.
        other->StartCoroutine(other->Ticks<Wait>(1));
    }
    // Calls fn once resumed after `Resume`.
    template <class Resume>
    Routine RunAfter(std::function<void()> fn) {
        // fn is a by-value parameter, so the sequence holds its own copy across the wait; a
        // reference to the caller's temporary would be dead by now.
        co_await Resume{};
        fn();
    }
    Routine SwitchSelfOff() {
        co_await WaitFrame{};
        // The body goes on to its next co_await even though its owner is off, so the line below
        // still logs, and nothing after the second wait does.
        SetEnabled(false);  // stops this very sequence
        hookLog.push_back(label + ".after-off");
        co_await WaitFrame{};
        hookLog.push_back(label + ".never");
    }
};

// These names are what scene files, prefab overrides and replay "set" lines use to reach a field,
// and what FindOp looks up. Renaming one here breaks the JSON and replay texts in the tests below.
NB_REGISTER(Probe, Component) {
    t.Field("label", &Probe::label);
    t.Field("count", &Probe::count);
    t.Field("other", &Probe::other);
    t.Field("target", &Probe::target);
    t.Op("Bump", &Probe::Bump);
}

/// No hook of its own: the world visits it only once it runs a sequence.
class Idler : public Component {
    NB_COMPONENT(Idler)
public:
    Routine Tick() {
        // A wait of zero seconds is due at once but still needs a sequence pass to resume it, so
        // the entry shows which pass reached this component.
        co_await WaitSeconds{0};
        hookLog.push_back("Q.frame" + std::to_string(Time::frameCount));
    }
};

NB_REGISTER(Idler, Component) {}

namespace {

// The World is new for each test, while the log and the clock outlive it and have to be reset by
// hand.
struct CoreTest : ::testing::Test {
    World world;
    void SetUp() override {
        hookLog.clear();
        Time::time = 0;
        Time::frameCount = 0;
        // A fixed step: five frames make the half second that Probe::Steps waits for.
        Time::deltaTime = 0.1f;
    }
    // Only builds the object. Its hooks wait for World::Activate, which is why setting the label
    // after AddComponent is early enough for Awake to log "A.created" and not "?.created".
    Probe* Make(const std::string& name, Transform* parent = nullptr) {
        GameObject* o = world.CreateObject(name, parent);
        auto* p = o->AddComponent<Probe>();
        p->label = name;
        return p;
    }
    // One frame as the engine runs it, without physics and drawing.
    void Frame() {
        // Time moves before the passes and the frame count after them, so all entries of the first
        // frame carry the number 0.
        Time::time += Time::deltaTime;
        world.RunStarts();
        world.RunUpdate();
        world.RunRoutines(WaitKind::Frame);
        world.RunLateUpdate();
        // Set only around the end-of-frame pass; Probe::Where reads it to name the pass.
        RoutineClock::inEndOfFramePhase = true;
        world.RunRoutines(WaitKind::EndOfFrame);
        RoutineClock::inEndOfFramePhase = false;
        // Objects given to Destroy stay findable until this point, after all the passes.
        world.FlushDestroyed();
        ++Time::frameCount;
    }
};

TEST_F(CoreTest, SceneBringsEveryObjectInCreatedThenEnabled) {
    Probe* a = Make("A");
    Make("B", &a->transform());
    // Only the root is passed; its children come with it. The whole tree is created before
    // anything in it is enabled, so an OnEnable can count on the Awake of every other object in
    // the tree.
    world.Activate({a->gameObject()});
    EXPECT_EQ(hookLog,
              (std::vector<std::string>{"A.created", "B.created", "A.enabled", "B.enabled"}));
    Frame();
    EXPECT_EQ(hookLog.back(), "B.start");
}

TEST_F(CoreTest, InactiveObjectIsCreatedOnFirstActivationAndKeepsFieldsWhenOff) {
    Probe* a = Make("A");
    // Switched off before activation, so even Awake is held back until the object is first
    // switched on.
    a->gameObject()->SetActive(false);
    world.Activate({a->gameObject()});
    EXPECT_TRUE(hookLog.empty());
    a->gameObject()->SetActive(true);
    EXPECT_EQ(hookLog, (std::vector<std::string>{"A.created", "A.enabled"}));
    Frame();
    Frame();
    a->gameObject()->SetActive(false);
    EXPECT_EQ(hookLog.back(), "A.disabled");
    Frame();
    // Two frames ran before the switch and one after it.
    EXPECT_EQ(a->count, 2);  // no per-frame work while off
    a->gameObject()->SetActive(true);
    EXPECT_EQ(hookLog.back(), "A.enabled");  // created only once
}

TEST_F(CoreTest, ChildOfInactiveParentStaysOffUntilParentIsOn) {
    Probe* a = Make("A");
    Probe* b = Make("B", &a->transform());
    world.Activate({a->gameObject()});
    a->gameObject()->SetActive(false);
    // The parent affects only the state in the hierarchy. The child's own flag is kept, which is
    // how it comes back on without being told.
    EXPECT_FALSE(b->gameObject()->activeInHierarchy());
    EXPECT_TRUE(b->gameObject()->activeSelf());
    a->gameObject()->SetActive(true);
    EXPECT_TRUE(b->gameObject()->activeInHierarchy());
}

TEST_F(CoreTest, SequenceRunsFirstStepAtOnceThenWaitsScaledTimeFramesAndEndOfFrame) {
    Probe* a = Make("A");
    world.Activate({a->gameObject()});
    hookLog.clear();
    a->StartCoroutine(a->Steps());
    EXPECT_EQ(hookLog, (std::vector<std::string>{"A.step0"}));
    for (int i = 0; i < 4; ++i) Frame();  // 0.4 s
    EXPECT_EQ(hookLog.size(), 2u);        // start, step0
    Frame();                              // 0.5 s reached
    EXPECT_EQ(hookLog.back(), "A.step1");
    Frame();
    // The child waits for the end of the frame it was called in, then hands back.
    std::vector<std::string> tail(hookLog.end() - 4, hookLog.end());
    // All four entries come from the sixth frame: step2 and child0 from the pass after Update,
    // child1 and step3 from the one at its end.
    EXPECT_EQ(tail, (std::vector<std::string>{"A.step2", "A.child0", "A.child1", "A.step3"}));
    EXPECT_FALSE(a->HasRunningCoroutines());
}

// A wait never ends in the pass it was started in: a frame wait skips to the next frame's pass
// even when the sequence that started it was itself resumed there, and so does an end-of-frame
// wait begun at the end of a frame. B comes after A, so its pass is still to run. The engine's
// own frames run them.
TEST(EngineSequences, WaitsStartedInsideAFrameResumeOnTheFrameBoundary) {
    // The start call comes when the frame count is already 1. A frame wait begun there skips the
    // pass of frame 1, so A wakes in frame 2 and B logs "B.frame2", then "B.frame3". An
    // end-of-frame wait begun there is still in time for the end of frame 1.
    struct Case {
        const char* name;
        std::function<void(Probe& a)> start;  // called between frames 0 and 1
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {"a frame wait from Update",
         [](Probe& a) { a.onNextUpdate = [&a] { a.StartCoroutine(a.Ticks<WaitFrame>(1)); }; },
         {"A.update1", "A.frame2"}},
        {"a frame wait from a sequence in the frame pass",
         [](Probe& a) { a.StartCoroutine(a.StartOtherAfter<WaitFrame, WaitFrame>()); },
         {"B.frame2", "B.frame3"}},
        {"an end-of-frame wait from Update",
         [](Probe& a) { a.onNextUpdate = [&a] { a.StartCoroutine(a.Ticks<WaitEndOfFrame>(2)); }; },
         {"A.update1", "A.end1", "A.end2"}},
        {"an end-of-frame wait from a sequence at the end of the frame",
         [](Probe& a) { a.StartCoroutine(a.StartOtherAfter<WaitEndOfFrame, WaitEndOfFrame>()); },
         {"B.end1", "B.end2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected entries hold absolute frame numbers, so each case needs a new engine that
        // counts from 0, with an empty world.
        Engine engine(EngineOptions{.headless = true, .dt = 0.1f});
        World& world = engine.world();
        Probe* a = world.CreateObject("A")->AddComponent<Probe>();
        Probe* b = world.CreateObject("B")->AddComponent<Probe>();
        a->label = "A";
        b->label = "B";
        a->other = b;
        world.Activate({a->gameObject(), b->gameObject()});
        engine.Frame();
        // Drops the created, enabled and start entries of frame 0.
        hookLog.clear();
        c.start(*a);
        // Runs frames 1 to 4, past the last expected step, so that a step too many would show up
        // in the comparison.
        for (int i = 0; i < 4; ++i) engine.Frame();
        EXPECT_EQ(hookLog, c.steps);
    }
}

// Q (without hooks) stands between A and B in creation order and is visited from the moment
// it starts a sequence. Started from A's sequence in the frame pass, Q's is due at once and
// runs when the pass reaches Q; from B's, the pass has gone by Q and it runs in the next
// frame's; from B's Update, in the same frame's pass, and B is not updated twice.
TEST_F(CoreTest, ASequenceOfAComponentWithoutHooksRunsInItsCreationPlace) {
    enum class From { ASequence, BSequence, BUpdate };
    struct Case {
        const char* name;
        From from;
        long frameAfterStart;  // of Q's step, counted from the frame the start is asked in
    };
    const Case cases[] = {{"from A's sequence", From::ASequence, 1},
                          {"from B's sequence", From::BSequence, 2},
                          {"from B's Update", From::BUpdate, 0}};
    // The cases share one world, and objects of earlier cases stay in it. They do not disturb the
    // log, as their starts and sequences are over and their updates log nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe* a = Make("A");
        auto* q = world.CreateObject("Q")->AddComponent<Idler>();
        Probe* b = Make("B");
        world.Activate({a->gameObject(), q->gameObject(), b->gameObject()});
        Frame();
        hookLog.clear();
        // Each case runs four frames, so this is 1, then 5, then 9, and the expected frame has to
        // be relative to it.
        const long asked = Time::frameCount;
        auto startQ = [q] { q->StartCoroutine(q->Tick()); };
        // A waiting starter asked in frame 1 wakes in frame 2. From A, Q is still ahead in that
        // pass and logs "Q.frame2"; from B it is behind and logs "Q.frame3".
        Probe* starter = c.from == From::ASequence ? a : b;
        if (c.from == From::BUpdate)
            b->onNextUpdate = startQ;
        else
            starter->StartCoroutine(starter->RunAfter<WaitFrame>(startQ));
        for (int i = 0; i < 3; ++i) Frame();
        EXPECT_EQ(hookLog, (std::vector<std::string>{"Q.frame" +
                                                     std::to_string(asked + c.frameAfterStart)}));
        // One frame before the start and three after it. A fifth update would mean that adding Q
        // during the update pass made it visit B again.
        EXPECT_EQ(b->count, 4);
    }
}

TEST_F(CoreTest, SwitchingOwnerOffStopsSequencesAndOnAgainDoesNotRestartThem) {
    Probe* a = Make("A");
    world.Activate({a->gameObject()});
    a->StartCoroutine(a->Steps());
    a->gameObject()->SetActive(false);
    EXPECT_FALSE(a->HasRunningCoroutines());
    a->gameObject()->SetActive(true);
    // Ten frames are a full second, twice the wait that was pending when the owner went off.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(std::count(hookLog.begin(), hookLog.end(), "A.step1"), 0);
}

TEST_F(CoreTest, SequenceThatSwitchesItsOwnerOffEndsSafely) {
    Probe* a = Make("A");
    world.Activate({a->gameObject()});
    a->StartCoroutine(a->SwitchSelfOff());
    // The wait begins in frame 0, whose pass it skips, so the sequence switches its owner off only
    // in the second frame.
    Frame();
    Frame();
    EXPECT_FALSE(a->enabled());
    EXPECT_FALSE(a->HasRunningCoroutines());
    EXPECT_EQ(std::count(hookLog.begin(), hookLog.end(), "A.after-off"), 1);
    EXPECT_EQ(std::count(hookLog.begin(), hookLog.end(), "A.never"), 0);
}

TEST_F(CoreTest, SequenceOnInactiveComponentIsNotStarted) {
    Probe* a = Make("A");
    world.Activate({a->gameObject()});
    a->SetEnabled(false);
    // Calling Steps only makes the sequence; its body begins inside StartCoroutine. A refusal
    // therefore gives a false result and leaves even step0 unlogged.
    EXPECT_FALSE(a->StartCoroutine(a->Steps()));
    EXPECT_EQ(std::count(hookLog.begin(), hookLog.end(), "A.step0"), 0);
}

TEST_F(CoreTest, PathsFindObjectsByNameIndexTagAndRelation) {
    Probe* root = Make("Root");
    Probe* c0 = Make("Child", &root->transform());
    Probe* c1 = Make("Child", &root->transform());
    Probe* leaf = Make("Leaf", &c1->transform());
    c0->gameObject()->tag = "T";
    leaf->gameObject()->tag = "T";
    world.Activate({root->gameObject()});
    // A leading "/" starts at the roots and "@" searches by tag; other paths start at `from`. "#N"
    // counts from 0 and a missing number means 0, so "Child" is the first and "Child#1" the
    // second. A path that finds nothing gives null.
    struct Case {
        GameObject* from;
        const char* path;
        GameObject* want;
    } cases[] = {
        {nullptr, "/Root", root->gameObject()},
        {nullptr, "/Root/Child", c0->gameObject()},
        {nullptr, "/Root/Child#1/Leaf", leaf->gameObject()},
        {nullptr, "@T", c0->gameObject()},
        {nullptr, "@T#1", leaf->gameObject()},
        {leaf->gameObject(), ".", leaf->gameObject()},
        {leaf->gameObject(), "..", c1->gameObject()},
        {leaf->gameObject(), "../../Child", c0->gameObject()},
        {root->gameObject(), "Child#1/Leaf", leaf->gameObject()},
        {nullptr, "/Root/Child#2", nullptr},
        {nullptr, "/Nope", nullptr},
        {nullptr, "@T#5", nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(world.FindPath(c.from, c.path), c.want) << c.path;
    // The index is written only where it is not 0, hence no "#0" after Root or Leaf.
    EXPECT_EQ(world.PathOf(leaf->gameObject()), "/Root/Child#1/Leaf");
    EXPECT_EQ(world.FindPath(nullptr, world.PathOf(c1->gameObject())), c1->gameObject());
}

// Only siblings of the same name count towards "#N", however the others are interleaved.
TEST_F(CoreTest, PathsNumberSiblingsOfOneNameAmongOthers) {
    Probe* root = Make("Root");
    // By name these are Child 0, Other 0, Child 1, Other 1 and Child 2, so the sibling at position
    // 4 has the path "Child#2".
    const char* names[] = {"Child", "Other", "Child", "Other", "Child"};
    std::vector<GameObject*> kids;
    for (const char* n : names) kids.push_back(Make(n, &root->transform())->gameObject());
    GameObject* leaf = Make("Leaf", &kids[4]->transform())->gameObject();
    world.Activate({root->gameObject()});
    // In the order root, kids, leaf, which has to match `objects` below. The leaf hangs under the
    // last kid, so the same list also fits the order of the state dump.
    const std::vector<std::string> paths = {
        "/Root",         "/Root/Child",   "/Root/Other",       "/Root/Child#1",
        "/Root/Other#1", "/Root/Child#2", "/Root/Child#2/Leaf"};
    std::vector<GameObject*> objects = {root->gameObject()};
    objects.insert(objects.end(), kids.begin(), kids.end());
    objects.push_back(leaf);
    for (size_t i = 0; i < objects.size(); ++i) {
        EXPECT_EQ(world.PathOf(objects[i]), paths[i]);
        EXPECT_EQ(world.FindPath(nullptr, paths[i]), objects[i]) << paths[i];
    }
    // The state dump names every object by the same path.
    nlohmann::json dump = nlohmann::json::parse(DumpState(world));
    std::vector<std::string> dumped;
    for (const auto& o : dump["objects"]) dumped.push_back(o["path"]);
    // Comparing the whole list also catches an object that the dump leaves out or lists twice.
    EXPECT_EQ(dumped, paths);
}

// A replay reaches the N-th object of a name or tag, and nothing when there are fewer.
TEST_F(CoreTest, ReplayEventsFindTheNumberedObject) {
    Probe* root = Make("Root");
    std::vector<Probe*> kids;
    for (const char* n : {"Child", "Other", "Child", "Other"})
        kids.push_back(Make(n, &root->transform()));
    // The second tagged object is also the second Other, so "@T#1" and "/Root/Other#1" reach the
    // same probe by different routes.
    kids[0]->gameObject()->tag = kids[3]->gameObject()->tag = "T";
    world.Activate({root->gameObject()});
    Input input;
    Replay replay = Replay::Parse(
        "0 place /Root/Child#1 3 4  # the second Child\n"
        "0 set /Root/Other#1 Probe count 7\n"
        "0 set @T#1 Probe label tagged\n"
        "1 place /Root/Other#2 0 0\n",
        "r.txt");
    // Applies the three events of frame 0 only. Paths are looked up when an event is applied, not
    // when it is parsed, so the bad path of frame 1 does no harm yet.
    replay.Apply(world, input, 0);
    EXPECT_EQ(kids[2]->transform().position().xy(), Vec2(3, 4));
    EXPECT_EQ(kids[0]->transform().position().xy(), Vec2(0, 0));
    EXPECT_EQ(kids[3]->count, 7);
    EXPECT_EQ(kids[1]->count, 0);
    EXPECT_EQ(kids[3]->label, "tagged");
    EXPECT_EQ(kids[0]->label, "Child");
    try {
        replay.Apply(world, input, 1);
        ADD_FAILURE() << "a third Other was found";
    } catch (const DataError& e) {
        // The event keeps the line it was read from, so a failure during play can still point into
        // the file.
        EXPECT_STREQ(e.what(), "r.txt:4: no object at '/Root/Other#2'");
    }
}

TEST_F(CoreTest, FindSkipsInactiveObjects) {
    Probe* a = Make("MainGame");
    world.Activate({a->gameObject()});
    EXPECT_EQ(world.Find("MainGame"), a->gameObject());
    a->gameObject()->SetActive(false);
    EXPECT_EQ(world.Find("MainGame"), nullptr);
}

TEST_F(CoreTest, ReparentingKeepsWorldPositionAndMovesWithParent) {
    Probe* a = Make("A");
    Probe* b = Make("B");
    world.Activate({a->gameObject(), b->gameObject()});
    a->transform().SetPosition({2, 3, 0});
    b->transform().SetPosition({5, 5, 0});
    b->transform().SetParent(&a->transform());
    // The world position stays at 5 while the local one becomes 5 - 2 = 3. Once the parent moves
    // to the origin, the world position is 3 as well.
    EXPECT_FLOAT_EQ(b->transform().position().x, 5);
    EXPECT_FLOAT_EQ(b->transform().localPosition().x, 3);
    a->transform().SetPosition({0, 0, 0});
    EXPECT_FLOAT_EQ(b->transform().position().x, 3);
    b->transform().SetAsFirstSibling();
    EXPECT_EQ(a->transform().GetChild(0), &b->transform());
}

TEST_F(CoreTest, UpDirectionTurnsAboutZ) {
    Probe* a = Make("A");
    world.Activate({a->gameObject()});
    // Up is (0, 1) when unrotated. This direction lies a quarter of the way round to the left and
    // down, 45 degrees counter-clockwise, which counts as positive.
    Vec2 n = Vec2{-1, 1}.Normalized();
    a->transform().SetUp(n);
    EXPECT_NEAR(a->transform().up().x, n.x, 1e-6);
    EXPECT_NEAR(a->transform().up().y, n.y, 1e-6);
    EXPECT_NEAR(a->transform().rotation(), 45.0f, 1e-4);
}

TEST_F(CoreTest, DestroyRemovesAtEndOfFrameAfterDisabled) {
    Probe* a = Make("A");
    Make("B", &a->transform());
    world.Activate({a->gameObject()});
    world.Destroy(a->gameObject());
    EXPECT_NE(world.Find("A"), nullptr);  // still there until the frame ends
    Frame();
    EXPECT_EQ(world.FindPath(nullptr, "/A"), nullptr);
    // B was never passed to Destroy: removing a parent takes its children along, and they still
    // get their OnDisable.
    EXPECT_NE(std::find(hookLog.begin(), hookLog.end(), "B.disabled"), hookLog.end());
}

// --- Scene data -------------------------------------------------------------------------

struct SceneDataTest : CoreTest {
    std::filesystem::path dir;
    void SetUp() override {
        CoreTest::SetUp();
        // A fresh name each time: other builds may run these tests at the same moment.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "nibbet-core-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters in the buffer, so it needs writable
        // memory, and `dir` can be set only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Write(const std::string& name, const std::string& text) {
        auto p = dir / name;
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the path is returned.
        std::ofstream(p) << text;
        return p.string();
    }
};

TEST_F(SceneDataTest, PrefabInstancesTakeOverridesAndResolveReferences) {
    std::string prefab = Write("thing.json", R"({
        "name": "Thing",
        "components": [{"type": "Probe", "label": "root", "other": "Part"}],
        "children": [{"name": "Part", "components": [{"type": "Probe", "label": "part", "count": 3}]}]
    })");
    // The raw string is closed and reopened around the prefab's path, which is known only at run
    // time. Override keys have the form PATH:TYPE, where "." is the root of the instance.
    std::string scene = R"({"objects": [
        {"name": "Anchor", "tag": "Here", "position": [1, 2]},
        {"prefab": ")" + prefab +
                        R"(", "name": "Placed", "position": [4, 5, 0],
         "override": {"Part:Probe": {"count": 7}, ".:Probe": {"target": "@Here"}}}
    ]})";
    BuildScene(world, nlohmann::json::parse(scene), "test scene");
    GameObject* placed = world.FindPath(nullptr, "/Placed");
    ASSERT_NE(placed, nullptr);
    auto* root = placed->GetComponent<Probe>();
    EXPECT_EQ(root->label, "root");
    ASSERT_NE(root->other, nullptr);
    // The override's 7 wins over the prefab's 3, and "Part" in the prefab leads to the child of
    // this very instance.
    EXPECT_EQ(root->other->count, 7);
    // This reference leaves the prefab: the tag belongs to an object of the scene around it.
    EXPECT_EQ(root->target, world.FindPath(nullptr, "/Anchor"));
    EXPECT_FLOAT_EQ(placed->transform().position().x, 4);
}

TEST_F(SceneDataTest, APrefabInstanceSwapsAComponentOfItsRootForItsOwn) {
    std::string prefab = Write("thing.json", R"({
        "name": "Thing", "components": [{"type": "Probe", "label": "prefab's"}]})");
    std::string scene = R"({"objects": [{"prefab": ")" + prefab + R"(", "name": "Placed",
        "removeComponents": ["Probe"], "components": [{"type": "Probe", "label": "own"}]}]})";
    BuildScene(world, nlohmann::json::parse(scene), "test scene");
    GameObject* placed = world.FindPath(nullptr, "/Placed");
    ASSERT_NE(placed, nullptr);
    // Removal applies to what the prefab brings and not to what the instance adds; otherwise the
    // instance's own Probe would be gone too, or both would be present.
    ASSERT_EQ(placed->components().size(), 1u);
    EXPECT_EQ(placed->GetComponent<Probe>()->label, "own");
}

TEST_F(SceneDataTest, BadSceneDataNamesTheFileAndTheProblemAndLeavesNothingBehind) {
    // The rows fail at different depths, from a missing "objects" list to a reference that finds
    // no target. Since count is an int, both 1e20 and -3000000000 lie outside its range, which
    // ends near 2.1 billion either way.
    struct Case {
        const char* scene;
        const char* message;
    } cases[] = {
        {R"({"objects": [{"components": [{"type": "Nope"}]}]})", "unknown component type 'Nope'"},
        {R"({"objects": [{"components": [{"type": "Probe", "speed": 1}]}]})", "no field 'speed'"},
        {R"({"objects": [{"components": [{"type": "Probe", "count": "x"}]}]})", "Probe.count"},
        {R"({"objects": [{"components": [{"type": "Probe", "count": 1e20}]}]})", "out of range"},
        {R"({"objects": [{"components": [{"type": "Probe", "count": -3000000000}]}]})",
         "out of range"},
        {R"({"objects": [{"components": [{"type": "Probe", "other": "/Missing"}]}]})",
         "no object at path '/Missing'"},
        {R"({"objects": [{"layer": "NoSuchLayer"}]})", "unknown layer"},
        {R"({"objects": [{"components": [{"type": "Button", "keys": ["escape", "backspce"]}]}]})",
         "Button.keys: unknown key 'backspce'"},
        {R"({"objects": [{"components": [{"type": "Button", "keys": [8]}]}]})",
         "Button.keys: expected a key name"},
        {R"({"objects": [{"prefab": "does/not/exist.json"}]})", "does/not/exist.json"},
        {R"({"things": []})", "needs an \"objects\" list"},
        {R"({"objects": [{"prefab": ")"
         "PREFAB"
         R"(", "override": {".:Typo": {"x": 1}}}]})",
         "unknown component type 'Typo'"},
        {R"({"objects": [{"prefab": ")"
         "PREFAB"
         R"(", "removeComponents": ["Camera"]}]})",
         "the prefab has no Camera"},
    };
    std::string prefab = Write("p.json", R"({"name": "P", "components": [{"type": "Probe"}]})");
    for (const auto& c : cases) {
        std::string text = c.scene;
        // The rows are fixed text, but the prefab lies in a directory made at run time, so its
        // path replaces the six letters of the marker.
        if (auto at = text.find("PREFAB"); at != std::string::npos) text.replace(at, 6, prefab);
        try {
            BuildScene(world, nlohmann::json::parse(text), "scenes/bad.json");
            ADD_FAILURE() << "no error for " << c.scene;
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find("scenes/bad.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        // The rows share one world, so a failed build has to take back the objects it had already
        // made, even when the error comes late.
        EXPECT_TRUE(world.roots().empty()) << c.scene;
    }
}

// Text from maps and replays may hold any bytes; the message shows them replaced.
TEST_F(SceneDataTest, BytesThatAreNotUtf8AppearReplacedInTheMessage) {
    // The bytes 0xff and 0xfe never occur in UTF-8. Each is shown as the replacement character,
    // whose encoding is ef bf bd, hence two of them in the message. The value is built in memory
    // because the JSON parser would reject it in a text.
    nlohmann::json probe = {{"type", "Probe"}, {"count", "\xff\xfe"}};
    nlohmann::json object = {{"components", nlohmann::json::array({probe})}};
    try {
        BuildScene(world, {{"objects", nlohmann::json::array({object})}}, "scenes/bad.json");
        FAIL();
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("expected a number, got \"\xef\xbf\xbd\xef\xbf\xbd\""),
                  std::string::npos)
            << e.what();
    }
}

TEST_F(SceneDataTest, NestingThatWouldOverflowTheStackIsRefused) {
    // The path is needed before the file exists, because the file's text names itself as its own
    // child and so nests without end.
    std::string self = (dir / "self.json").string();
    Write("self.json", R"({"name": "Again", "children": [{"prefab": ")" + self + R"("}]})");
    nlohmann::json deepChildren = nlohmann::json::object();
    // Each turn wraps the tree so far as the only child of a new object, giving 2000 levels within
    // one scene.
    for (int i = 0; i < 2000; ++i) deepChildren = {{"children", {std::move(deepChildren)}}};
    // The message names the file in which the limit was passed: the prefab for the first case, the
    // scene for the second.
    const std::pair<nlohmann::json, std::string> cases[] = {
        {{{"prefab", self}}, self + ": objects nested more than"},
        {deepChildren, "scenes/deep.json: objects nested more than"},
    };
    for (const auto& [node, message] : cases) {
        try {
            BuildScene(world, {{"objects", {node}}}, "scenes/deep.json");
            ADD_FAILURE() << message;
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
        EXPECT_TRUE(world.roots().empty());
    }

    // Here the nesting is in the raw JSON, so the check belongs to LoadJsonAsset and applies
    // before any scene is built.
    std::string deep = Write("deep.json", std::string(100000, '[') + std::string(100000, ']'));
    try {
        LoadJsonAsset(deep);
        FAIL();
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("deep.json: nested more than"), std::string::npos);
    }
}

TEST(ProjectSettings, FieldsOfTheWrongTypeAreNamed) {
    World world;
    Physics physics;
    // Most rows begin with a valid "layers" list, so that checking gets past it and reaches the
    // faulty key.
    const std::pair<const char*, const char*> cases[] = {
        {R"([1, 2])", "project.json: must be a JSON object"},
        {R"({"layers": "Default"})", "'layers' must be a list of layer names"},
        {R"({"layers": [1]})", "layers must be names, got 1"},
        {R"({"layers": ["Default"], "collide": []})", "'collide' must be an object"},
        {R"({"layers": ["Default"], "collide": {"Default": "Default"}})",
         "'Default' must list layers"},
        {R"({"layers": ["Default"], "sortingLayers": [null]})", "sortingLayers must be names"},
        {R"({"layers": ["Default"], "gravity": [0, "down"]})", "expected a number"},
        {R"({"layers": ["Default"], "gravity": 9.81})", "'gravity' must be [x, y]"},
        {R"({"layers": ["Default"], "build": {"0": 5}})", "scene paths must be strings"},
        {R"({"layers": ["Default"], "build": {"1x": "a.json"}})", "'1x' is not a build index"},
    };
    for (const auto& [text, message] : cases) {
        try {
            ApplyProjectSettings(nlohmann::json::parse(text), world, physics);
            ADD_FAILURE() << "accepted " << text;
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
    LoadProjectSettings(world, physics);  // the layers of the game again, for later tests
}

TEST_F(SceneDataTest, MalformedJsonFileIsReportedByName) {
    std::string bad = Write("broken.json", "{ not json");
    try {
        LoadJsonAsset(bad);
        FAIL();
    } catch (const DataError& e) {
        // The temporary directory in front of the name differs on each run, so only the end of the
        // path is compared.
        EXPECT_NE(std::string(e.what()).find("broken.json: not valid JSON"), std::string::npos);
    }
}

TEST_F(SceneDataTest, OperationsAreCalledByName) {
    Probe* a = Make("A");
    world.Activate({a->gameObject()});
    const OpInfo* op = a->Type().FindOp("Bump");
    ASSERT_NE(op, nullptr);
    // The operation is found through the type and carries no object of its own, so the component
    // to act on is passed in.
    op->call(*a);
    // No frame has run, so Update added nothing and the 100 comes from Bump alone.
    EXPECT_EQ(a->count, 100);
    EXPECT_EQ(a->Type().FindOp("Missing"), nullptr);
}

}  // namespace
}  // namespace nb
