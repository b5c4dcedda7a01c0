/*
 * Steps the engine's world frame by frame and checks which component hooks run, in what order and
 * how often. Recorder components write "name:hook" lines into one log held by the fixture; a test
 * builds objects, awakens them, steps frames and compares that log. Objects have to be passed to
 * Awaken before frames reach their hooks. Other tests check scene unloading, parenting, lookups by
 * name and type, and the random generator, which needs no world.
 */
#include "engine/core/World.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/SceneLoader.h"
#include "support/LoggedErrors.h"

#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

namespace {

using engine::GameObject;

// Records every hook it receives as "name:hook".
class Recorder : public engine::Component {
public:
    Recorder()
    {
        // Registers the method under a name, which is how Invoke("Ring", delay) finds it. The
        // lambda holds this, so it must not outlive the component.
        ExposeMethod("Ring", [this] { Note("Ring"); });
    }

    void Awake() override { Note("Awake"); }
    void Start() override
    {
        // The line is written before the callback runs, so it stands in the log even when the
        // callback throws or destroys something.
        Note("Start");
        if (onStart) onStart();
    }
    void Update() override
    {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void EndOfFrame() override { Note("EndOfFrame"); }
    void OnApplicationQuit() override { Note("Quit"); }
    void OnDestroy() override { Note("Destroy"); }

    // Must be set before the first hook runs, as Note writes through it without a null check.
    std::vector<std::string>* log = nullptr;
    std::function<void()> onStart;
    std::function<void()> onUpdate;

private:
    void Note(const char* hook) { log->push_back(Object().Name() + ":" + hook); }
};

class WorldTest : public ::testing::Test {
protected:
    // Builds the object but does not awaken it, which leaves time to set the log and callbacks.
    // The caller awakens it; without a parent it becomes a root.
    Recorder& Make(const std::string& name, GameObject* parent = nullptr)
    {
        GameObject& object = world().CreateObject(name, parent);
        auto& r = object.AddComponent<Recorder>();
        r.log = &log;
        return r;
    }
    engine::World& world() { return eng.GetWorld(); }
    // A frame lasts 0.1 seconds, which the delayed call test counts on.
    void Frame() { eng.Step(0.1); }

    std::vector<std::string> log; // before the engine: hooks write to it while it shuts down
    engine::Engine eng{{}};
};

TEST_F(WorldTest, EveryAwakeOfATreeRunsBeforeAnyStartThenUpdateThenEndOfFrame)
{
    Recorder& a = Make("a");
    Make("b", &a.Object());
    // Awakening the parent reaches the child too, and no Start runs until the first frame.
    world().Awaken(a.Object());
    EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "b:Awake"}));
    log.clear();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a:Start", "b:Start", "a:Update", "b:Update",
                                             "a:EndOfFrame", "b:EndOfFrame"}));
}

TEST_F(WorldTest, ComponentCreatedDuringAFrameStartsAtTheNextFrame)
{
    Recorder& a = Make("a");
    a.onUpdate = [&] {
        a.onUpdate = nullptr;
        GameObject& late = world().CreateObject("late");
        late.AddComponent<Recorder>().log = &log;
        world().Awaken(late);
    };
    world().Awaken(a.Object());
    Frame();
    // The late object was awakened in the middle of the frame: its Awake ran at once, while its
    // Start waits.
    EXPECT_EQ(std::count(log.begin(), log.end(), "late:Start"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "late:Awake"), 1);
    // The window's loop must not sleep until the next input with a Start still to run.
    EXPECT_TRUE(world().StartsPending());
    // A wake time equal to now means no sleep at all. Once the Start has run, infinity means
    // nothing is scheduled.
    EXPECT_EQ(eng.NextWakeTime(), eng.GetTime().NowSeconds());
    log.clear();
    Frame();
    EXPECT_EQ(log.front(), "late:Start");
    EXPECT_FALSE(world().StartsPending());
    EXPECT_EQ(eng.NextWakeTime(), std::numeric_limits<double>::infinity());
}

TEST_F(WorldTest, DestroyTakesEffectAtEndOfFrameAndSkipsUnstartedStart)
{
    Recorder& a = Make("a");
    Recorder& b = Make("b");
    world().Awaken(a.Object());
    world().Awaken(b.Object());
    // This runs in the first frame before b's own Start. So b gets no Start, Update or EndOfFrame,
    // yet its Destroy hook still runs, after a's EndOfFrame.
    a.onStart = [&] { GameObject::Destroy(&b.Object()); };
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "b:Awake", "a:Start", "a:Update",
                                             "a:EndOfFrame", "b:Destroy"}));
    EXPECT_EQ(world().FindRoot("b"), nullptr);
}

TEST_F(WorldTest, InactiveObjectWakesWhenActivated)
{
    Recorder& a = Make("a");
    a.Object().SetActive(false);
    // Awakening an inactive object runs no hook, not even Awake. Its whole sequence begins once it
    // is activated.
    world().Awaken(a.Object());
    Frame();
    EXPECT_TRUE(log.empty());
    // Waiting to be shown is no reason for frames.
    EXPECT_FALSE(world().StartsPending());
    a.Object().SetActive(true);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:Start", "a:Update", "a:EndOfFrame"}));
}

TEST_F(WorldTest, DelayedCallRunsWhenDueAndIsCancelledWithItsObject)
{
    Recorder& a = Make("a");
    Recorder& b = Make("b");
    world().Awaken(a.Object());
    world().Awaken(b.Object());
    // With steps of 0.1 the call is not due at 0.1 or 0.2 and runs in the third frame, at 0.3.
    EXPECT_TRUE(a.Invoke("Ring", 0.25f));
    EXPECT_TRUE(b.Invoke("Ring", 0.25f));
    // An unknown method name is reported by the return value, not by an exception.
    EXPECT_FALSE(a.Invoke("NoSuchMethod", 0));
    // The object goes at the end of the first frame, well before its call is due, so the call must
    // be dropped with it.
    GameObject::Destroy(&b.Object());
    Frame();
    Frame();
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:Ring"), 0);
    Frame();
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:Ring"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "b:Ring"), 0);
}

TEST_F(WorldTest, QuitRunsQuitHooksThenDestroysEverything)
{
    Recorder& a = Make("a");
    world().Awaken(a.Object());
    Frame();
    log.clear();
    eng.Shutdown();
    EXPECT_EQ(log, (std::vector<std::string>{"a:Quit", "a:Destroy"}));
    EXPECT_EQ(world().RootCount(), 0);
}

TEST_F(WorldTest, PersistentRootsSurviveASceneUnload)
{
    Recorder& kept = Make("kept");
    Make("gone");
    // The mark is set per root, and the unload then takes the unmarked one. Neither object needs
    // to be awakened for this.
    kept.Object().DontDestroyOnLoad();
    world().UnloadScene();
    EXPECT_NE(world().FindRoot("kept"), nullptr);
    EXPECT_EQ(world().FindRoot("gone"), nullptr);
}

// A component that changes the scene from its Update would free the objects the frame is
// walking: refused, and the world is left as it was.
TEST_F(WorldTest, SceneChangesInsideAFrameAreRefused)
{
#ifdef NDEBUG
    // With assertions on, the refusal is logged in the death test's own child process.
    ExpectErrorLog("LoadScene Scenes/Main refused: a scene cannot change inside a frame");
    ExpectErrorLog("UnloadScene refused: a scene cannot change inside a frame");
#endif
    // The first half of each pair is also the start of the logged message, from which the expected
    // error is built below.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"UnloadScene", [this] { world().UnloadScene(); }},
        {"LoadScene Scenes/Main", [this] { engine::LoadScene(eng, "Scenes/Main"); }},
    };
    for (const auto& [what, change] : changes) {
        Recorder& a = Make("a");
        world().Awaken(a.Object());
        a.onUpdate = change;
        std::vector<std::string> errors;
        // The sink writes to a vector local to this pass, so the previous sink has to be put back
        // before the pass ends.
        const auto previous = engine::SetLogSink([&](engine::LogSeverity s, std::string_view m) {
            if (s == engine::LogSeverity::Error) errors.emplace_back(m);
        });
        // With assertions on, the frame runs in a child process that must die with this message.
        // With NDEBUG the macro simply runs the frame here, so the refusal can be read from the
        // collected errors.
        EXPECT_DEBUG_DEATH(Frame(), "cannot change inside a frame") << what;
        engine::SetLogSink(previous);
#ifdef NDEBUG
        EXPECT_EQ(errors, std::vector<std::string>{std::string(what) +
                                                   " refused: a scene cannot change inside a "
                                                   "frame"});
        EXPECT_EQ(world().FindRoot("a"), &a.Object()) << what;
#endif
        // The same unload must succeed outside a frame, which also clears the world for the next
        // pass.
        a.onUpdate = nullptr;
        world().UnloadScene();
        EXPECT_EQ(world().RootCount(), 0) << what << ": refused only inside a frame";
    }
}

TEST_F(WorldTest, ReparentingKeepsWorldPositionOrLocalPlacement)
{
    GameObject& p1 = world().CreateObject("p1");
    GameObject& p2 = world().CreateObject("p2");
    p1.SetLocalPosition({10, 20});
    p2.SetLocalPosition({100, 200});
    GameObject& child = world().CreateObject("c", &p1);
    child.SetLocalPosition({1, 2});
    // The child stands at (10+1, 20+2) = (11, 22) in the world. To stay there under p2 its local
    // position becomes (11-100, 22-200) = (-89, -178), which KeepLocal then carries over to p1
    // unchanged.
    child.SetParent(&p2, engine::Placement::KeepWorld);
    EXPECT_EQ(child.Position(), (engine::Vec2{11, 22}));
    EXPECT_EQ(p2.GetChild(0), &child);
    EXPECT_EQ(p1.ChildCount(), 0);
    child.SetParent(&p1, engine::Placement::KeepLocal);
    EXPECT_EQ(child.LocalPosition(), (engine::Vec2{-89, -178}));
    // An object cannot become its own descendant.
    p1.SetParent(&child);
    EXPECT_EQ(p1.Parent(), nullptr);
}

TEST_F(WorldTest, FindDescendantIsPreOrderAndNeverMatchesItself)
{
    GameObject& root = world().CreateObject("x");
    GameObject& a = world().CreateObject("a", &root);
    GameObject& deep = world().CreateObject("x", &a);
    world().CreateObject("x", &root);
    // The search goes down into a before it looks at a's sibling, so the deeper "x" is found
    // before the later direct child of that name.
    EXPECT_EQ(root.FindDescendant("x"), &deep);
    EXPECT_EQ(root.Find("a/x"), &deep);
    EXPECT_EQ(root.FindDescendant("missing"), nullptr);
}

// An interface that is not a Component, as PointerHandler is.
class Tagged {
public:
    virtual ~Tagged() = default;
    int tag = 0;
};
// Tagged is a second base, so its part normally lies at another address than the component. A
// lookup must convert the pointer, not reinterpret it.
class TaggedRecorder : public Recorder, public Tagged {};
class Unused : public engine::Component {};

// Lookups are kept per type, so a component added after one must still be found by it,
// and an interface must come back as the very object, beside the component it is.
TEST_F(WorldTest, ComponentsOfATypeAreFoundInOrderAlsoWhenAddedAfterALookup)
{
    GameObject& object = world().CreateObject("o");
    auto& first = object.AddComponent<TaggedRecorder>();
    // Objects not built by Make need their log set by hand.
    first.log = &log;
    EXPECT_EQ(object.GetComponent<Tagged>(), static_cast<Tagged*>(&first));
    EXPECT_EQ(object.GetComponent<Recorder>(), &first);
    // Added after both types were looked up, so a kept result for Recorder must now include it,
    // while one for Tagged must not.
    auto& plain = object.AddComponent<Recorder>();
    plain.log = &log;
    auto& second = object.AddComponent<TaggedRecorder>();
    second.log = &log;
    std::vector<std::pair<engine::Component*, Tagged*>> tagged;
    for (auto found : object.ComponentsOf<Tagged>())
        tagged.push_back(found);
    EXPECT_EQ(tagged, (std::vector<std::pair<engine::Component*, Tagged*>>{{&first, &first},
                                                                           {&second, &second}}));
    std::vector<Recorder*> recorders;
    // The object's own components are included, not just those of its children.
    object.GetComponentsInChildren(recorders);
    EXPECT_EQ(recorders, (std::vector<Recorder*>{&first, &plain, &second}));
    EXPECT_EQ(object.GetComponent<Unused>(), nullptr);
}

TEST_F(WorldTest, ThrowingHookIsLoggedAndTheFrameGoesOn)
{
    ExpectErrorLog("Unhandled exception: bad frame");
    Recorder& a = Make("a");
    Recorder& b = Make("b");
    a.onUpdate = [] { throw std::runtime_error("bad frame"); };
    world().Awaken(a.Object());
    world().Awaken(b.Object());
    Frame();
    // The exception thrown by a costs b nothing: its Update still runs in the same frame.
    EXPECT_EQ(std::count(log.begin(), log.end(), "b:Update"), 1);
}

TEST(RandomTest, ValueCoversTheClosedUnitIntervalAndRangeExcludesMax)
{
    engine::Random random(42);
    for (int i = 0; i < 10000; ++i) {
        const float v = random.NextValue();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        // The upper bound is left out, so 5 to 7 gives only 5 or 6. The empty range 3 to 3 below
        // gives its lower bound.
        const int32_t r = random.NextRange(5, 7);
        ASSERT_TRUE(r == 5 || r == 6);
    }
    EXPECT_EQ(random.NextRange(3, 3), 3);
    // The width of this range, 2^32 - 1, does not fit in an int32_t.
    EXPECT_EQ(random.NextRange(INT32_MIN, INT32_MAX) < INT32_MAX, true);
}

TEST(RandomTest, SameSeedSameSequenceAndForcedValuesComeFirst)
{
    engine::Random a(7), b(7);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(a.NextValue(), b.NextValue());
    a.ForceValue(1.0f);
    a.ForceRange(9);
    EXPECT_EQ(a.NextValue(), 1.0f);
    // A forced value comes back as given, even 9 outside the range 0 to 2.
    EXPECT_EQ(a.NextRange(0, 2), 9);
    // The forced values used up no draw: both generators are still at the same place in their
    // sequence.
    EXPECT_EQ(a.NextValue(), b.NextValue());
}

} // namespace
