/*
 * Pins down when the engine calls a component's lifecycle methods and in which order. Probes
 * append their id and the call's name to a journal, the harness builds a scene and steps its
 * frames, and the tests compare the journal with the expected sequence. The cases cover creation,
 * activation, deferred destruction, references to destroyed objects, a throwing update, and
 * components added or hidden between frames.
 */
#include <gtest/gtest.h>

#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "support/Harness.h"

using namespace engine;
using testing_support::Harness;

namespace {

// Writes every lifecycle call into a shared journal.
struct Journal {
    std::vector<std::string> calls;
};

class Probe : public Component {
public:
    Probe(Journal& j, std::string id) : j_(j), id_(std::move(id)) {}
    void Awake() override { j_.calls.push_back(id_ + ".Awake"); }
    void OnEnable() override { j_.calls.push_back(id_ + ".OnEnable"); }
    void Start() override { j_.calls.push_back(id_ + ".Start"); }
    void Update() override { j_.calls.push_back(id_ + ".Update"); }
    void OnDisable() override { j_.calls.push_back(id_ + ".OnDisable"); }
    void OnDestroy() override { j_.calls.push_back(id_ + ".OnDestroy"); }

private:
    // Held by reference, so the journal must outlive the probe; the tests declare it before the
    // harness that owns the scene.
    Journal& j_;
    std::string id_;
};

class Thrower : public Component {
public:
    void Update() override { throw ArgumentError("boom"); }
};

}  // namespace

TEST(Lifecycle, OrderOfCallsFromCreationToDestruction) {
    Journal j;
    Harness h([&](Scene& s, DiContainer&) {
        auto& parent = s.CreateRoot("parent");
        parent.AddComponent<Probe>(j, "p");
        parent.AddChild("child").AddComponent<Probe>(j, "c");
    });
    // Built as a whole: creation steps run parent first once the build is complete.
    EXPECT_EQ(j.calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
    j.calls.clear();
    h.Frame();
    // Start runs for both components before either gets its Update, so an Update can rely on what
    // another component set up in Start.
    EXPECT_EQ(j.calls, (std::vector<std::string>{"p.Start", "c.Start", "p.Update", "c.Update"}));
    j.calls.clear();
    h.scene().Destroy(*h.scene().Find("parent"));
    EXPECT_TRUE(j.calls.empty()) << "destruction waits for the end of the frame";
    h.Frame();
    // The marked objects get no Update in the frame they were marked; children go first.
    EXPECT_EQ(j.calls, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
}

TEST(Lifecycle, InactiveObjectWakesWhenFirstActivated) {
    Journal j;
    Harness h([&](Scene& s, DiContainer&) {
        auto& o = s.CreateRoot("o");
        o.SetActive(false);
        o.AddComponent<Probe>(j, "x");
    });
    h.Frames(2);
    EXPECT_TRUE(j.calls.empty());
    h.scene().Find("o")->SetActive(true);
    // Activation runs Awake and OnEnable inside the SetActive call; Start and Update wait for the
    // next frame.
    EXPECT_EQ(j.calls, (std::vector<std::string>{"x.Awake", "x.OnEnable"}));
    h.Frame();
    EXPECT_EQ(j.calls.back(), "x.Update");
}

TEST(Lifecycle, RefReadsNullFromTheMarkOnAndWritesThroughItDoNothing) {
    Harness h([](Scene& s, DiContainer&) { s.CreateRoot("o").AddComponent<RectTransform>(); });
    SceneObject* o = h.scene().Find("o");
    Ref<SceneObject> obj(o);
    // This reference is to a component, yet it turns null as soon as the object carrying it is
    // marked, before any frame has run.
    Ref<RectTransform> rect(o->rectTransform());
    h.scene().Destroy(*o);
    EXPECT_FALSE(obj);
    EXPECT_FALSE(rect);
    // Dereferencing a dead reference throws, whereas get() returns null and lets the caller test
    // first.
    EXPECT_THROW(rect->Stretch(), NullReferenceError);
    if (auto* r = rect.get()) r->SetSizeDelta({1, 1});  // the checked write simply does not happen
    h.Frame();
    EXPECT_EQ(h.scene().Find("o"), nullptr);
    // A new object in the same place never revives the old reference.
    auto& again = h.scene().CreateRoot("o");
    EXPECT_FALSE(obj);
    EXPECT_NE(Ref<SceneObject>(again).get(), nullptr);
}

TEST(Lifecycle, DestroyingParentAndChildInOneFrameIsSafe) {
    Journal j;
    Harness h([&](Scene& s, DiContainer&) {
        auto& p = s.CreateRoot("p");
        p.AddChild("c").AddComponent<Probe>(j, "c");
    });
    SceneObject* p = h.scene().Find("p");
    // The child is queued by itself and is also covered by its parent's destruction, so the end of
    // the frame must not handle it twice; the count of one OnDestroy below checks this.
    h.scene().Destroy(*p->FindChild("c"));  // child queued before its parent
    h.scene().Destroy(*p);
    h.Frame();
    EXPECT_EQ(h.scene().roots().size(), 0u);
    EXPECT_EQ(std::count(j.calls.begin(), j.calls.end(), "c.OnDestroy"), 1);
}

TEST(Lifecycle, AnExceptionInUpdateIsLoggedAndTheLoopGoesOn) {
    Journal j;
    Harness h([&](Scene& s, DiContainer&) {
        s.CreateRoot("bad").AddComponent<Thrower>();
        s.CreateRoot("good").AddComponent<Probe>(j, "g");
    });
    h.Frames(2);
    // One exception for each of the two frames: the throwing component is not switched off after
    // its first failure, and the other object still gets both updates.
    EXPECT_EQ(h.log().Count("exception"), 2u);
    EXPECT_TRUE(h.log().Contains("exception", "ArgumentError: boom"));
    EXPECT_EQ(std::count(j.calls.begin(), j.calls.end(), "g.Update"), 2);
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    Journal j;
    struct Spawner : Component {
        Journal* j;
        bool done = false;
        void Update() override {
            // Without this guard another probe would be added every frame, and the journal of the
            // second frame would not match.
            if (done) return;
            done = true;
            sceneObject().AddComponent<Probe>(*j, "n");
        }
    };
    Harness h([&](Scene& s, DiContainer&) { s.CreateRoot("o").AddComponent<Spawner>().j = &j; });
    h.Frame();
    // Awake and OnEnable run within AddComponent, but the new component gets neither Start nor
    // Update in the frame that added it.
    EXPECT_EQ(j.calls, (std::vector<std::string>{"n.Awake", "n.OnEnable"}));
    h.Frame();
    EXPECT_EQ(j.calls, (std::vector<std::string>{"n.Awake", "n.OnEnable", "n.Start", "n.Update"}));
}

TEST(Lifecycle, AComponentHiddenBeforeItsStartStartsWhenShownAgain) {
    struct Case {
        const char* what;
        void (*hide)(SceneObject&);
        void (*show)(SceneObject&);
    };
    // Three ways to hide the same component: through its object, through its parent, and through
    // its own enabled flag. All have to give the same journal.
    const Case cases[] = {
        {"object deactivated", [](SceneObject& o) { o.SetActive(false); }, [](SceneObject& o) { o.SetActive(true); }},
        {"parent deactivated", [](SceneObject& o) { o.parent()->SetActive(false); },
         [](SceneObject& o) { o.parent()->SetActive(true); }},
        {"component disabled", [](SceneObject& o) { o.GetComponent<Probe>()->SetEnabled(false); },
         [](SceneObject& o) { o.GetComponent<Probe>()->SetEnabled(true); }},
    };
    for (auto& c : cases) {
        Journal j;
        SceneObject* child = nullptr;
        Harness h([&](Scene& s, DiContainer&) {
            child = &s.CreateRoot("parent").AddChild("child");
            child->AddComponent<Probe>(j, "c");
        });
        // The harness has already run Awake and OnEnable, but no frame has passed, so Start is
        // still owed when the component is hidden.
        c.hide(*child);
        h.Frame();
        h.Frame();
        // Drops the calls made while building and hiding, so that the next check sees only what
        // showing the component causes.
        j.calls.clear();
        c.show(*child);
        h.Frame();
        EXPECT_EQ(j.calls, (std::vector<std::string>{"c.OnEnable", "c.Start", "c.Update"})) << c.what;
        j.calls.clear();
        h.Frame();
        EXPECT_EQ(j.calls, (std::vector<std::string>{"c.Update"})) << c.what;

        // Hidden once started, it skips its updates and takes them up again where it was.
        c.hide(*child);
        h.Frame();
        h.Frame();
        // Added and started while the first probe is hidden, to show whether that probe loses its
        // place in the update order.
        auto& later = h.scene().CreateRoot("later").AddComponent<Probe>(j, "l");
        (void)later;
        h.Frame();
        j.calls.clear();
        c.show(*child);
        h.Frame();
        // No second Start, and "c" is still updated before "l": hiding a started component keeps
        // its original position instead of moving it to the end.
        EXPECT_EQ(j.calls, (std::vector<std::string>{"c.OnEnable", "c.Update", "l.Update"})) << c.what;
    }
}
