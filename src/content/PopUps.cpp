#include "content/PopUps.h"

#include "ads/native/BoxColliderSizeFitterToTransformSize.h"
#include "app/Toast.h"
#include "content/Widgets.h"
#include "engine/DiContainer.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/Localization.h"
#include "shell/AppExitPopUp.h"
#include "shell/HidePopUpButton.h"
#include "shell/LocaleScroll.h"
#include "shell/ShowPopUpOnStart.h"

namespace content {

using engine::SceneObject;
using engine::Vec2;

namespace {

// Above the pages, below the ads' input blocker and overlays.
constexpr int kShareSheetSortingOrder = 30;
constexpr Vec2 kPopUpButton{760, 130};

std::string Ui(const platform::Localization& loc, const char* key) { return loc.GetString("UI", key); }

// The shell components are wired to the Button component and not to its scene object, so the
// object passed in must have one.
engine::ui::Button* ButtonOf(SceneObject& o) { return o.GetComponent<engine::ui::Button>(); }

// The text stretches over the card, less a margin of 56 units at each side and the given margins
// above and below. With 180 and 300 on a card 640 high, 160 units remain, and the middle moves up
// by (300 - 180) / 2 = 60. The text then spans 300 to 460 from the bottom, which leaves the 180 at
// the top.
SceneObject& AddQuestion(SceneObject& card, const std::string& name, const std::string& text, float top, float bottom) {
    auto& question = AddText(card, name, text, {.size = kNameFont});
    question.rectTransform()->SetAnchorMin({0, 0});
    question.rectTransform()->SetAnchorMax({1, 1});
    question.rectTransform()->SetSizeDelta({-112, -(top + bottom)});
    question.rectTransform()->SetAnchoredPosition({0, (bottom - top) / 2});
    return question;
}

SceneObject& AddCloseButton(SceneObject& card, const std::string& name, const std::string& label) {
    // Centred 95 units above the card's bottom edge and 110 high, so it covers 40 to 150 from that
    // edge. Content above it must start higher.
    return AddButton(card, name, label, {0.5f, 0}, {0, 95}, {760, 110}, {.color = palette::kBackground});
}

}  // namespace

SceneObject& AddPopUpFrame(SceneObject& root, Vec2 cardSize) {
    root.AddComponent<engine::RectTransform>().Stretch();
    root.AddComponent<engine::ui::Image>().color = {0, 0, 0, 0.6f};
    root.AddComponent<engine::ui::CanvasGroup>();
    // A body the size of the backdrop on the disabler layer: while the pop-up is up, the native
    // ads below it take no taps, so a tap on the pop-up is always the pop-up's.
    root.layer = kPopUpLayer;
    root.AddComponent<engine::physics::BoxCollider>();
    root.AddComponent<ads::native::BoxColliderSizeFitterToTransformSize>();
    return AddCard(root, "PopUpCard", cardSize, palette::kSurface, 48);
}

// Call it on a root that AddPopUpFrame has prepared, since the fades work on the canvas group
// added there.
void AddPopUpFades(SceneObject& root, SceneObject& closeButton) {
    root.AddComponent<shell::ShowPopUpOnStart>();
    root.AddComponent<shell::HidePopUpButton>()._hideButton = ButtonOf(closeButton);
}

engine::Template ExitPopUpTemplate(platform::Localization& loc) {
    return {"ExitPopUp", [&loc](SceneObject& root) {
                auto& card = AddPopUpFrame(root, {920, 640});
                At(AddIcon(card, "ExitIcon", Icon::Exit, {0.5f, 1}, 110, palette::kError), {0, -110});
                Localize(AddQuestion(card, "ExitQuestionText", Ui(loc, "ExitQuestion"), 180, 300), "ExitQuestion");
                // Centred at 235 and 130 high, the button spans 170 to 300 from the bottom. That
                // leaves 20 units above the close button and ends just where the question's bottom
                // margin ends, so moving it means changing that margin too.
                auto& exit = AddButton(card, "ExitButton", Ui(loc, "Exit"), {0.5f, 0}, {0, 235}, kPopUpButton,
                                       {.color = palette::kError, .icon = Icon::Exit});
                Localize(exit, "Exit");
                auto& close = Localize(AddCloseButton(card, "CloseButton", Ui(loc, "Close")), "Close");
                root.AddComponent<shell::AppExitPopUp>()._exitButton = ButtonOf(exit);
                AddPopUpFades(root, close);
            }};
}

engine::Template LanguagePopUpTemplate(platform::Localization& loc, std::vector<engine::Sprite> flags) {
    // The flags are captured by value because this function runs later, when the argument may be
    // gone, and may run again for another pop-up.
    return {"LanguagePopUp", [&loc, flags](SceneObject& root) {
                auto& card = AddPopUpFrame(root, {960, 760});
                auto& title = AddText(card, "LanguageTitle", Ui(loc, "Language"), {.size = kTitleFont, .bold = true},
                                      {0, 1}, {1, 1});
                // The title is anchored along the card's top edge: a width delta of 0 means the
                // full width, and 120 is the height itself.
                title.rectTransform()->SetSizeDelta({0, 120});
                title.rectTransform()->SetAnchoredPosition({0, -90});
                Localize(title, "Language");

                // Places an image around a point 60 units above the card's middle, giving its
                // corners as offsets from that middle. The left flag, at -250 and 150 wide, spans
                // -325 to -175, and the current one, 270 wide, begins at -135, so 40 units stay
                // free between them. No sprite is set here: the scroll component receives both the
                // flags and the three images.
                const auto addFlag = [&card](const std::string& name, float x, Vec2 size, float alpha) {
                    auto& flag = AddRect(card, name, kMiddle, kMiddle, {x - size.x / 2, 60 - size.y / 2},
                                         {x + size.x / 2, 60 + size.y / 2});
                    auto& image = flag.AddComponent<engine::ui::Image>();
                    // Flags of different proportions share one box without being stretched.
                    image.preserveAspect = true;
                    image.raycastTarget = false;
                    image.color = {1, 1, 1, alpha};
                    return &image;
                };
                auto& scroll = root.AddComponent<shell::LocaleScroll>();
                // A copy, so the template keeps its own list for the next time it is built.
                scroll._localeFlags = flags;
                scroll._previousLocaleFlag = addFlag("PreviousLocaleFlag", -250, {150, 100}, 0.55f);
                scroll._currentLocaleFlag = addFlag("CurrentLocaleFlag", 0, {270, 180}, 1);
                scroll._nextLocaleFlag = addFlag("NextLocaleFlag", 250, {150, 100}, 0.55f);
                // The scroll component gets no pointer to this text. The name is itself a
                // localized string, so it follows the language through Localize.
                auto& name = At(AddText(card, "LocaleNameText", Ui(loc, "LanguageName"),
                                        {.size = kNameFont, .color = palette::kText, .bold = true}, kMiddle, kMiddle),
                                {0, -95});
                name.rectTransform()->SetSizeDelta({600, 80});
                Localize(name, "LanguageName");
                // The arrows share the flags' centre height. At 400 units from the middle and 110
                // wide they reach 455, inside the card's half width of 480.
                const auto addArrow = [&card](const std::string& name, const char* label, float x) {
                    return ButtonOf(AddButton(card, name, label, kMiddle, {x, 60}, {110, 110},
                                              {.color = palette::kSecondaryButton, .fontSize = 72}));
                };
                scroll._previousButton = addArrow("PreviousLocaleButton", "‹", -400);
                scroll._nextButton = addArrow("NextLocaleButton", "›", 400);

                auto& close = Localize(AddCloseButton(card, "CloseButton", Ui(loc, "Close")), "Close");
                AddPopUpFades(root, close);
            }};
}

engine::Template ShareSheetTemplate(platform::Localization& loc, const std::string& text) {
    return {"ShareSheet", [&loc, text](SceneObject& root) {
                root.AddComponent<engine::ui::Canvas>().sortingOrder = kShareSheetSortingOrder;
                auto& card = AddPopUpFrame(root, {960, 720});
                At(AddIcon(card, "ShareIcon", Icon::Share, {0.5f, 1}, 100, palette::kPrimary), {0, -80});
                auto& title = AddText(card, "ShareTitleText", Ui(loc, "ShareTitle"), {.size = kTitleFont, .bold = true},
                                      {0, 1}, {1, 1});
                title.rectTransform()->SetSizeDelta({-96, 100});
                title.rectTransform()->SetAnchoredPosition({0, -190});
                title.GetComponent<engine::ui::Text>()->SetWrap(false);
                title.GetComponent<engine::ui::Text>()->SetShrinkToFit(true);
                auto& box = At(AddCard(card, "SharedTextBox", {860, 170}, palette::kBackground, 24), {0, 0});
                auto& shared = AddText(box, "SharedText", text, {.size = 38, .color = palette::kAccent});
                shared.rectTransform()->SetSizeDelta({-48, -24});
                auto& note = At(AddText(card, "CopiedText", Ui(loc, "CopiedToClipboard"),
                                        {.size = kBodyFont, .color = palette::kTextMuted}, kMiddle, kMiddle),
                                {0, -140});
                note.rectTransform()->SetSizeDelta({860, 70});
                auto& close = AddButton(card, "ShareSheetCloseButton", Ui(loc, "Done"), {0.5f, 0}, {0, 95}, {760, 120},
                                        {.icon = Icon::Check});
                AddPopUpFades(root, close);
            }};
}

app::Toast& AddToastOverlay(engine::Scene& scene, engine::DiContainer& container) {
    // Notices over everything, the consent form and the ads included; they take no input.
    auto& toastCanvas = scene.CreateRoot("ToastCanvas");
    toastCanvas.AddComponent<engine::RectTransform>();
    toastCanvas.AddComponent<engine::ui::Canvas>().sortingOrder = 33000;
    // A rounded card above the banner strip and the action bar of the pages (their bottom
    // buttons), with room for two lines; it takes no touches.
    auto& toastPanel = At(AddCard(toastCanvas, "Toast", {960, 150}, {0.08f, 0.08f, 0.1f, 0.92f}), {0, -430});
    auto& toastText = AddText(toastPanel, "ToastText", "", TextStyle{44}, {0.04f, 0}, {0.96f, 1});
    auto& toast = toastCanvas.AddComponent<app::Toast>();
    toast._panel = &toastPanel;
    toast._text = toastText.GetComponent<engine::ui::Text>();
    container.BindFromHierarchy<app::Toast>();
    return toast;
}

}  // namespace content
