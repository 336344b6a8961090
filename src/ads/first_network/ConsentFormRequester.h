#pragma once
// ConsentFormRequester: runs the first network's consent flow before any ad is requested: it
// updates the consent information and, when the network says a form is required, shows it. When
// the flow has ended, successfully or not, it calls its callback exactly once, on the main thread.
// What the user chose is not looked at: the ads start whatever the answer.
//
// An update that failed because the network was unreachable, while the user has given no answer
// yet, is made again once the network is back (through the ads' request gate), so an offline
// first start asks for consent once online. ShowPrivacyOptions shows the form again on the user's
// request (the settings page's privacy choices) and stores the new answer.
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
#include <string>

#include "engine/Component.h"
#include "platform/Analytics.h"
#include "platform/sim/ConsentSdk.h"

namespace ads {
class AdRequestGate;
}

namespace ads::first_network {

class ConsentFormRequester final : public engine::Component {
public:
    using PrivacyOptionsAnswer = std::function<void(std::optional<std::string> error)>;

    // Without a gate a failed update is not made again.
    ConsentFormRequester(platform::sim::ConsentSdk& consent, platform::Analytics& analytics,
                         AdRequestGate* requestGate = nullptr);

    void RequestConsent(std::function<void()> consentCallback);
    // `onDismissed` runs once on the main thread: with no error once the user has answered, or
    // with the reason the form could not be shown.
    void ShowPrivacyOptions(PrivacyOptionsAnswer onDismissed);
    void Update() override;

private:
    using Answer = std::function<void(std::optional<platform::sim::FormError>)>;
    // An answer handler for the service: hands the call to the main thread, there runs `handler`.
    Answer OnMainThread(void (ConsentFormRequester::*handler)(std::optional<platform::sim::FormError>));
    void OnConsentInfoUpdated(std::optional<platform::sim::FormError> formError);
    void OnConsentFormDissmised(std::optional<platform::sim::FormError> formError);
    void RequestUpdate();

    platform::sim::ConsentSdk& consent_;
    platform::Analytics& analytics_;
    AdRequestGate* requestGate_;
    bool _needInvokeCallback = false;
    std::function<void()> _callback;
};

}  // namespace ads::first_network
