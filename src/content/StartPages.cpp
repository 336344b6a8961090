#include "content/StartPages.h"

#include "app/LoadingBar.h"
#include "app/NoConnectionPage.h"
#include "app/OpenPageOnClick.h"
#include "app/PoliticsPage.h"
#include "app/StartLoadingPage.h"
#include "app/StartMenuPage.h"
#include "content/PopUps.h"
#include "content/Widgets.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/Localization.h"
#include "shell/HoverLabel.h"
#include "shell/MoreModsButton.h"
#include "shell/RateUsButton.h"
#include "shell/ShareButton.h"
#include "shell/ShowExitAppPopUp.h"

namespace content {

using app::Page;
using engine::SceneObject;
using engine::Vec2;

namespace {

std::string Ui(const platform::Localization& loc, const char* key) { return loc.GetString("UI", key); }

SceneObject& AddTitle(SceneObject& body, const std::string& text, float y) {
    auto& title = At(AddText(body, "TitleText", text, {.size = 84, .bold = true}, kMiddle, kMiddle), {0, y});
    // Both anchors are the same point, so this is the whole size of the text box and not an
    // addition to the parent's size.
    title.rectTransform()->SetSizeDelta({960, 120});
    return title;
}

// A rounded card holding a long text, such as the policy or the instruction.
SceneObject& AddTextCard(SceneObject& body, const std::string& text, float y, float height) {
    auto& card = At(AddCard(body, "TextCard", {960, height}, palette::kSurface), {0, y});
    auto& bodyText =
        AddText(card, "BodyText", text, {.align = engine::render::TextAlign::UpperLeft, .color = palette::kTextMuted});
    // The text is meant to stretch over the card, so the negative size is a margin of 48 units on
    // each side: a 960 by 620 card leaves 864 by 524 for the text.
    bodyText.rectTransform()->SetSizeDelta({-96, -96});
    return card;
}

// The card and the icon are siblings at the same spot, not parent and child, so moving one does
// not move the other. The card is added first so that the icon lies over it. The icon is what the
// caller gets back.
SceneObject& AddLogo(SceneObject& body, float cardSize, float iconSize, float y) {
    At(AddCard(body, "LogoCard", {cardSize, cardSize}, palette::kSurface), {0, y});
    return At(AddIcon(body, "LogoIcon", Icon::Logo, kMiddle, iconSize, palette::kPrimary), {0, y});
}

SceneObject& AddWideButton(SceneObject& body, const std::string& name, const std::string& label, float y,
                           engine::Color color, Icon icon) {
    return AddButton(body, name, label, kMiddle, {0, y}, kWideButton, {.color = color, .icon = icon});
}

}  // namespace

engine::Template StartLoadingPageTemplate(platform::Localization& loc, std::mt19937& random) {
    return {"StartLoadingPage", [&loc, &random](SceneObject& root) {
                MakePageRoot(root);
                auto& body = AddPageBody(root, WithHeader::No);
                // The column runs downwards without overlap: the card covers 140 to 460, the title
                // -10 to 110, the loading text -95 to -25 and the bar's object, 180 high, -320 to
                // -140.
                AddLogo(body, 320, 210, 300);
                AddTitle(body, Ui(loc, "StartMenuTitle"), 50);
                auto& loading = At(AddText(body, "LoadingText", Ui(loc, "Loading"),
                                           {.size = 46, .color = palette::kTextMuted}, kMiddle, kMiddle),
                                   {0, -60});
                loading.rectTransform()->SetSizeDelta({900, 70});
                // Long enough for the app-open ad's window (5 to 7 seconds) to open on the way.
                auto& bar = AddLoadingBar(body, kMiddle, 800, {5.2f, 6.0f, true}, &random);
                At(bar.sceneObject(), {0, -230});
                // The bar is a component inside the tree under this root, so the pointer stays
                // good while the page keeps its children.
                root.AddComponent<app::StartLoadingPage>()._loadingBar = &bar;
            }};
}

engine::Template NoConnectionPageTemplate(platform::Localization& loc) {
    return {"NoConnectionPage", [&loc](SceneObject& root) {
                MakePageRoot(root);
                // No return page is passed, so this header has no return button.
                AddPageHeader(root, Ui(loc, "NoConnectionTitle"));
                auto& body = AddPageBody(root, WithHeader::Yes);
                At(AddIcon(body, "NoConnectionIcon", Icon::NoSignal, kMiddle, 260, palette::kError), {0, 300});
                auto& text = At(AddText(body, "NoConnectionText", Ui(loc, "NoConnectionText"),
                                        {.size = 48, .color = palette::kTextMuted}, kMiddle, kMiddle),
                                {0, 80});
                text.rectTransform()->SetSizeDelta({880, 180});
                // This bar gets the default look and no random generator, unlike the one on the
                // start-loading page.
                auto& bar = AddLoadingBar(body, kMiddle, 800, {}, nullptr);
                At(bar.sceneObject(), {0, -120});
                // The bar's error look fills it: a percent beside a full bar would contradict it.
                if (auto* percent = bar._loadPercentText.get()) percent->sceneObject().SetActive(false);
                // Cleared only after the text object is switched off, since this pointer is the
                // way to that object. From here on the bar has no percent text to update.
                bar._loadPercentText = nullptr;
                auto& reload =
                    AddWideButton(body, "ReloadButton", Ui(loc, "Reload"), -320, palette::kButton, Icon::Retry);
                auto& page = root.AddComponent<app::NoConnectionPage>();
                page._reloadButton = reload.GetComponent<engine::ui::Button>();
                page._loadingBar = &bar;
            }};
}

engine::Template PoliticsPageTemplate(platform::Localization& loc) {
    return {"PoliticsPage", [&loc](SceneObject& root) {
                MakePageRoot(root);
                AddPageHeader(root, Ui(loc, "PoliticsTitle"), Page::Settings);
                auto& body = AddPageBody(root, WithHeader::Yes);
                At(AddIcon(body, "PolicyIcon", Icon::Shield, kMiddle, 150, palette::kPrimary), {0, 530});
                AddTextCard(body, Ui(loc, "PoliticsText"), 70, 720);
                auto& accept =
                    AddWideButton(body, "PolicyAcceptButton", Ui(loc, "Accept"), -400, palette::kButton, Icon::Check);
                root.AddComponent<app::PoliticsPage>()._policyAcceptButton = accept.GetComponent<engine::ui::Button>();
            }};
}

engine::Template StartMenuPageTemplate(platform::Localization& loc) {
    return {"StartMenuPage", [&loc](SceneObject& root) {
                MakePageRoot(root);
                auto& body = AddPageBody(root, WithHeader::No);
                AddLogo(body, 300, 200, 330);
                AddTitle(body, Ui(loc, "StartMenuTitle"), 90);
                auto& addons =
                    AddWideButton(body, "AddonsButton", Ui(loc, "Addons"), -130, palette::kButton, Icon::Grid);
                auto& settings = AddWideButton(body, "SettingsButton", Ui(loc, "Settings"), -320,
                                               palette::kSecondaryButton, Icon::Gear);
                settings.AddComponent<app::OpenPageOnClick>()._pageToOpen = Page::Settings;
                // The store buttons, round and side by side under the menu.
                // Each has no words of its own: under the pointer a label names it.
                const auto addStoreButton = [&body, &loc](const std::string& name, Icon icon, float x,
                                                          const char* key) -> SceneObject& {
                    auto& button =
                        AddButton(body, name, "", kMiddle, {x, -500}, {130, 130}, {.color = palette::kSecondaryButton});
                    AddIcon(button, name + "Icon", icon, kMiddle, 64, palette::kText);
                    auto& label = At(AddCard(body, name + "HoverLabel", {340, 76}, palette::kSurface, 20), {x, -615});
                    auto& text = AddText(label, name + "HoverLabelText", Ui(loc, key), {.size = 34, .bold = true});
                    text.GetComponent<engine::ui::Text>()->SetWrap(false);
                    text.GetComponent<engine::ui::Text>()->SetShrinkToFit(true);
                    text.rectTransform()->SetSizeDelta({-24, 0});
                    Localize(text, key);
                    auto& hover = button.AddComponent<shell::HoverLabel>();
                    hover._button = button.GetComponent<engine::ui::Button>();
                    hover._label = &label;
                    return button;
                };
                addStoreButton("RateUsButton", Icon::Star, -190, "RateUs").AddComponent<shell::RateUsButton>();
                addStoreButton("MoreModsButton", Icon::Apps, 0, "MoreMods").AddComponent<shell::MoreModsButton>();
                addStoreButton("ShareButton", Icon::Share, 190, "Share").AddComponent<shell::ShareButton>();
                root.AddComponent<app::StartMenuPage>()._openAddonsButton = addons.GetComponent<engine::ui::Button>();
                root.AddComponent<shell::ShowExitAppPopUp>()._exitAppPopUpPrefab = ExitPopUpTemplate(loc);
            }};
}

engine::Template InstructionPageTemplate(platform::Localization& loc) {
    return {"InstructionPage", [&loc](SceneObject& root) {
                MakePageRoot(root);
                AddPageHeader(root, Ui(loc, "InstructionTitle"), Page::Settings);
                auto& body = AddPageBody(root, WithHeader::Yes);
                At(AddIcon(body, "InstructionIcon", Icon::Document, kMiddle, 150, palette::kPrimary), {0, 380});
                // The card reaches from -380 to 260, below the icon, whose lower edge is at 305.
                AddTextCard(body, Ui(loc, "InstructionText"), -60, 640);
            }};
}

}  // namespace content
