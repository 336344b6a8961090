#include "ads/first_network/ConsentFormRequester.h"

#include <execinfo.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "ads/AdRequestGate.h"
#include "engine/Errors.h"
#include "engine/Logger.h"
#include "engine/Scene.h"
#include "engine/ThreadCheck.h"

namespace ads::first_network {

namespace {
// The call stack as text, one frame a line, for the error report of a failed form step.
std::string CurrentStackTrace() {
    void* frames[64];
    const int n = backtrace(frames, 64);
    // The array and its strings are one malloc block, so a single free releases both. On failure
    // the pointer is null and the text stays empty.
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, n), &std::free);
    std::string out;
    for (int i = 0; symbols && i < n; ++i) out += std::string("at ") + symbols.get()[i] + "\n";
    return out;
}
}  // namespace

ConsentFormRequester::ConsentFormRequester(platform::sim::ConsentSdk& consent, platform::Analytics& analytics,
                                           AdRequestGate* requestGate)
    : consent_(consent), analytics_(analytics), requestGate_(requestGate) {}

ConsentFormRequester::Answer ConsentFormRequester::OnMainThread(
    void (ConsentFormRequester::*handler)(std::optional<platform::sim::FormError>)) {
    // Runs on the SDK's thread, which carries a weak handle to the requester, never `this`.
    return [self = engine::Ref<ConsentFormRequester>(this), handler,
            consent = &consent_](std::optional<platform::sim::FormError> formError) {
        consent->RunOnMainThread(self.lifetime(), engine::BindWeak(self, handler, std::move(formError)));
    };
}

void ConsentFormRequester::RequestConsent(std::function<void()> consentCallback) {
    engine::AssertMainThread("ConsentFormRequester::RequestConsent");
    _callback = std::move(consentCallback);
    RequestUpdate();
}

void ConsentFormRequester::RequestUpdate() {
    platform::sim::ConsentRequestParameters parameters;
    parameters.TagForUnderAgeOfConsent = false;
    consent_.RequestConsentInfoUpdate(parameters, OnMainThread(&ConsentFormRequester::OnConsentInfoUpdated));
}

void ConsentFormRequester::OnConsentInfoUpdated(std::optional<platform::sim::FormError> formError) {
    if (formError) {
        _needInvokeCallback = true;
        scene().log().Error(formError->message);
        analytics_.ReportUnhandledException(std::make_exception_ptr(engine::EngineError(formError->message)));
        // Offline before the user has answered: ask again once the network is back.
        if (requestGate_ && formError->code == platform::sim::ConsentSdk::kNetworkUnreachable &&
            consent_.status() == platform::sim::ConsentStatus::Unknown &&
            requestGate_->Pass(lifetime(), [this] { RequestUpdate(); }))
            RequestUpdate();
        return;
    }
    consent_.LoadAndShowConsentFormIfRequired(OnMainThread(&ConsentFormRequester::OnConsentFormDissmised));
}

void ConsentFormRequester::OnConsentFormDissmised(std::optional<platform::sim::FormError> formError) {
    _needInvokeCallback = true;
    if (formError) {
        scene().log().Error(formError->message);
        // The trace is taken in the handed-over body, so it shows the main thread's stack, not the
        // SDK's.
        analytics_.ReportError(formError->message, CurrentStackTrace());
    }
}

void ConsentFormRequester::ShowPrivacyOptions(PrivacyOptionsAnswer onDismissed) {
    engine::AssertMainThread("ConsentFormRequester::ShowPrivacyOptions");
    consent_.ShowPrivacyOptionsForm([consent = &consent_, life = lifetime(), onDismissed = std::move(onDismissed)](
                                        std::optional<platform::sim::FormError> formError) {
        consent->RunOnMainThread(life, [onDismissed, formError] {
            if (onDismissed) onDismissed(formError ? std::optional<std::string>(formError->message) : std::nullopt);
        });
    });
}

void ConsentFormRequester::Update() {
    if (!_needInvokeCallback) return;
    if (_callback) _callback();
    _callback = nullptr;
    _needInvokeCallback = false;
}

}  // namespace ads::first_network
