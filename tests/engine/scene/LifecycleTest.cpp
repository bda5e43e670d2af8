/*
 * Pins down the order in which components hear their hooks: through builds, activation,
 * reparenting, prefabs, quitting and teardown. Small components write each hook into one shared
 * journal, and the tests take the journal and compare it with the exact list expected. Taking also
 * empties it, so a test calls it once to discard the setup and again to read what its action
 * caused. Later tests use separate applications to see where Start falls, and builds nested inside
 * Awake.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Prefab.h"
#include "engine/tasks/Task.h"
#include "tests/support/SceneFixture.h"

using engine::GameObject;

namespace {

// Global because components write to it from hooks and destructors, which may run after the
// objects a test holds are gone.
std::vector<std::string> journal;

// Writes every hook it hears into the journal as "name:hook".
class Probe : public engine::Component {
public:
    std::string label;
    explicit Probe(std::string l) : label(std::move(l)) {}

protected:
    void Awake() override { journal.push_back(label + ":awake"); }
    void OnEnable() override { journal.push_back(label + ":enable"); }
    void Start() override { journal.push_back(label + ":start"); }
    void Update() override { journal.push_back(label + ":update"); }
    void LateUpdate() override { journal.push_back(label + ":late"); }
    void OnDisable() override { journal.push_back(label + ":disable"); }
    void OnApplicationQuit() override { journal.push_back(label + ":quit"); }
};

class Lifecycle : public testing_support::SceneFixture {
protected:
    // The journal outlives each test, so it is emptied before a new one starts.
    Lifecycle() { journal.clear(); }
    std::vector<std::string> Take()
    {
        auto j = journal;
        journal.clear();
        return j;
    }
};

using Journal = std::vector<std::string>;

// Each case builds a parent and child with a probe each, acts on them between two frames and
// compares the second frame. The first case has no action and reads the very first frame instead,
// the only one with Start in it.
TEST_F(Lifecycle, HooksRunInFrameOrderAcrossActivation)
{
    struct Case {
        const char* what;
        std::function<void(GameObject& parent, GameObject& child)> act;
        Journal expected;
    };
    const std::vector<Case> cases = {
        {"first frame", [](GameObject&, GameObject&) {},
         {"p:start", "c:start", "p:update", "c:update", "p:late", "c:late"}},
        {"parent off switches the child off too, parents first",
         [](GameObject& p, GameObject&) { p.SetActive(false); }, {"p:disable", "c:disable"}},
        {"child off alone", [](GameObject&, GameObject& c) { c.SetActive(false); }, {"c:disable", "p:update", "p:late"}},
        {"component off", [](GameObject& p, GameObject&) { p.GetComponent<Probe>()->SetEnabled(false); },
         {"p:disable", "c:update", "c:late"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* parent;
        GameObject* child;
        {
            // Holds the hooks back until the block closes. Without it the parent's probe would
            // wake and be enabled before the child's was even added.
            engine::Scene::BuildScope build(scene());
            parent = &scene().CreateObject("parent");
            child = &scene().CreateObject("child", parent);
            parent->AddComponent<Probe>("p");
            child->AddComponent<Probe>("c");
        }
        EXPECT_EQ(Take(), (Journal{"p:awake", "c:awake", "p:enable", "c:enable"})) << "every Awake of a build before its OnEnables";
        if (std::string(c.what) == "first frame") {
            StepFrames(1);
        } else {
            StepFrames(1);
            // Throws away the first frame, Start included, so the expected lists hold only what
            // the action and the frame after it cause.
            Take();
            c.act(*parent, *child);
            StepFrames(1);
        }
        EXPECT_EQ(Take(), c.expected);
        // The cases share one scene, so a tree left active would write its updates into the next
        // case's journal. The disable entries this causes are dropped by the Take that follows.
        parent->SetActive(false);   // keep later cases apart
        Take();
    }
}

TEST_F(Lifecycle, ComponentOnInactiveObjectWaitsForActivation)
{
    GameObject& holder = scene().CreateObject("holder");
    // Comes before the component is added, so not even Awake may run during the two frames below.
    holder.SetActive(false);
    holder.AddComponent<Probe>("x");
    StepFrames(2);
    EXPECT_TRUE(Take().empty());

    holder.SetActive(true);
    // No frame has run since activation: Awake and OnEnable come from within SetActive, while
    // Start waits for the next frame.
    EXPECT_EQ(Take(), (Journal{"x:awake", "x:enable"}));
    StepFrames(1);
    EXPECT_EQ(Take(), (Journal{"x:start", "x:update", "x:late"}));

    holder.SetActive(false);
    holder.SetActive(true);
    StepFrames(1);
    EXPECT_EQ(Take(), (Journal{"x:disable", "x:enable", "x:update", "x:late"})) << "awake and start run once only";
}

TEST_F(Lifecycle, DisabledComponentIsAwokenButNotStartedUntilEnabled)
{
    GameObject* o;
    {
        engine::Scene::BuildScope build(scene());
        o = &scene().CreateObject("o");
        // Inside the build the component is switched off before its hooks run, so OnEnable is not
        // heard at all. Outside a build it would already have been enabled by the time
        // AddComponent returned.
        o->AddComponent<Probe>("x").SetEnabled(false);
    }
    StepFrames(1);
    EXPECT_EQ(Take(), (Journal{"x:awake"}));
    o->GetComponent<Probe>()->SetEnabled(true);
    StepFrames(1);
    EXPECT_EQ(Take(), (Journal{"x:enable", "x:start", "x:update", "x:late"}));
}

TEST_F(Lifecycle, ReparentingUnderAnInactiveParentSwitchesOff)
{
    GameObject& off = scene().CreateObject("off");
    off.SetActive(false);
    GameObject& o = scene().CreateObject("o");
    o.AddComponent<Probe>("x");
    Take();
    // The object's own switch stays on, so only activeInHierarchy turns false. The component is
    // disabled during the call, without waiting for a frame.
    o.SetParent(&off);
    EXPECT_FALSE(o.activeInHierarchy());
    EXPECT_TRUE(o.activeSelf());
    EXPECT_EQ(Take(), (Journal{"x:disable"}));
}

TEST_F(Lifecycle, QuitTellsEveryLiveComponentThenSwitchesThemOff)
{
    scene().CreateObject("a").AddComponent<Probe>("a");
    GameObject& b = scene().CreateObject("b");
    b.AddComponent<Probe>("b");
    // An inactive object is not told of the quit, so b is missing from the journal below.
    b.SetActive(false);
    StepFrames(1);
    Take();
    app.Quit();
    EXPECT_EQ(Take(), (Journal{"a:quit", "a:disable"}));
    app.Quit();
    EXPECT_TRUE(Take().empty()) << "a second quit changes nothing";
}

TEST_F(Lifecycle, PrefabBuildsAFreshTreeAndRunsHooksOnceComplete)
{
    // The builder runs anew for each Instantiate, so the two crates share no objects.
    engine::Prefab crate("Crate", [](GameObject& root) {
        auto& lid = root.scene().CreateObject("Lid", &root);
        lid.transform().SetLocalPosition({0, 1, 0});
        root.AddComponent<Probe>("crate").label = "crate";   // set before its hooks run
    });
    GameObject& parent = scene().CreateObject("shelf");
    parent.transform().SetPosition({5, 0, 0});
    GameObject& a = crate.Instantiate(scene(), &parent);
    GameObject& b = crate.Instantiate(scene(), {0, 0, 9}, engine::Quat(1, 0, 0, 0));
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.children().size(), 1u);
    // The lid sits at local {0, 1, 0} under a crate on a shelf at x = 5, so its world x is 5 as
    // well.
    EXPECT_FLOAT_EQ(a.children()[0]->transform().position().x, 5.0f);
    EXPECT_FLOAT_EQ(b.transform().position().z, 9.0f);
    // Each Instantiate is a build of its own that finishes its hooks before returning. Shared
    // between the two calls, both awakes would come before both enables.
    EXPECT_EQ(Take(), (Journal{"crate:awake", "crate:enable", "crate:awake", "crate:enable"}));
}

TEST_F(Lifecycle, FindsByTagNameAndTypeSeeActiveObjectsOnly)
{
    GameObject& a = scene().CreateObject("Alpha");
    a.tag = "Player";
    a.AddComponent<Probe>("a");
    GameObject& hidden = scene().CreateObject("Hidden");
    hidden.tag = "Player";
    hidden.SetActive(false);
    // Both objects carry the tag, but the hidden one is passed over. Only the type search has a
    // flag for including inactive objects, used in the last check.
    EXPECT_EQ(scene().FindWithTag("Player"), &a);
    EXPECT_EQ(scene().FindGameObjectsWithTag("Player").size(), 1u);
    EXPECT_EQ(scene().Find("Hidden"), nullptr);
    EXPECT_NE(scene().FindObjectOfType<Probe>(), nullptr);
    a.SetActive(false);
    EXPECT_EQ(scene().FindObjectOfType<Probe>(), nullptr);
    EXPECT_NE(scene().FindObjectOfType<Probe>(true), nullptr);
}

// A louder kind of probe, to look up by the base type and by its own.
class LoudProbe : public Probe {
public:
    LoudProbe() : Probe("loud") {}
};

TEST_F(Lifecycle, ComponentLookupsSeeWhatIsAddedAfterThem)
{
    GameObject& o = scene().CreateObject("Box");
    // The misses come first on purpose: an object that remembered "none" for a type would have to
    // forget it when a component is added.
    EXPECT_EQ(o.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(o.GetComponent<LoudProbe>(), nullptr);
    LoudProbe& loud = o.AddComponent<LoudProbe>();
    EXPECT_EQ(o.GetComponent<Probe>(), &loud);   // the base type finds the derived one
    Probe& plain = o.AddComponent<Probe>("plain");
    EXPECT_EQ(o.GetComponent<Probe>(), &loud);   // still the first of its kind
    EXPECT_EQ(plain.GetComponent<LoudProbe>(), &loud);
    EXPECT_EQ(o.GetComponents<Probe>(), (std::vector<Probe*>{&loud, &plain}));
    GameObject& other = scene().CreateObject("Other");
    EXPECT_EQ(other.GetComponent<Probe>(), nullptr);   // each object keeps its own
}

// Looks up its object's components from its destructor, as a component letting go of
// a partner on the same object would.
class Leaver : public engine::Component {
public:
    std::string label;
    explicit Leaver(std::string l) : label(std::move(l)) {}
    // Runs before the base class destructor, so gameObject() can still be used here. The component
    // being destroyed must already be out of the lookups.
    ~Leaver() override
    {
        journal.push_back(label + " sees " + std::to_string(gameObject().GetComponents<Leaver>().size()) +
                          (GetComponent<Leaver>() ? ", first " + GetComponent<Leaver>()->label : ", none"));
    }
};

TEST_F(Lifecycle, ComponentsGoingWithTheirSceneFindOnlyTheComponentsStillThere)
{
    {
        engine::Scene going("Going");
        GameObject& o = going.CreateObject("Box");
        for (const char* label : {"a", "b", "c"}) o.AddComponent<Leaver>(label);
        // Makes the object answer with "a" while it is whole, so a remembered answer would be
        // stale by the time "a" is destroyed.
        ASSERT_EQ(o.GetComponent<Leaver>()->label, "a");   // remembered before the teardown
    }
    // The components go in the order they were added. As "a" leaves it sees b and c, "b" sees only
    // c, and "c" sees nothing.
    EXPECT_EQ(journal, (Journal{"a sees 2, first b", "b sees 1, first c", "c sees 0, none"}));
}

}  // namespace

namespace {

// Notes each per-frame and fixed hook, so a test can see which came first.
class Stepper : public engine::Component {
public:
    // Given after AddComponent returns, which is early enough for the hooks noted here. Awake and
    // OnEnable would run before it is set and are not noted.
    std::string label;

protected:
    void Start() override { journal.push_back(label + ":start"); }
    void FixedUpdate() override { journal.push_back(label + ":fixed"); }
    void Update() override { journal.push_back(label + ":update"); }
    void LateUpdate() override { journal.push_back(label + ":late"); }
};

// Runs the test's action once from the hook it is told.
class Trigger : public engine::Component {
public:
    std::function<void()> onFixed, onUpdate;

protected:
    void FixedUpdate() override
    {
        // The exchange empties the member before the action runs, so the action fires once however
        // many fixed steps follow. The check guards against calling an empty function, which would
        // throw.
        if (onFixed) std::exchange(onFixed, nullptr)();
    }
    void Update() override
    {
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
};

// Enables the component from a routine resumed by the next frame, a third place to go live besides
// the two kinds of step. The component is held by reference and must still exist when the routine
// resumes.
engine::Task SwitchOnNextFrame(engine::Component& c)
{
    co_await engine::NextFrame();
    c.SetEnabled(true);
}

}  // namespace

// A component that goes live partway through a frame must still get Start before its first update
// of any kind, and just once. The cases differ only in where it goes live.
TEST_F(Lifecycle, StartComesBeforeEveryOtherStepWhereverTheComponentWentLive)
{
    struct Case {
        const char* where;
        std::function<void(engine::Scene&, Trigger&)> arm;
    };
    auto make = [](engine::Scene& s) -> std::function<void()> {
        return [&s] { s.CreateObject("made").AddComponent<Stepper>().label = "n"; };
    };
    const std::vector<Case> cases = {
        {"made in a frame step", [make](engine::Scene& s, Trigger& trig) { trig.onUpdate = make(s); }},
        {"made in a fixed step of a frame with several", [make](engine::Scene& s, Trigger& trig) { trig.onFixed = make(s); }},
        {"switched on in a routine",
         [](engine::Scene& s, Trigger&) {
             auto& n = s.CreateObject("made").AddComponent<Stepper>();
             n.label = "n";
             n.SetEnabled(false);
             SwitchOnNextFrame(n);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        engine::Application fresh;
        Trigger& trig = fresh.scene().CreateObject("trigger").AddComponent<Trigger>();
        c.arm(fresh.scene(), trig);
        Take();
        // At 0.06 a frame, a component made in the first fixed step has two more fixed steps ahead
        // in that same frame. Start has to come before those, not merely before Update.
        for (int i = 0; i < 3; ++i) fresh.Frame(0.06);   // three fixed steps a frame
        Journal j = Take();
        ASSERT_FALSE(j.empty());
        EXPECT_EQ(j.front(), "n:start");
        EXPECT_EQ(std::count(j.begin(), j.end(), "n:start"), 1);
    }
}

namespace {

// A pool that makes its copies while it wakes, as object pools do.
class Pool : public engine::Component {
protected:
    void Awake() override
    {
        journal.push_back("pool:awake");
        // This build opens while the outer one is still running its awakes. Closing it must not
        // run the copies' hooks on the spot.
        engine::Scene::BuildScope build(gameObject().scene());
        for (int i = 0; i < 2; ++i) scene().CreateObject("copy").AddComponent<Probe>("copy");
        // Written while the inner build is still open, so it comes before the copies' awakes in
        // any case. The telling entry is c:awake, which has to come before them as well.
        journal.push_back("pool:ready");
    }
    void OnEnable() override { journal.push_back("pool:enable"); }

private:
    engine::Scene& scene() { return gameObject().scene(); }
};

}  // namespace

// The copies made in the pool's Awake join the end of the outer build. The three outer awakes
// finish first, then the two copies wake, and only then do the enables run in that same order.
TEST_F(Lifecycle, ABuildOpenedInsideAwakeKeepsTheOuterOrder)
{
    {
        engine::Scene::BuildScope build(scene());
        scene().CreateObject("a").AddComponent<Probe>("a");
        scene().CreateObject("pool").AddComponent<Pool>();
        scene().CreateObject("c").AddComponent<Probe>("c");
    }
    EXPECT_EQ(Take(), (Journal{"a:awake", "pool:awake", "pool:ready", "c:awake", "copy:awake", "copy:awake", "a:enable",
                               "pool:enable", "c:enable", "copy:enable", "copy:enable"}));
}
