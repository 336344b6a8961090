#pragma once
// ConsentSdk: the simulated consent service of the first network. It updates the consent
// information and, when a form is required, shows the consent form over the app. Each of the two
// steps answers exactly once, with a form error or none. Errors can be set in the settings or
// scripted for the next call.
//
// Like the real services it keeps the user's answer between runs (in the preference store it is
// connected to): with an answer stored no form is required, until Reset forgets it. Like them it
// needs the network: while the reachability it is given says unreachable, an update fails with
// kNetworkUnreachable and so does the privacy-options form. The privacy-options form is the form
// shown again on the user's request, whatever is stored; its answer replaces the stored one.
//
// Threading:
// 1. The answers come on the first network's thread.
// 2. The form is shown and answered on the main thread (handed off there), its answer then
//    travels back through the SDK's thread.
// 3. The control operations may be called from any thread, except Connect and Reset, which touch
//    the preference store and so run on the main thread.
#include <functional>
#include <optional>
#include <string>

#include "engine/OnceCallback.h"
#include "engine/ThreadAnnotations.h"
#include "engine/WeakFactory.h"
#include "platform/PreferenceStore.h"
#include "platform/Reachability.h"
#include "platform/sim/AdPresenter.h"
#include "platform/sim/AdSimulationSettings.h"
#include "platform/sim/AdTemplates.h"
#include "platform/sim/MainThreadHandoff.h"
#include "platform/sim/SdkThread.h"

namespace platform::sim {

struct ConsentRequestParameters {
    bool TagForUnderAgeOfConsent = false;
};

struct FormError {
    int code = 0;
    std::string message;
};

enum class FormRequirement { NotRequired, Required };
enum class ConsentStatus { Unknown, Obtained, Declined };

class ConsentSdk {
public:
    // Each step answers once: the answer is used up by running it.
    using Answer = engine::OnceCallback<void(std::optional<FormError>)>;
    // The code of the error an update or the privacy-options form fails with while offline.
    static constexpr int kNetworkUnreachable = 4;

    ConsentSdk(const ConsentSettings& settings, SdkThread& thread, AdPresenter& presenter, MainThreadHandoff& handoff);

    void RequestConsentInfoUpdate(ConsentRequestParameters parameters, Answer onUpdated);
    void LoadAndShowConsentFormIfRequired(Answer onDismissed);
    // Main thread: shows the form whether or not one is required, and stores the new answer.
    void ShowPrivacyOptionsForm(Answer onDismissed);

    // Main thread: updates and the privacy-options form fail while `reachability` says the
    // network is unreachable.
    void UseReachability(Reachability* reachability) { reachability_ = reachability; }
    bool IsNetworkReachable() const { return !reachability_ || reachability_->IsReachable(); }

    // The service's hand-off to the main thread (next frame; dropped while no scene is attached,
    // or when `receiver` is gone by then).
    void RunOnMainThread(engine::Lifetime receiver, std::function<void()> action) {
        handoff_.Post(std::move(receiver), std::move(action));
    }

    // Where the answer is kept, and the form's words (asked for each time a form is shown). A
    // stored answer counts from here on.
    void Connect(PreferenceStore& store, std::function<ConsentTexts()> texts);
    // Forgets the answer, stored or not: the next request shows the form again.
    void Reset();

    // Control and inspection.
    void SetFormRequirement(FormRequirement requirement);
    void FailNextUpdate(std::string message);
    void FailNextForm(std::string message);
    ConsentStatus status() const;
    int updateCount() const;
    std::optional<ConsentRequestParameters> lastParameters() const;

private:
    void PostAnswer(double delay, Answer answer, std::optional<FormError> error);
    void PostShowForm(Answer answer);
    void ShowForm(Answer answer);

    const double latency_;
    SdkThread& thread_;
    AdPresenter& presenter_;
    MainThreadHandoff& handoff_;
    mutable engine::Mutex mutex_;
    FormRequirement requirement_ GUARDED_BY(mutex_);
    std::string updateError_ GUARDED_BY(mutex_);  // applies to every update while set in the settings
    std::string formError_ GUARDED_BY(mutex_);
    std::optional<std::string> nextUpdateError_ GUARDED_BY(mutex_);
    std::optional<std::string> nextFormError_ GUARDED_BY(mutex_);
    ConsentStatus status_ GUARDED_BY(mutex_) = ConsentStatus::Unknown;
    int updates_ GUARDED_BY(mutex_) = 0;
    std::optional<ConsentRequestParameters> lastParameters_ GUARDED_BY(mutex_);
    PreferenceStore* store_ = nullptr;      // main thread only
    Reachability* reachability_ = nullptr;  // main thread only
    std::function<ConsentTexts()> texts_;
    engine::WeakFactory weak_;  // last: see WeakFactory.h
};

}  // namespace platform::sim
