#pragma once
// The looks of the simulated ads and of the consent form, as templates the presenter builds.
// Object names are part of the automation interface: AdOverlay, AdCloseButton, Banner,
// ConsentForm, ConsentAcceptButton, ConsentDeclineButton, AdvertiserPage, AdvertiserPageTitle,
// AdvertiserPageText, AdvertiserPageCloseButton.
#include <functional>
#include <string>

#include "engine/Template.h"
#include "platform/sim/AdOverlayView.h"

namespace platform::sim {

// Sorting orders above everything the app draws.
inline constexpr int kBannerSortingOrder = 30000;
inline constexpr int kAdOverlaySortingOrder = 31000;
inline constexpr int kConsentSortingOrder = 32000;

enum class TestMode { Off, On };
enum class ConsentChoice { Accepted, Declined };

struct OverlayLook {
    std::string headline;  // what kind of ad of which network
    TestMode testMode = TestMode::Off;
    double countdownSeconds = 3;
};

// A root with its own canvas: a full-screen raycast target that takes all input, the ad's face
// and the close button.
engine::Template AdOverlayTemplate(OverlayLook look, std::function<void()> onCountdownEnded,
                                   std::function<void(CountdownState)> onClosed);
// The canvas that holds the banners.
engine::Template BannerCanvasTemplate();
// A strip at the bottom of its parent.
engine::Template BannerTemplate(std::string headline, TestMode testMode);
// The consent form's words, in the user's language.
struct ConsentTexts {
    std::string title = "Your privacy";
    std::string text = "We and our partners use data to show you ads that fit. You can change your choice later.";
    std::string accept = "Consent";
    std::string decline = "Do not consent";
};

// What a tap on a native ad opens: the advertiser's page, here a stand-in with its name.
struct AdvertiserPageLook {
    std::string advertiser;  // may be empty: the ad's headline names the page then
    std::string headline;
};
// A root with its own canvas over the app that takes all input; `onClose` runs on its close button.
engine::Template AdvertiserPageTemplate(AdvertiserPageLook look, std::function<void()> onClose);

// A dialog over the app with two buttons; `onAnswer` gets the button that was pressed.
engine::Template ConsentFormTemplate(ConsentTexts texts, std::function<void(ConsentChoice)> onAnswer);

}  // namespace platform::sim
