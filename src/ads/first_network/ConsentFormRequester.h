#pragma once
// ConsentFormRequester: runs the first network's consent flow before any ad is requested: it
// updates the consent information and, when the network says a form is required, shows it. When
// the flow has ended, successfully or not, it calls its callback exactly once, on the main thread.
// What the user chose is not looked at: the ads start whatever the answer.
//
// Threading:
// 1. RequestConsent and the per-frame step run on the main thread.
// 2. The consent service answers on the SDK's thread; each answer is handed whole to the main
//    thread (bound to this component's life), so _needInvokeCallback, _callback, the log lines and
//    the analytics reports are all touched on the main thread only.
// 3. The callback runs in the per-frame step of the first frame that sees the flag; the answer
//    that sets it runs earlier in that same frame.
#include <functional>
#include <optional>

#include "engine/Component.h"
#include "platform/Analytics.h"
#include "platform/sim/ConsentSdk.h"

namespace ads::first_network {

class ConsentFormRequester final : public engine::Component {
public:
    ConsentFormRequester(platform::sim::ConsentSdk& consent, platform::Analytics& analytics);

    void RequestConsent(std::function<void()> consentCallback);
    void Update() override;

private:
    using Answer = std::function<void(std::optional<platform::sim::FormError>)>;
    // An answer handler for the service: hands the call to the main thread, there runs `handler`.
    Answer OnMainThread(void (ConsentFormRequester::*handler)(std::optional<platform::sim::FormError>));
    void OnConsentInfoUpdated(std::optional<platform::sim::FormError> formError);
    void OnConsentFormDissmised(std::optional<platform::sim::FormError> formError);

    platform::sim::ConsentSdk& consent_;
    platform::Analytics& analytics_;
    bool _needInvokeCallback = false;
    std::function<void()> _callback;
};

}  // namespace ads::first_network
