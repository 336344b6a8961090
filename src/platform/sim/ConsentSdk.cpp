#include "platform/sim/ConsentSdk.h"

#include <memory>

#include "engine/ThreadCheck.h"

namespace platform::sim {

namespace {
// The preference that keeps the user's answer between runs.
constexpr std::string_view kAnswerKey = "ConsentAnswer";
constexpr std::string_view kObtained = "obtained";
constexpr std::string_view kDeclined = "declined";

}  // namespace

ConsentSdk::ConsentSdk(const ConsentSettings& settings, SdkThread& thread, AdPresenter& presenter,
                       MainThreadHandoff& handoff)
    : latency_(settings.latency),
      thread_(thread),
      presenter_(presenter),
      handoff_(handoff),
      requirement_(settings.formRequired ? FormRequirement::Required : FormRequirement::NotRequired),
      updateError_(settings.updateError),
      formError_(settings.formError) {}

namespace {
FormError Unreachable(const char* what) {
    return FormError{ConsentSdk::kNetworkUnreachable,
                     std::string("The network is unreachable, so the consent ") + what + " could not be loaded."};
}
}  // namespace

void ConsentSdk::RequestConsentInfoUpdate(ConsentRequestParameters parameters, Answer onUpdated) {
    std::optional<FormError> error;
    // Asked on the main thread, where the reachability is read.
    if (!IsNetworkReachable()) error = Unreachable("information");
    {
        engine::MutexLock lock(mutex_);
        ++updates_;
        lastParameters_ = parameters;
        std::string message = nextUpdateError_ ? *nextUpdateError_ : updateError_;
        nextUpdateError_.reset();
        if (!message.empty() && !error) error = FormError{1, std::move(message)};
    }
    PostAnswer(latency_, std::move(onUpdated), error);
}

void ConsentSdk::ShowPrivacyOptionsForm(Answer onDismissed) {
    engine::AssertMainThread("ConsentSdk::ShowPrivacyOptionsForm");
    std::optional<FormError> error;
    if (!IsNetworkReachable()) error = Unreachable("form");
    {
        engine::MutexLock lock(mutex_);
        std::string message = nextFormError_ ? *nextFormError_ : formError_;
        nextFormError_.reset();
        if (!message.empty() && !error) error = FormError{2, std::move(message)};
    }
    if (error) {
        PostAnswer(latency_, std::move(onDismissed), error);
        return;
    }
    PostShowForm(std::move(onDismissed));
}

void ConsentSdk::LoadAndShowConsentFormIfRequired(Answer onDismissed) {
    std::optional<FormError> error;
    bool required = false;
    {
        engine::MutexLock lock(mutex_);
        std::string message = nextFormError_ ? *nextFormError_ : formError_;
        nextFormError_.reset();
        if (!message.empty()) error = FormError{2, std::move(message)};
        required = requirement_ == FormRequirement::Required;
    }
    if (error || !required) {
        PostAnswer(latency_, std::move(onDismissed), error);
        return;
    }
    PostShowForm(std::move(onDismissed));
}

void ConsentSdk::PostAnswer(double delay, Answer answer, std::optional<FormError> error) {
    thread_.Post(delay, [answer = std::move(answer), error = std::move(error)]() mutable {
        std::move(answer).Run(std::move(error));
    });
}

void ConsentSdk::PostShowForm(Answer answer) {
    // The SDK's thread carries a weak handle, never the SDK itself; the form is shown on the main
    // thread while the SDK is there.
    thread_.Post(latency_, [handoff = &handoff_, self = weak_.GetRef(this), answer = std::move(answer)]() mutable {
        handoff->Post(self.lifetime(), [self, answer = std::move(answer)]() mutable {
            if (auto* sdk = self.get()) sdk->ShowForm(std::move(answer));
        });
    });
}

void ConsentSdk::Connect(PreferenceStore& store, std::function<ConsentTexts()> texts) {
    engine::AssertMainThread("ConsentSdk::Connect");
    store_ = &store;
    texts_ = std::move(texts);
    const std::string stored = store.GetString(kAnswerKey);
    if (stored != kObtained && stored != kDeclined) return;
    engine::MutexLock lock(mutex_);
    status_ = stored == kObtained ? ConsentStatus::Obtained : ConsentStatus::Declined;
    requirement_ = FormRequirement::NotRequired;
}

void ConsentSdk::Reset() {
    engine::AssertMainThread("ConsentSdk::Reset");
    if (store_) store_->DeleteKey(kAnswerKey);
    engine::MutexLock lock(mutex_);
    status_ = ConsentStatus::Unknown;
    requirement_ = FormRequirement::Required;
}

void ConsentSdk::ShowForm(Answer answer) {
    // The form's buttons and keys share the step's one answer (the form itself answers once).
    auto held = std::make_shared<Answer>(std::move(answer));
    const bool shown =
        presenter_.ShowConsentForm(texts_ ? texts_() : ConsentTexts{}, [this, held](ConsentChoice choice) {
            const bool accepted = choice == ConsentChoice::Accepted;
            // The form is answered on the main thread, where the store may be used.
            if (store_) store_->SetString(kAnswerKey, accepted ? kObtained : kDeclined);
            {
                engine::MutexLock lock(mutex_);
                status_ = accepted ? ConsentStatus::Obtained : ConsentStatus::Declined;
                // The choice is made: the form is not asked for again.
                requirement_ = FormRequirement::NotRequired;
            }
            PostAnswer(0, std::move(*held), std::nullopt);
        });
    if (!shown) {
        const std::string why = presenter_.attached() ? "A consent form is already on screen."
                                                      : "There is no window to show the consent form in.";
        PostAnswer(0, std::move(*held), FormError{3, why});
    }
}

void ConsentSdk::SetFormRequirement(FormRequirement requirement) {
    engine::MutexLock lock(mutex_);
    requirement_ = requirement;
}

void ConsentSdk::FailNextUpdate(std::string message) {
    engine::MutexLock lock(mutex_);
    nextUpdateError_ = std::move(message);
}

void ConsentSdk::FailNextForm(std::string message) {
    engine::MutexLock lock(mutex_);
    nextFormError_ = std::move(message);
}

ConsentStatus ConsentSdk::status() const {
    engine::MutexLock lock(mutex_);
    return status_;
}

int ConsentSdk::updateCount() const {
    engine::MutexLock lock(mutex_);
    return updates_;
}

std::optional<ConsentRequestParameters> ConsentSdk::lastParameters() const {
    engine::MutexLock lock(mutex_);
    return lastParameters_;
}

}  // namespace platform::sim
