// The simulated consent service: each step answers once, on the SDK's thread; the form is a dialog
// over the app with two buttons.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "ads/sim/SimWorld.h"
#include "platform/sim/ConsentSdk.h"

namespace {

using namespace ads_sim_test;
using platform::sim::FormError;

// Calls the simulated consent service and checks that each request is answered exactly once and
// that errors reach the request they were scripted for. Answers collects the results under a
// mutex, because the callbacks run on the SDK's thread while the test polls count from its own. An
// entry without a value means there was no error. Tests read got directly only after a wait for
// the expected answers.
struct Answers {
    std::mutex mutex;
    std::vector<std::optional<FormError>> got;
    void Add(std::optional<FormError> e) {
        std::lock_guard lock(mutex);
        got.push_back(std::move(e));
    }
    std::size_t count() {
        std::lock_guard lock(mutex);
        return got.size();
    }
};

TEST(ConsentSdkTest, ARequiredFormWaitsForItsButtonAndAnswersOnce) {
    for (const char* button : {"ConsentAcceptButton", "ConsentDeclineButton"}) {
        SCOPED_TRACE(button);
        auto settings = QuietSettings();
        settings.consent.formRequired = true;
        SimWorld w(settings);
        Answers answers;
        w.sim.consent().LoadAndShowConsentFormIfRequired([&](std::optional<FormError> e) { answers.Add(e); });
        ASSERT_TRUE(w.Until([&] { return w.Shown("ConsentForm"); }));
        w.Frames(5);
        EXPECT_EQ(answers.count(), 0u) << "the form waits for the user";
        EXPECT_TRUE(w.h.Tap(button));
        ASSERT_TRUE(w.Until([&] { return answers.count() == 1; }));
        // Declining is not an error either: both buttons give an entry without a value, and only
        // status() tells them apart.
        EXPECT_FALSE(answers.got[0]);
        EXPECT_FALSE(w.Shown("ConsentForm"));
        EXPECT_EQ(w.sim.consent().status(), std::string(button) == "ConsentAcceptButton"
                                                ? platform::sim::ConsentStatus::Obtained
                                                : platform::sim::ConsentStatus::Declined);
        // A second answer could come late, so more frames run before the count is checked again.
        w.Frames(5);
        EXPECT_EQ(answers.count(), 1u);
    }
}

TEST(ConsentSdkTest, EachStepAnswersOnceWithTheErrorThatWasScripted) {
    SimWorld w;
    Answers update, form;
    // Each failure is scripted before a pair of equal requests: got[0] must carry the message and
    // got[1] must have no value.
    w.sim.consent().FailNextUpdate("no network");
    w.sim.consent().RequestConsentInfoUpdate({}, [&](std::optional<FormError> e) { update.Add(e); });
    w.sim.consent().RequestConsentInfoUpdate({}, [&](std::optional<FormError> e) { update.Add(e); });
    w.sim.consent().FailNextForm("form broke");
    w.sim.consent().LoadAndShowConsentFormIfRequired([&](std::optional<FormError> e) { form.Add(e); });
    w.sim.consent().LoadAndShowConsentFormIfRequired([&](std::optional<FormError> e) { form.Add(e); });
    // Without this wait the entries below could be read while the SDK's thread is still adding to
    // them.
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

}  // namespace
