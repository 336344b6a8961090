// The consent flow against the simulated consent service: the callback comes exactly once, on the
// main thread, whatever the flow's outcome.
#include <gtest/gtest.h>

#include "ads/first_network/ConsentFormRequester.h"
#include "engine/ThreadCheck.h"
#include "support/RecordingAnalytics.h"
#include "support/SimWorld.h"

namespace {

using namespace testing_support;
using testing_support::RecordingAnalytics;

// What the service asks for and what the user then does. In the failing flows Accepted only makes
// the form required; nobody gets to tap it.
enum class Form { NotRequired, Accepted, Declined };

// One flow with its script and the traces it must leave. The two failures are reported on
// different channels: a failed update as an unhandled exception, a failed form as an error. Each
// also writes one error line to the log.
struct Case {
    const char* name;
    Form form;
    const char* updateError;  // scripted, or empty
    const char* formError;
    std::size_t errorLines, unhandledReports, errorReports;
};

class ConsentFormRequesterTest : public testing::TestWithParam<Case> {};

TEST_P(ConsentFormRequesterTest, CallsBackOnceOnTheMainThread) {
    const Case& c = GetParam();
    auto settings = QuietSettings();
    settings.consent.formRequired = c.form != Form::NotRequired;
    SimWorld w(settings);
    // An empty text starts with its terminator, so the dereference is false and nothing is
    // scripted. Scripting has to come before RequestConsent, which starts the flow.
    if (*c.updateError) w.sim.consent().FailNextUpdate(c.updateError);
    if (*c.formError) w.sim.consent().FailNextForm(c.formError);
    RecordingAnalytics analytics;
    auto& requester = w.h.scene().CreateRoot("Ads").AddComponent<ads::first_network::ConsentFormRequester>(
        w.sim.consent(), analytics);
    int calls = 0;
    // Starts false, so only a callback that ran on the main thread can make the check below pass.
    bool onMain = false;
    requester.RequestConsent([&] {
        ++calls;
        onMain = engine::IsMainThread();
    });
    // The form opens only when it is required and neither step is scripted to fail. In the other
    // flows, waiting for it would run into the limit.
    if (c.form != Form::NotRequired && !*c.updateError && !*c.formError) {
        ASSERT_TRUE(w.Until([&] { return w.Shown("ConsentForm"); }));
        w.Frames(5);
        EXPECT_EQ(calls, 0) << "the flow waits for the user";
        w.h.Tap(c.form == Form::Accepted ? "ConsentAcceptButton" : "ConsentDeclineButton");
    }
    ASSERT_TRUE(w.Until([&] { return calls > 0; }));
    // Leaves time for a second callback to show up before the count is checked.
    w.Frames(10);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(onMain);
    EXPECT_FALSE(w.Shown("ConsentForm"));
    EXPECT_EQ(w.h.log().Count("error"), c.errorLines) << w.h.log().Dump();
    EXPECT_EQ(analytics.unhandled().size(), c.unhandledReports);
    EXPECT_EQ(analytics.errors().size(), c.errorReports);
    if (*c.updateError) {
        EXPECT_TRUE(w.h.log().Contains("error", c.updateError));
        // The unhandled report only has to contain the scripted text, while the form's error below
        // must equal it. Using at(0) makes a missing report throw instead of reading past the end.
        EXPECT_NE(analytics.unhandled().at(0).find(c.updateError), std::string::npos);
    }
    if (*c.formError) {
        EXPECT_TRUE(w.h.log().Contains("error", c.formError));
        EXPECT_EQ(analytics.errors().at(0).text, c.formError);
        EXPECT_FALSE(analytics.errors().at(0).stackTrace.empty());
    }
    // Checked for each flow, the failing ones too, so the parameters must have been handed over
    // before the outcome is known.
    const auto parameters = w.sim.consent().lastParameters();
    ASSERT_TRUE(parameters);
    EXPECT_FALSE(parameters->TagForUnderAgeOfConsent);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Flows, ConsentFormRequesterTest,
                         testing::Values(Case{"NoFormRequired", Form::NotRequired, "", "", 0, 0, 0},
                                         Case{"FormAccepted", Form::Accepted, "", "", 0, 0, 0},
                                         Case{"FormDeclined", Form::Declined, "", "", 0, 0, 0},
                                         Case{"UpdateFails", Form::Accepted, "Consent info update failed", "", 1, 1, 0},
                                         Case{"FormFails", Form::Accepted, "", "Form could not load", 1, 0, 1}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(ConsentFormRequesterRepeatTest, ASecondRequestBeforeTheEndReplacesTheCallback) {
    SimWorld w;
    RecordingAnalytics analytics;
    auto& requester = w.h.scene().CreateRoot("Ads").AddComponent<ads::first_network::ConsentFormRequester>(
        w.sim.consent(), analytics);
    int first = 0, second = 0;
    requester.RequestConsent([&] { ++first; });
    // Both calls reach the service, which is why the update count is 2, but only the latest
    // callback is kept. The first caller is never answered.
    requester.RequestConsent([&] { ++second; });
    w.Frames(20);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(w.sim.consent().updateCount(), 2);
}

// WaitUntilIdle lets the service finish without running a frame, so the test can tell exactly
// which frame does what. The callback must still be silent when the service has answered and come
// with the next frame.
TEST(ConsentFormRequesterRepeatTest, NoFormRequiredCallsBackInTheFrameAfterTheAnswer) {
    SimWorld w;
    RecordingAnalytics analytics;
    auto& requester = w.h.scene().CreateRoot("Ads").AddComponent<ads::first_network::ConsentFormRequester>(
        w.sim.consent(), analytics);
    int calls = 0;
    requester.RequestConsent([&] { ++calls; });
    ASSERT_TRUE(w.sim.WaitUntilIdle());  // the update has answered
    w.h.Frame();                         // its body asks for the form step
    ASSERT_TRUE(w.sim.WaitUntilIdle());  // which answers: no form needed
    EXPECT_EQ(calls, 0);
    w.h.Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(w.h.log().lines.size(), 0u);
}

}  // namespace
