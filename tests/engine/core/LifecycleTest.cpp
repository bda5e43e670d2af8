/*
 * Checks which hooks components hear, and in what order, as objects are built, switched, moved,
 * found and shut down. Each Probe adds its label and the hook's name to one journal, which the
 * tests compare with the list they expect. Take empties the journal as it reads it, so a
 * comparison covers just what happened since the last Take, and entries left over from the setup
 * have to be taken first.
 */
#include <string>
#include <vector>

#include "engine/scene/Prefab.h"
#include "tests/support/SceneFixture.h"

using engine::GameObject;

namespace {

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
    // The journal outlives the fixture, so entries from an earlier test are dropped here.
    Lifecycle() { journal.clear(); }
    std::vector<std::string> Take()
    {
        auto j = journal;
        journal.clear();
        return j;
    }
};

using Journal = std::vector<std::string>;

TEST_F(Lifecycle, HooksRunInFrameOrderAcrossActivation)
{
    struct Case {
        const char* what;
        std::function<void(GameObject& parent, GameObject& child)> act;
        Journal expected;
    };
    // Apart from the first frame, expected holds what the act itself sets off plus one frame after
    // it. Switching off the parent object silences the child too, while switching off only the
    // parent's component leaves the child updating.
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
            // Hooks are held back until this scope closes, when both objects and their probes are
            // in place.
            engine::Scene::BuildScope build(scene());
            parent = &scene().CreateObject("parent");
            child = &scene().CreateObject("child", parent);
            parent->AddComponent<Probe>("p");
            child->AddComponent<Probe>("c");
        }
        EXPECT_EQ(Take(), (Journal{"p:awake", "p:enable", "c:awake", "c:enable"}));
        // Only this case wants the start hooks in its journal. The others run a frame and throw
        // its entries away, so that start is over before they act.
        if (std::string(c.what) == "first frame") {
            StepFrames(1);
        } else {
            StepFrames(1);
            Take();
            c.act(*parent, *child);
            StepFrames(1);
        }
        EXPECT_EQ(Take(), c.expected);
        // The objects stay in the scene, so their probes would go on writing updates into the next
        // case's journal.
        parent->SetActive(false);   // keep later cases apart
        Take();
    }
}

TEST_F(Lifecycle, ComponentOnInactiveObjectWaitsForActivation)
{
    GameObject& holder = scene().CreateObject("holder");
    holder.SetActive(false);
    holder.AddComponent<Probe>("x");
    StepFrames(2);
    EXPECT_TRUE(Take().empty());

    holder.SetActive(true);
    EXPECT_EQ(Take(), (Journal{"x:awake", "x:enable"}));
    StepFrames(1);
    EXPECT_EQ(Take(), (Journal{"x:start", "x:update", "x:late"}));

    // Off and on between two frames still gives both hooks; the changes do not cancel out.
    holder.SetActive(false);
    holder.SetActive(true);
    StepFrames(1);
    EXPECT_EQ(Take(), (Journal{"x:disable", "x:enable", "x:update", "x:late"})) << "awake and start run once only";
}

TEST_F(Lifecycle, DisabledComponentIsAwokenButNotStartedUntilEnabled)
{
    GameObject* o;
    {
        // The probe is switched off before the scope ends and its hooks run, so enable is not
        // heard until it is switched on below.
        engine::Scene::BuildScope build(scene());
        o = &scene().CreateObject("o");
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
    // Drops the awake and enable from the setup, leaving only what the move causes.
    Take();
    o.SetParent(&off);
    EXPECT_FALSE(o.activeInHierarchy());
    // The object's own switch is untouched; it is off only through its new parent.
    EXPECT_TRUE(o.activeSelf());
    EXPECT_EQ(Take(), (Journal{"x:disable"}));
}

TEST_F(Lifecycle, QuitTellsEveryLiveComponentThenSwitchesThemOff)
{
    scene().CreateObject("a").AddComponent<Probe>("a");
    GameObject& b = scene().CreateObject("b");
    b.AddComponent<Probe>("b");
    // Already off before the quit, so b hears neither quit nor a second disable.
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
    // The function runs for every Instantiate and fills a new root, so the two crates share no
    // objects.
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
    // The lid has no x of its own: its 5 comes from the shelf, through the crate, which shows that
    // the whole chain of parents is in place.
    EXPECT_FLOAT_EQ(a.children()[0]->transform().position().x, 5.0f);
    EXPECT_FLOAT_EQ(b.transform().position().z, 9.0f);
    // Each crate's hooks have run by the time Instantiate returns, so they come in pairs. There is
    // no start, as no frame has been stepped.
    EXPECT_EQ(Take(), (Journal{"crate:awake", "crate:enable", "crate:awake", "crate:enable"}));
}

TEST_F(Lifecycle, FindsByTagNameAndTypeSeeActiveObjectsOnly)
{
    GameObject& a = scene().CreateObject("Alpha");
    a.tag = "Player";
    a.AddComponent<Probe>("a");
    GameObject& hidden = scene().CreateObject("Hidden");
    // The same tag as the active object, so a search that counted inactive ones would find 2.
    hidden.tag = "Player";
    hidden.SetActive(false);
    EXPECT_EQ(scene().FindWithTag("Player"), &a);
    EXPECT_EQ(scene().FindGameObjectsWithTag("Player").size(), 1u);
    EXPECT_EQ(scene().Find("Hidden"), nullptr);
    EXPECT_NE(scene().FindObjectOfType<Probe>(), nullptr);
    a.SetActive(false);
    EXPECT_EQ(scene().FindObjectOfType<Probe>(), nullptr);
    // Passing true takes in inactive objects as well.
    EXPECT_NE(scene().FindObjectOfType<Probe>(true), nullptr);
}

}  // namespace
