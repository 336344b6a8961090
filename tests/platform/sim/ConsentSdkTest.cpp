// The simulated consent service: each step answers once, on the SDK's thread; the form is a dialog
// over the app with two buttons.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "engine/ui/Text.h"
#include "platform/JsonPreferenceStore.h"
#include "platform/sim/ConsentSdk.h"
#include "support/SimWorld.h"
#include "support/TempDir.h"

namespace {

using namespace testing_support;
using platform::sim::FormError;

// Takes the simulated consent service through its update and form steps and checks how often each
// call answers, with which error, and what status results. The answers come on another thread, so
// callbacks put them into a mutex-guarded Answers, and a test waits for the expected count before
// it looks at an entry. A form appears only where the settings require one and no answer is
// stored; a tap or a key then settles it. With a preference store connected, the answer outlives
// the world that asked for it.
struct Answers {
    std::mutex mutex;
    std::vector<std::optional<FormError>> got;
    void Add(std::optional<FormError> e) {
        std::lock_guard lock(mutex);
        got.push_back(std::move(e));
    }
    // Takes the lock so that the main thread can poll it while an answer is being added. Tests
    // index `got` without the lock, so they first wait until this reports the expected number.
    std::size_t count() {
        std::lock_guard lock(mutex);
        return got.size();
    }
};

TEST(ConsentSdkTest, ARequiredFormWaitsForItsButtonAndAnswersOnce) {
    // Each button gets a world of its own, so that no run starts with the other's answer already
    // given.
    for (const char* button : {"ConsentAcceptButton", "ConsentDeclineButton"}) {
        SCOPED_TRACE(button);
        auto settings = QuietSettings();
        settings.consent.formRequired = true;
        SimWorld w(settings);
        Answers answers;
        w.sim.consent().LoadAndShowConsentFormIfRequired([&](std::optional<FormError> e) { answers.Add(e); });
        ASSERT_TRUE(w.Until([&] { return w.Shown("ConsentForm"); }));
        // Gives a form that answered by itself the time to do so before the count is checked.
        w.Frames(5);
        EXPECT_EQ(answers.count(), 0u) << "the form waits for the user";
        EXPECT_TRUE(w.h.Tap(button));
        ASSERT_TRUE(w.Until([&] { return answers.count() == 1; }));
        EXPECT_FALSE(answers.got[0]);
        EXPECT_FALSE(w.Shown("ConsentForm"));
        // Accepting and declining both answer without an error, so the status is what tells them
        // apart.
        EXPECT_EQ(w.sim.consent().status(), std::string(button) == "ConsentAcceptButton"
                                                ? platform::sim::ConsentStatus::Obtained
                                                : platform::sim::ConsentStatus::Declined);
        w.Frames(5);
        EXPECT_EQ(answers.count(), 1u);
    }
}

TEST(ConsentSdkTest, EachStepAnswersOnceWithTheErrorThatWasScripted) {
    SimWorld w;
    Answers update, form;
    // The script covers one update. Both requests are made back to back, and the checks rely on
    // their answers arriving in the order of the calls: "no network" first, then no error.
    w.sim.consent().FailNextUpdate("no network");
    w.sim.consent().RequestConsentInfoUpdate({}, [&](std::optional<FormError> e) { update.Add(e); });
    w.sim.consent().RequestConsentInfoUpdate({}, [&](std::optional<FormError> e) { update.Add(e); });
    // QuietSettings requires no form, yet the scripted failure is still reported by the first
    // call; only the second takes the path where nothing has to be shown.
    w.sim.consent().FailNextForm("form broke");
    w.sim.consent().LoadAndShowConsentFormIfRequired([&](std::optional<FormError> e) { form.Add(e); });
    w.sim.consent().LoadAndShowConsentFormIfRequired([&](std::optional<FormError> e) { form.Add(e); });
    ASSERT_TRUE(w.sim.WaitUntilIdle());
    ASSERT_EQ(update.count(), 2u);
    ASSERT_TRUE(update.got[0]);
    EXPECT_EQ(update.got[0]->message, "no network");
    EXPECT_FALSE(update.got[1]) << "a script covers the next call only";
    ASSERT_EQ(form.count(), 2u);
    ASSERT_TRUE(form.got[0]);
    EXPECT_EQ(form.got[0]->message, "form broke");
    EXPECT_FALSE(form.got[1]) << "no form is required: answered without one";
    EXPECT_FALSE(w.Shown("ConsentForm"));
}

// The form over a page that also reads keys: Enter and the back key answer the form, and the page
// never sees them.
TEST(ConsentSdkTest, EnterAcceptsAndTheBackKeyDeclinesWithoutReachingThePage) {
    // Stands in for the app's page and counts one for each frame in which it sees the back key go
    // down.
    struct KeyReader final : engine::Component {
        int backs = 0;
        void Update() override { backs += input().GetKeyDown(engine::Key::Back) ? 1 : 0; }
    };
    for (auto [key, expected] : {std::pair{engine::Key::Enter, platform::sim::ConsentStatus::Obtained},
                                 std::pair{engine::Key::Back, platform::sim::ConsentStatus::Declined}}) {
        auto settings = QuietSettings();
        settings.consent.formRequired = true;
        KeyReader* page = nullptr;
        // The callback runs while the world is being built, so `page` is set by the time the
        // constructor returns. The scene owns the component, so the pointer is good only as long
        // as `w` lives.
        SimWorld w(settings, 1, [&](engine::Scene& scene, engine::DiContainer&) {
            page = &scene.CreateRoot("Page").AddComponent<KeyReader>();
        });
        Answers answers;
        w.sim.consent().LoadAndShowConsentFormIfRequired([&](std::optional<FormError> e) { answers.Add(e); });
        ASSERT_TRUE(w.Until([&] { return w.Shown("ConsentForm"); }));
        // The key is only queued here; the frames stepped by Until deliver it to the form.
        w.h.loop().input().QueueKeyDown(key);
        ASSERT_TRUE(w.Until([&] { return answers.count() == 1; }));
        EXPECT_EQ(w.sim.consent().status(), expected);
        EXPECT_FALSE(w.Shown("ConsentForm"));
        EXPECT_EQ(page->backs, 0);
        // With the form gone, the back key is the page's again.
        w.h.loop().input().QueueKeyDown(engine::Key::Back);
        w.Frames(1);
        EXPECT_EQ(page->backs, 1);
    }
}

// The answer is kept in the preference store: a later run asks no more, until the answer is reset.
// The form speaks the words it is given.
TEST(ConsentSdkTest, AStoredAnswerSkipsTheFormUntilItIsReset) {
    testing_support::TempDir dir;
    testing_support::RecordingLogger log;
    auto settings = QuietSettings();
    settings.consent.formRequired = true;
    auto texts = [] { return platform::sim::ConsentTexts{"Datenschutz", "Text", "Ja", "Nein"}; };
    {
        // The first run's store and world end with this block, so the second run can know the
        // answer only from the file. The store is declared before the world and so outlives it.
        platform::JsonPreferenceStore store(dir / "preferences.json", log);
        SimWorld w(settings);
        w.sim.consent().Connect(store, texts);
        Answers answers;
        w.sim.consent().LoadAndShowConsentFormIfRequired([&](std::optional<FormError> e) { answers.Add(e); });
        ASSERT_TRUE(w.Until([&] { return w.Shown("ConsentForm"); }));
        EXPECT_EQ(w.h.scene().Find("ConsentTitle")->GetComponent<engine::ui::Text>()->text(), "Datenschutz");
        EXPECT_EQ(w.h.scene().Find("ConsentDeclineButtonLabel")->GetComponent<engine::ui::Text>()->text(), "Nein");
        EXPECT_TRUE(w.h.Tap("ConsentDeclineButton"));
        ASSERT_TRUE(w.Until([&] { return answers.count() == 1; }));
    }
    platform::JsonPreferenceStore store(dir / "preferences.json", log);
    SimWorld w(settings);
    w.sim.consent().Connect(store, texts);
    // Connecting is enough to bring the stored answer back: no form call has been made in this
    // world yet.
    EXPECT_EQ(w.sim.consent().status(), platform::sim::ConsentStatus::Declined);
    Answers answers;
    // The settings still require a form, so an answer without one can come only from the stored
    // decline.
    w.sim.consent().LoadAndShowConsentFormIfRequired([&](std::optional<FormError> e) { answers.Add(e); });
    ASSERT_TRUE(w.Until([&] { return answers.count() == 1; }));
    EXPECT_FALSE(answers.got[0]);
    EXPECT_FALSE(w.Shown("ConsentForm")) << "answered before: no form";

    w.sim.consent().Reset();
    EXPECT_EQ(w.sim.consent().status(), platform::sim::ConsentStatus::Unknown);
    // The key has to leave the store as well; with only the status cleared, the decline would
    // return the next time the store is connected.
    EXPECT_FALSE(store.HasKey("ConsentAnswer"));
    w.sim.consent().LoadAndShowConsentFormIfRequired([&](std::optional<FormError> e) { answers.Add(e); });
    EXPECT_TRUE(w.Until([&] { return w.Shown("ConsentForm"); }));
}

}  // namespace
