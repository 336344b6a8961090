#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/LayoutGroup.h"
#include "support/Harness.h"

using namespace engine;
using namespace engine::physics;
using testing_support::Harness;

namespace {

// Writes every contact report its object hears, as "enter:Other", "exit:Other", "tin:Other"...
class ContactLog : public Component {
public:
    // Keeps a reference, so the vector has to outlive the component and thus the scene that owns
    // it.
    explicit ContactLog(std::vector<std::string>& out) : out_(out) {}
    // The logging object's own name comes first and the other side's after the colon, so one
    // vector can serve both sides of a contact.
    void OnCollisionEnter(const Collision& c) override {
        out_.push_back(sceneObject().name() + " enter:" + c.gameObject->name());
    }
    void OnCollisionExit(const Collision& c) override {
        out_.push_back(sceneObject().name() + " exit:" + c.gameObject->name());
    }
    void OnTriggerEnter(Collider& c) override {
        out_.push_back(sceneObject().name() + " tin:" + c.sceneObject().name());
    }
    void OnTriggerExit(Collider& c) override {
        out_.push_back(sceneObject().name() + " tout:" + c.sceneObject().name());
    }

private:
    std::vector<std::string>& out_;
};

// A floor without a Rigidbody, its top at y 0.5, and a box that starts at y 2 and falls onto it.
// The harness must stay the last member: its setup runs during construction and fills in the two
// pointers and uses the log, so members declared after it would be initialised over what it wrote.
// It is also destroyed first, while the log still exists.
struct World {
    std::vector<std::string> log;
    SceneObject* floor = nullptr;
    SceneObject* box = nullptr;
    Harness h{[this](Scene& s, DiContainer&) {
        floor = &s.CreateRoot("Floor");
        floor->AddComponent<BoxCollider>().size = {20, 1, 20};
        floor->AddComponent<ContactLog>(log);
        box = &s.CreateRoot("Box");
        box->SetPosition({0, 2, 0});
        box->AddComponent<BoxCollider>();
        box->AddComponent<Rigidbody>();
        box->AddComponent<ContactLog>(log);
    }};
};

using Log = std::vector<std::string>;

}  // namespace

TEST(PhysicsWorld, FallingBoxLandsOnceAndLeavesOnce) {
    World w;
    // The box's underside starts at 1.5 and has 1 unit to fall, which takes about 0.45 seconds.
    // The rest of the time shows that lying still brings no further reports.
    w.h.Seconds(2);
    EXPECT_EQ(w.log, (Log{"Floor enter:Box", "Box enter:Floor"}));
    // It rests on the floor's top (y 0.5) with its half height above it.
    EXPECT_NEAR(w.box->position().y, 1.0f, 0.05f);
    EXPECT_NEAR(w.box->GetComponent<Rigidbody>()->velocity().Length(), 0.0f, 0.05f);

    w.box->SetPosition({0, 5, 0});  // a teleport away from the floor
    w.h.Frame();
    // A contact ends by teleport just as by moving apart, with one exit for each side.
    EXPECT_EQ(w.log, (Log{"Floor enter:Box", "Box enter:Floor", "Floor exit:Box", "Box exit:Floor"}));
}

TEST(PhysicsWorld, ContactEndsOnceWhenOneSideGoesMidContact) {
    // An object that is destroyed or deactivated hears nothing about the end itself; only the side
    // that remains is told. Disabling just the collider leaves the object active, so then both
    // sides hear.
    struct Case {
        const char* what;
        void (*end)(World&);
        Log after;
    };
    const Case cases[] = {
        {"box destroyed", [](World& w) { w.h.scene().Destroy(*w.box); }, {"Floor exit:Box"}},
        {"box collider disabled",
         [](World& w) { w.box->GetComponent<BoxCollider>()->SetEnabled(false); },
         {"Floor exit:Box", "Box exit:Floor"}},
        {"floor deactivated", [](World& w) { w.floor->SetActive(false); }, {"Box exit:Floor"}},
    };
    for (auto& c : cases) {
        World w;
        w.h.Seconds(1);
        ASSERT_EQ(w.log.size(), 2u) << c.what;
        w.log.clear();
        c.end(w);
        // A whole second gives a repeated exit time to show up.
        w.h.Seconds(1);
        EXPECT_EQ(w.log, c.after) << c.what;
        // The world must also forget the pair, or it would hold on to a side that is gone.
        EXPECT_EQ(PhysicsWorld::Of(w.h.scene()).touchingPairCount(), 0u) << c.what;
    }
}

TEST(PhysicsWorld, TriggerReportsEntryAndExitAndPushesNothing) {
    std::vector<std::string> log;
    SceneObject* mover = nullptr;
    Harness h([&](Scene& s, DiContainer&) {
        auto& gate = s.CreateRoot("Gate");
        gate.SetPosition({0, 0, 5});
        auto& volume = gate.AddComponent<BoxCollider>();
        volume.isTrigger = true;
        // The gate reaches from z 4.5 to 5.5. The mover, half a unit deep on each side, enters at
        // z 4 after 0.4 seconds and is out at z 6 after 0.6.
        volume.size = {4, 4, 1};
        gate.AddComponent<ContactLog>(log);
        mover = &s.CreateRoot("Mover");
        mover->AddComponent<BoxCollider>();
        auto& rb = mover->AddComponent<Rigidbody>();
        rb.useGravity = false;
        rb.SetVelocity({0, 0, 10});
        mover->AddComponent<ContactLog>(log);
    });
    h.Seconds(1.5);
    EXPECT_EQ(log, (Log{"Gate tin:Mover", "Mover tin:Gate", "Gate tout:Mover", "Mover tout:Gate"}));
    // The speed is unchanged, so the trigger did not brake the mover, and 1.5 seconds at 10 per
    // second bring it to z 15.
    EXPECT_NEAR(mover->GetComponent<Rigidbody>()->velocity().z, 10.0f, 1e-3f);
    EXPECT_NEAR(mover->position().z, 15.0f, 0.2f);
}

TEST(PhysicsWorld, RigidbodySettingsShapeTheMotion) {
    struct Case {
        const char* what;
        void (*set)(Rigidbody&);
        Vec3 after1s;  // from (0, 10, 0), no floor
    };
    // The fall covers half of 9.81 in the first second, so the expected height is about 5.1. The
    // tolerance of 0.2 leaves room for stepping in frames.
    const Case cases[] = {
        {"falls under gravity", [](Rigidbody&) {}, {0, 10 - 9.81f / 2, 0}},
        {"no gravity keeps still", [](Rigidbody& rb) { rb.useGravity = false; }, {0, 10, 0}},
        {"kinematic keeps still", [](Rigidbody& rb) { rb.isKinematic = true; }, {0, 10, 0}},
        {"frozen y keeps height",
         [](Rigidbody& rb) { rb.constraints = RigidbodyConstraints::FreezePositionY; },
         {0, 10, 0}},
        {"velocity moves it",
         [](Rigidbody& rb) {
             rb.useGravity = false;
             rb.SetVelocity({3, 0, -2});
         },
         {3, 10, -2}},
    };
    // A Rigidbody without a collider has no shape to touch anything with, but it must move just
    // the same.
    for (bool withCollider : {true, false}) {
        for (auto& c : cases) {
            SceneObject* o = nullptr;
            Harness h([&](Scene& s, DiContainer&) {
                o = &s.CreateRoot("Body");
                o->SetPosition({0, 10, 0});
                if (withCollider) o->AddComponent<BoxCollider>();
                // The settings are changed after the component was added, so they must still count
                // when the first step runs.
                c.set(o->AddComponent<Rigidbody>());
            });
            h.Seconds(1);
            const Vec3 p = o->position();
            // Bullet integrates semi-implicitly, so a fall lands a little ahead of the exact curve.
            EXPECT_NEAR(p.x, c.after1s.x, 0.2f) << c.what << " collider " << withCollider;
            EXPECT_NEAR(p.y, c.after1s.y, 0.2f) << c.what << " collider " << withCollider;
            EXPECT_NEAR(p.z, c.after1s.z, 0.2f) << c.what << " collider " << withCollider;
        }
    }
}

TEST(PhysicsWorld, FrozenRotationKeepsAnUnevenLandingUpright) {
    // The run without the constraint is the control: it proves that this landing does tip the
    // plank, so the kept 30 degrees in the other run come from the constraint.
    for (bool frozen : {false, true}) {
        SceneObject* o = nullptr;
        Harness h([&](Scene& s, DiContainer&) {
            s.CreateRoot("Floor").AddComponent<BoxCollider>().size = {20, 1, 20};
            o = &s.CreateRoot("Plank");
            o->SetPosition({0, 3, 0});
            // The tilt makes one end of the plank strike first, which gives it a turning push.
            o->SetEulerAngles({0, 0, 30});
            o->AddComponent<BoxCollider>().size = {3, 0.3f, 1};
            auto& rb = o->AddComponent<Rigidbody>();
            if (frozen) rb.constraints = RigidbodyConstraints::FreezeRotation;
        });
        h.Seconds(3);
        const float tilt = Vec3::Angle(o->Up(), {0, 1, 0});
        if (frozen)
            EXPECT_NEAR(tilt, 30.0f, 0.5f);
        else
            EXPECT_LT(tilt, 5.0f);  // it tipped over flat
    }
}

TEST(PhysicsWorld, ACallbackThatThrowsIsLoggedAndTheOtherSideStillHears) {
    class Throws : public Component {
    public:
        void OnCollisionEnter(const Collision&) override { throw ArgumentError("bad landing"); }
    };
    World w;
    w.h.scene();
    // Added after the floor's ContactLog. The box's report comes after the floor's, so it would be
    // lost if the exception stopped the delivery.
    w.floor->AddComponent<Throws>();
    w.h.Seconds(2);
    EXPECT_TRUE(w.h.log().Contains("exception", "bad landing")) << w.h.log().Dump();
    EXPECT_EQ(w.log, (Log{"Floor enter:Box", "Box enter:Floor"}));
}

TEST(PhysicsWorld, ExcludedLayersNeverMeet) {
    // Exclusion is a bit mask in which bit n stands for layer n. The floor is put on layer 3 and
    // the box keeps layer 0, hence the shifts by 3 and 0. It is enough for one side to exclude the
    // other.
    struct Case {
        const char* what;
        std::uint32_t boxExcludes, floorExcludes;
        bool lands;
    };
    const Case cases[] = {
        {"nothing excluded", 0, 0, true},
        {"the box excludes the floor's layer", 1u << 3, 0, false},
        {"the floor excludes the box's layer", 0, 1u << 0, false},
        {"another layer excluded", 1u << 4, 1u << 4, true},
    };
    for (auto& c : cases) {
        World w;
        // Changed after the scene was built but before time runs, so the first contact is already
        // decided by these values.
        w.floor->layer = 3;
        w.box->GetComponent<BoxCollider>()->excludeLayers = c.boxExcludes;
        w.floor->GetComponent<BoxCollider>()->excludeLayers = c.floorExcludes;
        w.h.Seconds(1);
        EXPECT_EQ(!w.log.empty(), c.lands) << c.what;
        // A box that is let through falls about 4.9 in the second and ends near y -2.9, while one
        // that lands rests near 1. Height thus confirms that it truly passed, not just that no
        // report came.
        EXPECT_EQ(w.box->position().y > 0.5f, c.lands) << c.what;
    }
}

TEST(PhysicsWorld, BodiesLeavingInAnyOrderKeepTheOthersContacts) {
    World w;
    std::vector<SceneObject*> boxes{w.box};
    for (int i = 1; i < 4; ++i) {
        auto& b = w.h.scene().CreateRoot("Box" + std::to_string(i));
        // The boxes stand at x 0, 3, 6 and 9, too far apart to touch one another and all within
        // the floor's edge at x 10. Each therefore makes exactly one pair, with the floor.
        b.SetPosition({3.0f * static_cast<float>(i), 2, 0});
        b.AddComponent<BoxCollider>();
        b.AddComponent<Rigidbody>();
        boxes.push_back(&b);
    }
    w.h.Seconds(2);
    auto& world = PhysicsWorld::Of(w.h.scene());
    ASSERT_EQ(world.touchingPairCount(), 4u);
    w.h.scene().Destroy(*boxes[0]);  // the first to join leaves first
    w.h.Frame();
    // The floor counts as a body too: one floor and the three boxes left.
    EXPECT_EQ(world.bodyCount(), 4u);
    EXPECT_EQ(world.touchingPairCount(), 3u);
    boxes[2]->SetPosition({6, 8, 0});  // one of the rest lifts off and is told so
    // Clears the reports of the landings and of the destroyed box, so that only the next exit is
    // left to see.
    w.log.clear();
    w.h.Frame();
    // Box2 carries no ContactLog, so only the floor's side appears. The right name shows that
    // removing the first body did not mix up the records of the others.
    EXPECT_EQ(w.log, (Log{"Floor exit:Box2"}));
    EXPECT_EQ(world.touchingPairCount(), 2u);
}

// More touching pairs than the world keeps ready-made room for: the rest are made as they come.
TEST(PhysicsWorld, ManyContactsAtOnceAllLandAndAllLeave) {
    World w;
    constexpr int kSide = 10;
    std::vector<SceneObject*> boxes{w.box};
    // Starts at 1 because the box from World is the first of the hundred. It stays at the centre,
    // and the others fill a grid with a spacing of 2 from -9 to 9, inside the floor's edges at 10.
    for (int i = 1; i < kSide * kSide; ++i) {
        auto& b = w.h.scene().CreateRoot("Box" + std::to_string(i));
        b.SetPosition({2.0f * static_cast<float>(i % kSide) - 9, 2, 2.0f * static_cast<float>(i / kSide) - 9});
        b.AddComponent<BoxCollider>();
        b.AddComponent<Rigidbody>();
        boxes.push_back(&b);
    }
    w.h.Seconds(2);
    auto& world = PhysicsWorld::Of(w.h.scene());
    // One pair for each box with the floor and none between boxes.
    EXPECT_EQ(world.touchingPairCount(), boxes.size());
    for (SceneObject* b : boxes) EXPECT_NEAR(b->position().y, 1.0f, 0.05f) << b->name();
    w.log.clear();
    w.h.scene().Destroy(*w.floor);
    w.h.Frame();
    EXPECT_EQ(world.touchingPairCount(), 0u);
    // All hundred contacts end, but only the first box has a ContactLog, and the destroyed floor
    // does not hear its own exits.
    EXPECT_EQ(w.log, (Log{"Box exit:Floor"}));
}

// A body goes where its object goes when what it hangs from moves, turns or is laid out again,
// however the move is made; a frozen probe meets it in its new place and not in its old one.
namespace {

// Returns the rectangle so that a caller can go on to set its anchors in the same statement.
RectTransform& SizedRect(SceneObject& o, Vec2 size) {
    auto& rt = o.AddComponent<RectTransform>();
    rt.SetSizeDelta(size);
    return rt;
}

// A frozen box far off to the right that logs its contacts: moved onto a body, it tells where it is.
SceneObject& AddProbe(Scene& s, std::vector<std::string>& log) {
    auto& probe = s.CreateRoot("Probe");
    probe.SetPosition({1000, 0, 0});
    probe.AddComponent<BoxCollider>().size = {10, 10, 1};
    auto& rb = probe.AddComponent<Rigidbody>();
    rb.useGravity = false;
    // Without gravity and with everything frozen, the probe moves only when a test places it, so a
    // change in its contacts comes from the test's move or from the other body.
    rb.constraints = RigidbodyConstraints::FreezeAll;
    probe.AddComponent<ContactLog>(log);
    return probe;
}

}  // namespace

TEST(PhysicsWorld, ABodyFollowsTheObjectsItHangsFrom) {
    struct Parts {
        SceneObject* panel;
        SceneObject* spacer;
        SceneObject* holder;
    };
    struct Case {
        const char* what;
        void (*move)(const Parts&);
    };
    // None of the moves touches the plate itself. They act on its parent, on the panel above that,
    // or on a sibling of its parent whose place in the group pushes the holder along.
    const Case cases[] = {
        {"the panel's anchored position",
         [](const Parts& p) {
             p.panel->rectTransform()->SetAnchoredPosition({60, 0});
         }},
        {"the panel turned",
         [](const Parts& p) {
             p.panel->SetLocalRotation(Quat::FromEuler({0, 0, 90}));
         }},
        {"a sibling shown above it in its group", [](const Parts& p) { p.spacer->SetActive(true); }},
        {"its parent resized",
         [](const Parts& p) {
             p.holder->rectTransform()->SetSizeDelta({100, 200});
         }},
    };
    for (auto& c : cases) {
        std::vector<std::string> log;
        Parts parts{};
        SceneObject* plate = nullptr;
        SceneObject* probe = nullptr;
        Harness h([&](Scene& s, DiContainer&) {
            parts.panel = &s.CreateRoot("Panel");
            SizedRect(*parts.panel, {100, 400});
            parts.panel->AddComponent<ui::VerticalLayoutGroup>();
            parts.spacer = &parts.panel->AddChild("Spacer");
            SizedRect(*parts.spacer, {100, 100});
            // Hidden at first, so the holder has the top place in the group until the spacer is
            // shown.
            parts.spacer->SetActive(false);
            parts.holder = &parts.panel->AddChild("Holder");
            SizedRect(*parts.holder, {100, 100});
            plate = &parts.holder->AddChild("Plate");
            // Anchored to the holder's corners with no size of its own, the plate fills the
            // holder. Resizing the holder therefore moves the plate's centre without any call on
            // the plate.
            SizedRect(*plate, {0, 0}).SetAnchors({0, 0}, {1, 1});
            plate->AddComponent<BoxCollider>().size = {10, 10, 1};
            probe = &AddProbe(s, log);
        });
        // Layout has to run before the plate's position means anything.
        h.Frames(2);
        const Vec3 before = plate->position();
        // Both boxes are 10 wide, so an offset of 3 leaves them overlapping by 7.
        probe->SetPosition(before + Vec3{3, 0, 0});
        h.Frames(2);
        EXPECT_EQ(log, (Log{"Probe enter:Plate"})) << c.what;
        log.clear();

        c.move(parts);
        h.Frames(3);
        const Vec3 after = plate->position();
        // Guards the test itself. The old contact spans at most 10 between centres on an axis and
        // the probe is 3 off, so a move of more than 20 is sure to part the two.
        ASSERT_GT((after - before).Length(), 20.0f) << c.what;
        // The probe has not moved, so this exit can only come from the plate's body leaving the
        // old place.
        EXPECT_EQ(log, (Log{"Probe exit:Plate"})) << c.what;
        log.clear();
        probe->SetPosition(after + Vec3{3, 0, 0});
        h.Frames(2);
        EXPECT_EQ(log, (Log{"Probe enter:Plate"})) << c.what << ": the body is where its object now is";
    }
}

// The world does not walk into hidden objects, so what moved under one while it was hidden is
// flagged anew once it is shown: a body two levels below it follows a later move.
TEST(PhysicsWorld, ABodyShownAgainFollowsWhatMovesItLater) {
    std::vector<std::string> log;
    SceneObject *panel = nullptr, *holder = nullptr, *plate = nullptr, *probe = nullptr;
    Harness h([&](Scene& s, DiContainer&) {
        panel = &s.CreateRoot("Panel");
        SizedRect(*panel, {100, 400});
        holder = &panel->AddChild("Holder");
        SizedRect(*holder, {100, 100});
        auto& middle = holder->AddChild("Middle");
        // Middle and plate both fill their parents, which puts the plate two levels below the
        // object that gets hidden.
        SizedRect(middle, {0, 0}).SetAnchors({0, 0}, {1, 1});
        plate = &middle.AddChild("Plate");
        SizedRect(*plate, {0, 0}).SetAnchors({0, 0}, {1, 1});
        plate->AddComponent<BoxCollider>().size = {10, 10, 1};
        probe = &AddProbe(s, log);
    });
    h.Frames(2);
    // Brings the probe to where the plate's object is, expects the contact, then takes it far away
    // and clears the log. Each call thus leaves no contact and an empty log for the next, which
    // the comparison relies on.
    const auto touches = [&](const char* what) {
        probe->SetPosition(plate->position() + Vec3{3, 0, 0});
        h.Frames(2);
        EXPECT_EQ(log, (Log{"Probe enter:Plate"})) << what;
        log.clear();
        probe->SetPosition({1000, 0, 0});
        h.Frames(2);
        log.clear();
    };
    touches("at the start");

    holder->SetActive(false);
    // Frames pass while the holder is hidden, so the world has stepped without it before anything
    // moves.
    h.Frames(2);
    plate->rectTransform()->SetAnchoredPosition({0, 80});  // flags the path up from the plate
    // A second move, made above the hidden holder, so both the plate's own offset and its
    // ancestor's have changed by the time it is shown.
    panel->rectTransform()->SetAnchoredPosition({60, 0});
    h.Frames(2);
    holder->SetActive(true);
    h.Frames(2);
    touches("shown again where it was moved while hidden");

    const Vec3 before = plate->position();
    // The offset goes from 80 to -80, a move of 160. A body left at its old place would be far
    // outside the probe's reach, so the last contact needs the body to have followed.
    plate->rectTransform()->SetAnchoredPosition({0, -80});
    h.Frames(2);
    ASSERT_GT((plate->position() - before).Length(), 100.0f);
    touches("moved after it was shown");
}

// A step works out again the bounds of only the bodies that move on their own: fixed and frozen
// bodies standing still cost Bullet nothing, and a body that stops moving on its own (frozen)
// stops costing too. They still meet what comes to them, and a fixed body moved by code
// is met in its new place.
TEST(PhysicsWorld, OnlyBodiesThatMoveOnTheirOwnHaveTheirBoundsRefreshed) {
    std::vector<std::string> log;
    SceneObject *box = nullptr, *wall = nullptr, *probe = nullptr;
    Harness h([&](Scene& s, DiContainer&) {
        auto& floor = s.CreateRoot("Floor");
        floor.AddComponent<BoxCollider>().size = {20, 1, 20};
        for (int i = 0; i < 40; ++i) {
            auto& post = s.CreateRoot("Post");
            post.SetPosition({static_cast<float>(i) * 3 - 60, 5, 30});
            post.AddComponent<BoxCollider>();
        }
        for (int i = 0; i < 5; ++i) {
            auto& frozen = s.CreateRoot("Frozen");
            frozen.SetPosition({static_cast<float>(i) * 3, 5, -30});
            frozen.AddComponent<BoxCollider>();
            frozen.AddComponent<Rigidbody>().constraints = RigidbodyConstraints::FreezeAll;
        }
        wall = &s.CreateRoot("Wall");
        wall->SetPosition({0, 0, 500});
        wall->AddComponent<BoxCollider>().size = {4, 4, 1};
        wall->AddComponent<ContactLog>(log);
        box = &s.CreateRoot("Box");
        box->SetPosition({0, 2, 0});
        box->AddComponent<BoxCollider>();
        box->AddComponent<Rigidbody>();
        box->AddComponent<ContactLog>(log);
        probe = &AddProbe(s, log);
    });
    h.Frames(60);
    auto& world = PhysicsWorld::Of(h.scene());
    EXPECT_EQ(world.bodyCount(), 49u);
    EXPECT_EQ(world.boundsRefreshedPerStep(), 1u) << "only the falling box";
    EXPECT_EQ(log, (Log{"Box enter:Floor"}));
    log.clear();

    probe->SetPosition(wall->position() + Vec3{3, 0, 0});
    h.Frames(2);
    EXPECT_EQ(log, (Log{"Wall enter:Probe", "Probe enter:Wall"})) << "a frozen body meets a fixed one";
    log.clear();
    wall->SetPosition({0, 1.5f, 0});  // moved by code onto the resting box
    h.Frames(1);
    EXPECT_EQ(log, (Log{"Wall exit:Probe", "Probe exit:Wall", "Wall enter:Box", "Box enter:Wall"}))
        << "the wall is met where it now is";
    EXPECT_EQ(world.boundsRefreshedPerStep(), 1u);

    box->GetComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeAll;
    h.Frames(2);
    EXPECT_EQ(world.boundsRefreshedPerStep(), 0u) << "the box is frozen now";
}
