/*
 * Describes the simulated ads, the advertiser's page and the consent form as templates: a name
 * plus a function that fills a bare root object. Small helpers add rectangles, images, texts and
 * buttons, placed by anchors that are fractions of the parent, with y growing upwards. Sorting
 * orders put the consent form above full-screen ads and the advertiser's page, and those above
 * banners. Nothing here shows or removes an object; user actions go out through the callbacks.
 */
#include "platform/sim/AdTemplates.h"

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace platform::sim {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

const Color kShade = Color::FromRgb(0x000000, 0.85f);
// A full-screen ad covers the app wholly, as on the phone.
const Color kAdScreen = Color::FromRgb(0x000000);
const Color kAdFace = Color::FromRgb(0x3949AB);
const Color kBannerFace = Color::FromRgb(0x5E35B1);
const Color kDialog = Color::FromRgb(0xFAFAFA);
const Color kDark = Color::FromRgb(0x212121);
const Color kLight = Color::FromRgb(0xFFFFFF);
const Color kAccept = Color::FromRgb(0x1E88E5);
const Color kDecline = Color::FromRgb(0x757575);
const Color kTestTag = Color::FromRgb(0xFFD600);

// With both anchors on one point, as for buttons, size is the whole extent; with the anchors
// apart, the default size leaves just the area between them.
SceneObject& AddRect(SceneObject& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 size = {}) {
    auto& o = parent.AddChild(name);
    auto& rt = o.AddComponent<engine::RectTransform>();
    rt.SetAnchorMin(anchorMin);
    rt.SetAnchorMax(anchorMax);
    rt.SetSizeDelta(size);
    return o;
}

// A raycast target catches touches. Decoration such as the ad's face passes false, so the root
// behind it takes them; a button's image needs true, as it is the area to press.
engine::ui::Image& AddImage(SceneObject& o, Color color, bool raycastTarget) {
    auto& image = o.AddComponent<engine::ui::Image>();
    image.color = color;
    image.raycastTarget = raycastTarget;
    return image;
}

engine::ui::Text& AddText(SceneObject& parent, const std::string& name, const std::string& text, float fontSize,
                          Vec2 anchorMin, Vec2 anchorMax, Color color) {
    auto& t = AddRect(parent, name, anchorMin, anchorMax).AddComponent<engine::ui::Text>();
    t.SetText(text);
    t.SetFontSize(fontSize);
    t.color = color;
    return t;
}

engine::ui::Button& AddButton(SceneObject& parent, const std::string& name, const std::string& label, Vec2 center,
                              Vec2 size, Color color) {
    auto& o = AddRect(parent, name, center, center, size);
    AddImage(o, color, true);
    auto& b = o.AddComponent<engine::ui::Button>();
    AddText(o, name + "Label", label, 44, {0, 0}, {1, 1}, kLight).SetBold(true);
    return b;
}

void AddTestTag(SceneObject& parent, Vec2 anchorMin, Vec2 anchorMax, float fontSize) {
    AddText(parent, "TestAdLabel", "Test ad", fontSize, anchorMin, anchorMax, kTestTag).SetBold(true);
}

void MakeCanvasRoot(SceneObject& root, int sortingOrder) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::ui::Canvas>().sortingOrder = sortingOrder;
}

}  // namespace

engine::Template AdOverlayTemplate(OverlayLook look, std::function<void()> onCountdownEnded,
                                   std::function<void(CountdownState)> onClosed) {
    // The function owns the look and both callbacks and copies the callbacks into the view, so the
    // template can be built after this call has returned, and more than once.
    return {"AdOverlay", [look = std::move(look), onCountdownEnded = std::move(onCountdownEnded),
                          onClosed = std::move(onClosed)](SceneObject& root) {
                MakeCanvasRoot(root, kAdOverlaySortingOrder);
                // The whole screen is one raycast target: nothing below the ad gets a touch.
                AddImage(root, kAdScreen, true);
                auto& face = AddRect(root, "AdFace", {0.08f, 0.2f}, {0.92f, 0.8f});
                AddImage(face, kAdFace, false);
                // These anchors count within the face, which spans 0.2 to 0.8 of the screen's
                // height: 0.45 to 0.75 here is 0.47 to 0.65 of the screen. The test tag starts at
                // 0.8 of the face, clear of the headline.
                AddText(face, "AdHeadline", look.headline, 64, {0.05f, 0.45f}, {0.95f, 0.75f}, kLight).SetBold(true);
                if (look.testMode == TestMode::On) AddTestTag(face, {0.05f, 0.8f}, {0.95f, 0.95f}, 56);
                auto& countdown = AddText(root, "AdCountdown", "", 48, {0.78f, 0.9f}, {0.9f, 0.96f}, kLight);
                // Centred at height 0.93, level with the countdown, which runs from 0.9 to 0.96.
                // No click handler is added here; the view receives the button along with the
                // countdown text and the callbacks.
                auto& close = AddButton(root, "AdCloseButton", "X", {0.9f, 0.93f}, {120, 120}, kDark);
                auto& view = root.AddComponent<AdOverlayView>();
                view.countdownSeconds = look.countdownSeconds;
                view.closeButton = close;
                view.countdownText = countdown;
                view.onCountdownEnded = onCountdownEnded;
                view.onClosed = onClosed;
            }};
}

engine::Template BannerCanvasTemplate() {
    // This root has no image on purpose of input: a raycast target here would cover the screen and
    // take the app's touches, whereas a banner strip takes only those on itself.
    return {"AdBanners", [](SceneObject& root) { MakeCanvasRoot(root, kBannerSortingOrder); }};
}

engine::Template BannerTemplate(std::string headline, TestMode testMode) {
    return {"Banner", [headline = std::move(headline), testMode](SceneObject& root) {
                auto& rt = root.AddComponent<engine::RectTransform>();
                rt.SetAnchorMin({0, 0});
                rt.SetAnchorMax({1, 0});
                // The pivot lies on the bottom edge like the anchors, so the 160 units extend
                // upwards; a centred pivot would put 80 of them below the edge.
                rt.SetPivot({0.5f, 0});
                rt.SetSizeDelta({0, 160});
                AddImage(root, kBannerFace, true);
                AddText(root, "BannerText", headline, 40, {0.02f, 0}, {0.78f, 1}, kLight);
                if (testMode == TestMode::On) AddTestTag(root, {0.78f, 0}, {0.98f, 1}, 36);
            }};
}

engine::Template AdvertiserPageTemplate(AdvertiserPageLook look, std::function<void()> onClose) {
    return {"AdvertiserPage", [look = std::move(look), onClose = std::move(onClose)](SceneObject& root) {
                MakeCanvasRoot(root, kAdOverlaySortingOrder);
                AddImage(root, kDialog, true);
                auto& bar = AddRect(root, "AdvertiserPageBar", {0, 0.9f}, {1, 1});
                AddImage(bar, kAdFace, false);
                AddText(bar, "AdvertiserPageAddress", "Advertiser's page (opened by the test network)", 40, {0.04f, 0},
                        {0.8f, 1}, kLight);
                // Without an advertiser the headline serves as both title and text. The reference
                // holds for this call, as both strings live in the look the function owns.
                const std::string& title = look.advertiser.empty() ? look.headline : look.advertiser;
                AddText(root, "AdvertiserPageTitle", title, 72, {0.06f, 0.55f}, {0.94f, 0.75f}, kDark).SetBold(true);
                AddText(root, "AdvertiserPageText", look.headline, 48, {0.06f, 0.4f}, {0.94f, 0.55f}, kDark);
                auto& close = AddButton(root, "AdvertiserPageCloseButton", "X", {0.9f, 0.95f}, {120, 120}, kDark);
                // Captured by copy, since the button outlives this function's run. The handler
                // only reports the press; taking the page down is up to onClose.
                close.AddClickHandler([onClose] { onClose(); });
            }};
}

engine::Template ConsentFormTemplate(ConsentTexts texts, std::function<void(ConsentChoice)> onAnswer) {
    return {
        "ConsentForm", [texts = std::move(texts), onAnswer = std::move(onAnswer)](SceneObject& root) {
            MakeCanvasRoot(root, kConsentSortingOrder);
            // Covers the whole screen and takes the touches beside the dialog, so by touch only
            // the two buttons give an answer.
            AddImage(root, kShade, true);
            auto& dialog = AddRect(root, "ConsentDialog", {0.08f, 0.3f}, {0.92f, 0.7f});
            AddImage(dialog, kDialog, true);
            AddText(dialog, "ConsentTitle", texts.title, 60, {0.05f, 0.75f}, {0.95f, 0.95f}, kDark).SetBold(true);
            AddText(dialog, "ConsentText", texts.text, 40, {0.06f, 0.35f}, {0.94f, 0.75f}, kDark);
            auto& accept = AddButton(dialog, "ConsentAcceptButton", texts.accept, {0.72f, 0.16f}, {360, 120}, kAccept);
            auto& decline =
                AddButton(dialog, "ConsentDeclineButton", texts.decline, {0.28f, 0.16f}, {360, 120}, kDecline);
            // Each handler holds its own copy of onAnswer and only passes on the choice; removing
            // the form is left to that callback.
            accept.AddClickHandler([onAnswer] { onAnswer(ConsentChoice::Accepted); });
            decline.AddClickHandler([onAnswer] { onAnswer(ConsentChoice::Declined); });
        }};
}

}  // namespace platform::sim
