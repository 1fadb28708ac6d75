// Component calls: their order, starts of spawned copies, inactive objects, removal and Ref.
#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace gf::test {
namespace {

// Both Tracer and Sleeper write here, so one list holds the calls of all objects in the order they
// came. It points into the running fixture, which sets it on construction and clears it on
// destruction; while it is null nothing is logged.
std::vector<std::string>* gTrace = nullptr;

// Logs its callbacks as "id:call", so a test can compare the whole list and catch an extra or
// missing call as well as a wrong order.
class Tracer : public Component {
public:
    explicit Tracer(std::string id) : id_(std::move(id)) {}
    void OnCreate() override { Log("create"); }
    void OnStart() override { Log("start"); }
    // Counted, not logged: steps follow their own length and not the frame's, so logging them
    // would tie every exact trace to the step timing.
    void OnPhysicsTick() override { ++physicsTicks; }
    void OnFrame() override { Log("frame"); }
    void OnLateFrame() override { Log("late"); }
    void OnShown() override { Log("shown"); }
    void OnHidden() override { Log("hidden"); }
    void OnRemove() override { Log("remove"); }
    int physicsTicks = 0;

private:
    void Log(const char* what) {
        if (gTrace) gTrace->push_back(id_ + ":" + what);
    }
    std::string id_;
};

class LifecycleTest : public EngineTest {
protected:
    LifecycleTest() { gTrace = &trace; }
    ~LifecycleTest() override {
        // The engine goes first because calls made while it is torn down may still log. Left to
        // the base class, it would outlive trace, which is a member of this class and is destroyed
        // earlier.
        engine.reset();
        gTrace = nullptr;
    }
    std::vector<std::string> trace;
};

TEST_F(LifecycleTest, BuildCreatesEverythingBeforeAnyStartAndStartsBeforeTheFirstFrame) {
    scene().Build([](Scene& s) {
        s.CreateObject("a").AddComponent<Tracer>("a");
        s.CreateObject("b").AddComponent<Tracer>("b");
    });
    // Both creations are done when Build returns, and neither object has started: that waits for a
    // frame.
    EXPECT_EQ(trace, (std::vector<std::string>{"a:create", "b:create"}));
    Frames(1);
    // Each pass goes through all objects before the next begins: both starts, both frames, both
    // lates, and not a's three calls followed by b's.
    EXPECT_EQ(trace, (std::vector<std::string>{"a:create", "b:create", "a:start", "b:start", "a:frame",
                                               "b:frame", "a:late", "b:late"}));
}

TEST_F(LifecycleTest, CreationSeesFieldsSetAfterAddComponentInsideABuild) {
    struct Reader : Component {
        int value = 0;
        // -1 tells a creation that did not run from one that ran too early: that one would have
        // seen the 0 of value.
        int seen = -1;
        void OnCreate() override { seen = value; }
    };
    Reader* r = nullptr;
    scene().Build([&](Scene& s) {
        r = &s.CreateObject("r").AddComponent<Reader>();
        // Set after AddComponent has returned. It is still seen by OnCreate, because inside a
        // Build the creation calls wait until the lambda is done.
        r->value = 7;
    });
    EXPECT_EQ(r->seen, 7);
}

TEST_F(LifecycleTest, ACopySpawnedDuringAFrameStartsAtTheNextFrame) {
    struct Spawner : Component {
        Template tpl{"child", [](GameObject& g) { g.AddComponent<Tracer>("c"); }};
        // Keeps the second frame from spawning another copy, which would add a second "c:create"
        // to the trace.
        bool done = false;
        void OnFrame() override {
            if (done) return;
            done = true;
            GameObject& copy = Spawn(tpl, {1, 2, 3});
            // The position must be in place as soon as Spawn returns, not only from the next
            // frame.
            EXPECT_EQ(copy.transform().position(), glm::vec3(1, 2, 3));
        }
    };
    Make().AddComponent<Spawner>();
    Frames(1);
    // The copy is created inside Spawn, but gets no start, frame or late call in this frame,
    // although the late pass was still to come.
    EXPECT_EQ(trace, (std::vector<std::string>{"c:create"}));
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"c:create", "c:start", "c:frame", "c:late"}));
}

TEST_F(LifecycleTest, AnInactiveObjectGetsNoCallsUntilFirstShown) {
    GameObject* hidden = nullptr;
    scene().Build([&](Scene& s) {
        hidden = &s.CreateObject("h");
        hidden->AddComponent<Tracer>("h");
        // Hidden before the Build ends, so even OnCreate is put off.
        hidden->SetActive(false);
    });
    Frames(3);
    EXPECT_TRUE(trace.empty());
    hidden->SetActive(true);
    // The first showing runs the delayed creation at once, inside SetActive, and reports no
    // "shown". The start still waits for the next frame.
    EXPECT_EQ(trace, (std::vector<std::string>{"h:create"}));
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"h:create", "h:start", "h:frame", "h:late"}));
    trace.clear();
    hidden->SetActive(false);
    Frames(2);
    hidden->SetActive(true);
    // Once created, an object gets only the hidden and shown calls from SetActive. The two frames
    // in between add nothing, and the creation is not repeated.
    EXPECT_EQ(trace, (std::vector<std::string>{"h:hidden", "h:shown"}));
}

// The tick passes keep their own copy of each owner's state: hiding or showing must reach all three, also
// when done in the middle of a pass by a component called before.
TEST_F(LifecycleTest, HidingDuringAPassStopsEveryTickOfTheHiddenAndShowingBringsThemBack) {
    struct Switcher : Component {
        GameObject* other = nullptr;
        int flipAt = -1, frames = 0;
        void OnFrame() override {
            // Compares the count before this call. After two frames the count is 2, so a flipAt of
            // 2 flips on the very next call; -1 matches no count.
            if (frames++ == flipAt) other->SetActive(!other->activeSelf());
        }
    };
    // Made before the target, so its frame call comes first and the flip happens while the
    // target's own call is still ahead in the pass.
    auto& switcher = Make("s").AddComponent<Switcher>();
    GameObject& target = Make("t");
    auto& tracer = target.AddComponent<Tracer>("t");
    switcher.other = &target;
    Frames(2);
    // Proves that ticks do arrive while shown; with 0 here the later check for an unchanged count
    // would prove nothing.
    ASSERT_GT(tracer.physicsTicks, 0);
    trace.clear();
    switcher.flipAt = switcher.frames;
    Frames(1);
    // Neither "t:frame" nor "t:late" follows: the hiding holds for the rest of the running pass
    // and for the passes after it.
    EXPECT_EQ(trace, (std::vector<std::string>{"t:hidden"}));
    // Taken after the frame that hides, since that frame's physics steps run before its frame
    // calls and may still have reached the target.
    const int ticksWhenHidden = tracer.physicsTicks;
    Frames(3);
    EXPECT_EQ(tracer.physicsTicks, ticksWhenHidden);
    EXPECT_EQ(trace, (std::vector<std::string>{"t:hidden"}));
    trace.clear();
    switcher.flipAt = switcher.frames;
    Frames(1);
    // Shown before its turn in the pass, the target gets its frame and late calls in this same
    // frame.
    EXPECT_EQ(trace, (std::vector<std::string>{"t:shown", "t:frame", "t:late"}));
    // A frame lasts 1/60 s and a step 0.02 s, so one frame may hold no step; two frames last 0.033
    // s and hold at least one.
    Frames(2);
    EXPECT_GT(tracer.physicsTicks, ticksWhenHidden);
}

TEST_F(LifecycleTest, HidingAParentHidesItsChildren) {
    GameObject& parent = Make("p");
    GameObject& child = scene().CreateObject("c", &parent.transform());
    child.AddComponent<Tracer>("c");
    // Lets the child start first, so that the trace cleared next holds only what the hiding
    // causes.
    Frames(1);
    trace.clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own flag is untouched; only the answer that takes its parents into account
    // changes.
    EXPECT_TRUE(child.activeSelf());
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"c:hidden"}));
}

TEST_F(LifecycleTest, RemovalHappensAtTheEndOfTheFrameAndRunsOnRemoveOnce) {
    struct Remover : Component {
        Ref<GameObject> target;
        bool seenAliveAfterRemove = false;
        void OnFrame() override {
            if (!target) return;
            Remove(*target);
            // Asking twice in one frame must count as one removal; the counts of "v:remove" and
            // "k:remove" below check it.
            Remove(*target);
            // Read right after the removal was asked for: the object must last until the frame
            // ends, so the Ref still holds.
            seenAliveAfterRemove = static_cast<bool>(target);
        }
    };
    GameObject& victim = Make("victim");
    victim.AddComponent<Tracer>("v");
    GameObject& kid = scene().CreateObject("kid", &victim.transform());
    kid.AddComponent<Tracer>("k");
    // Refs are needed for the checks after the frame: by then the plain references victim and kid
    // refer to objects that are gone.
    Ref<GameObject> kidRef = kid.Self();
    Ref<Tracer> tracerRef = victim.GetRef<Tracer>();
    auto& remover = Make("remover").AddComponent<Remover>();
    remover.target = victim.Self();
    Frames(1);
    EXPECT_TRUE(remover.seenAliveAfterRemove);
    EXPECT_FALSE(remover.target);
    EXPECT_FALSE(tracerRef);
    // The kid was not removed by name; it goes with its parent, and its Ref empties like the
    // others.
    EXPECT_FALSE(kidRef);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "v:remove"), 1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "k:remove"), 1);
    EXPECT_EQ(scene().Find("victim"), nullptr);
}

TEST_F(LifecycleTest, DelayedRemovalFollowsGameTime) {
    GameObject& o = Make("timed");
    Ref<GameObject> ref = o.Self();
    scene().Remove(o, 0.5);
    RunFor(0.45);
    EXPECT_TRUE(ref);
    engine->time().timeScale = 0.0f;
    // Two seconds of frames, far beyond the 0.05 s that are left, so a delay counted in real time
    // would run out here.
    Frames(120);
    EXPECT_TRUE(ref) << "no game time passes while the time scale is 0";
    engine->time().timeScale = 1.0f;
    // 0.45 + 0.06 = 0.51 s of game time, just past the 0.5 s asked for.
    RunFor(0.06);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, NoPhysicsTicksWhileTheTimeScaleIsZero) {
    auto& t = Make().AddComponent<Tracer>("p");
    RunFor(1.0);
    EXPECT_EQ(t.physicsTicks, 50);  // 0.02 s steps
    engine->time().timeScale = 0.0f;
    // About a second of frames, which at normal speed would bring some 50 steps more.
    Frames(60);
    EXPECT_EQ(t.physicsTicks, 50);
}

TEST_F(LifecycleTest, FindFirstSkipsInactiveAndRemovedObjects) {
    GameObject& a = Make("a");
    a.AddComponent<Tracer>("a");
    GameObject& b = Make("b");
    auto& tb = b.AddComponent<Tracer>("b");
    // a is the older match, so finding b shows that the inactive one is really passed over.
    a.SetActive(false);
    EXPECT_EQ(scene().FindFirst<Tracer>(), &tb);
    scene().Remove(b);
    // No frame has run since the removal: the search leaves b out as soon as it is asked for,
    // although b itself goes only at the end of the frame.
    EXPECT_EQ(scene().FindFirst<Tracer>(), nullptr);
}

TEST_F(LifecycleTest, FrameOrderIsPhysicsStartFrameSequencesLateRemoval) {
    struct Orderly : Component {
        std::vector<std::string>* out;
        int lates = 0;
        explicit Orderly(std::vector<std::string>* o) : out(o) {}
        void OnPhysicsTick() override { out->push_back("physics"); }
        void OnStart() override {
            out->push_back("start");
            // The body runs up to its first co_await before the frame call, which is why "sequence
            // begins" comes ahead of "frame".
            Begin(Body());
        }
        void OnFrame() override { out->push_back("frame"); }
        void OnLateFrame() override {
            out->push_back("late");
            // Removal on the second late call closes the trace with "remove" and leaves nothing
            // that could write through out once the test's own vector is gone.
            if (++lates == 2) Remove(gameObject());
        }
        void OnRemove() override { out->push_back("remove"); }
        Sequence Body() {
            out->push_back("sequence begins");
            // Waits out the rest of frame 1. In frame 2 the body goes on after the frame calls and
            // before the late ones.
            co_await NextFrame{};
            out->push_back("sequence");
        }
    };
    engine->time().stepLength = 1.0f / 60.0f;  // one physics step per frame
    std::vector<std::string> order;
    Make().AddComponent<Orderly>(&order);
    Frames(2);
    // Frame 1: the step ran before the start call, so no physics tick yet.
    EXPECT_EQ(order, (std::vector<std::string>{"start", "sequence begins", "frame", "late", "physics",
                                               "frame", "sequence", "late", "remove"}));
}

// Rests its late frames when told to and logs each late call; another one's call can wake it.
class Sleeper : public Component {
public:
    explicit Sleeper(std::string id) : id_(std::move(id)) {}
    void OnLateFrame() override {
        // Logged before any waking or resting, so the call in which a component goes to rest still
        // shows in the trace.
        if (gTrace) gTrace->push_back(id_);
        for (Sleeper* other : wakeOnCall) other->Wake();
        // Wakes the others once; later calls must not wake a component that has gone to rest
        // again.
        wakeOnCall.clear();
        if (restNext) {
            // Cleared before resting, or the first call after waking would send it straight back
            // to rest.
            restNext = false;
            SleepTicks(kTickLate);
        }
    }
    void Wake() { WakeTicks(kTickLate); }
    bool asleep() const { return ticksAsleep(kTickLate); }
    bool restNext = false;
    std::vector<Sleeper*> wakeOnCall;

private:
    std::string id_;
};

TEST_F(LifecycleTest, ARestingComponentIsPassedOverAndWakesInItsPlace) {
    Sleeper* s[3] = {};
    scene().Build([&](Scene& sc) {
        for (int i = 0; i < 3; ++i)
            s[i] = &sc.CreateObject("s").AddComponent<Sleeper>(std::string(1, 'a' + i));
    });
    Frames(1);
    s[1]->restNext = true;
    // b still gets its late call in this frame and goes to rest inside it; it is passed over from
    // the next frame on.
    Frames(1);
    EXPECT_TRUE(s[1]->asleep());
    trace.clear();
    Frames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "c", "a", "c"}));
    trace.clear();
    s[1]->Wake();
    s[1]->Wake();  // once is enough; twice must not list it twice
    Frames(1);
    EXPECT_FALSE(s[1]->asleep());
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b", "c"})) << "back in its place, not at the end";
}

TEST_F(LifecycleTest, AComponentWokenDuringTheLatePassIsCalledThereOnlyIfItComesLater) {
    struct Case {
        const char* what;
        // Indices stand for the ids: 0 is "a" and 4 is "e". With {0, 3} resting and 2 waking them,
        // the pass has gone by a but not yet reached d, which gives b, c, d, e.
        std::vector<int> sleepers;
        int waker;
        std::vector<std::string> pass;  // the pass in which the waker wakes them
    };
    const Case cases[] = {
        {"woken by one before it: called in this pass", {4}, 0, {"a", "b", "c", "d", "e"}},
        {"woken by one after it: from the next pass on", {0}, 4, {"b", "c", "d", "e"}},
        {"woken by its neighbour before it", {1}, 0, {"a", "b", "c", "d", "e"}},
        {"one before and one after the waker", {0, 3}, 2, {"b", "c", "d", "e"}},
        {"all the others, two before it", {0, 1, 3, 4}, 2, {"c", "d", "e"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The scene is shared by all cases; sleepers left from the case before would log into this
        // one's trace.
        scene().Clear();
        Sleeper* s[5] = {};
        scene().Build([&](Scene& sc) {
            for (int i = 0; i < 5; ++i)
                s[i] = &sc.CreateObject("s").AddComponent<Sleeper>(std::string(1, 'a' + i));
        });
        for (const int i : c.sleepers) s[i]->restNext = true;
        // restNext is set before the first frame, so the late call of that frame already puts the
        // chosen ones to rest.
        Frames(2);
        for (const int i : c.sleepers) {
            ASSERT_TRUE(s[i]->asleep());
            s[c.waker]->wakeOnCall.push_back(s[i]);
        }
        trace.clear();
        Frames(1);
        EXPECT_EQ(trace, c.pass);
        trace.clear();
        Frames(1);
        // Whichever side of the waker they are on, one pass later all five are called again, once
        // each and in their first order.
        EXPECT_EQ(trace, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    }
}

TEST_F(LifecycleTest, RemovingARestingComponentsObjectLeavesTheOthersTicking) {
    Sleeper* s[2] = {};
    scene().Build([&](Scene& sc) {
        for (int i = 0; i < 2; ++i)
            s[i] = &sc.CreateObject("s").AddComponent<Sleeper>(std::string(1, 'a' + i));
    });
    s[0]->restNext = true;
    Frames(2);
    scene().Remove(s[0]->gameObject());
    trace.clear();
    Frames(2);
    // a is silent in the first of these frames because it rests, and in the second because it is
    // gone. b must keep its call in both.
    EXPECT_EQ(trace, (std::vector<std::string>{"b", "b"}));
}

// Components share their scene's storage, and a new one may take the place a removed one left, in front
// of older ones: the calls must still follow the start order, not where they sit.
TEST_F(LifecycleTest, AComponentInARemovedOnesStorageTicksAfterTheOlderOnes) {
    Make("a").AddComponent<Tracer>("a");
    Tracer* b = &Make("b").AddComponent<Tracer>("b");
    Tracer& c = Make("c").AddComponent<Tracer>("c");
    Frames(1);
    // Only the address is kept, for comparing: the component itself is gone after the next frame.
    void* const bStorage = b;
    scene().Remove(b->gameObject());
    Frames(1);
    Tracer* d = &Make("d").AddComponent<Tracer>("d");
    ASSERT_EQ(static_cast<void*>(d), bStorage) << "d was expected to take b's storage";
    // d must lie in front of the older c, or calls made in storage order would give the expected
    // trace too.
    ASSERT_LT(static_cast<void*>(d), static_cast<void*>(&c));
    trace.clear();
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"d:start", "a:frame", "c:frame", "d:frame", "a:late", "c:late",
                                               "d:late"}));
}

// A component whose Component part is not at the start of the object: its whole storage must go back,
// or the next component of its size would be built over another one.
TEST_F(LifecycleTest, AComponentWithAnotherBaseFirstGivesBackItsWholeStorage) {
    // A base with a virtual function and data of its own, placed first in Mixed, so that the
    // Component part begins further into the object.
    struct Extra {
        virtual ~Extra() = default;
        long long tag = 7;
    };
    struct Mixed : Extra, Component {
        int* destroyed = nullptr;
        // Counts through a pointer that each test object must be given before it is removed; it
        // starts as null.
        ~Mixed() override { ++*destroyed; }
    };
    int destroyed = 0;
    auto& first = Make("m").AddComponent<Mixed>();
    first.destroyed = &destroyed;
    // dynamic_cast to void* gives the start of the whole object, whichever base the pointer came
    // from.
    void* const storage = dynamic_cast<void*>(&first);
    ASSERT_NE(storage, static_cast<void*>(static_cast<Component*>(&first)));
    scene().Remove(first.gameObject());
    Frames(1);
    EXPECT_EQ(destroyed, 1);
    auto& next = Make("n").AddComponent<Mixed>();
    next.destroyed = &destroyed;
    // Getting the same address again shows that the storage was given back from its true start and
    // not from the Component part.
    EXPECT_EQ(dynamic_cast<void*>(&next), storage);
    // Gone before `destroyed` is.
    scene().Remove(next.gameObject());
    Frames(1);
    EXPECT_EQ(destroyed, 2);
}

}  // namespace
}  // namespace gf::test
