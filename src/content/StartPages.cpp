#include "content/StartPages.h"

#include "app/LoadingBar.h"
#include "app/NoConnectionPage.h"
#include "app/OpenPageOnClick.h"
#include "app/PoliticsPage.h"
#include "app/StartLoadingPage.h"
#include "app/StartMenuPage.h"
#include "content/Palette.h"
#include "content/StartPalette.h"
#include "content/StartWidgets.h"
#include "content/Widgets.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/Localization.h"

namespace content {

using app::Page;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr Vec2 kMiddle{0.5f, 0.5f};
constexpr Vec2 kWideButton{760, 150};

// Moves an object anchored at the body's middle to `y` units above (or below) it.
SceneObject& At(SceneObject& object, float y) {
    object.rectTransform()->anchoredPosition = {0, y};
    return object;
}

engine::ui::Text& TextOf(SceneObject& object) { return *object.GetComponent<engine::ui::Text>(); }

SceneObject& AddTitle(SceneObject& body, const std::string& text, float y) {
    auto& title =
        At(AddText(body, "TitleText", text, 84, kMiddle, kMiddle, engine::render::TextAlign::MiddleCenter), y);
    title.rectTransform()->sizeDelta = {960, 120};
    TextOf(title).bold = true;
    return title;
}

// A rounded card holding a long text, such as the policy or the instruction.
SceneObject& AddTextCard(SceneObject& body, const std::string& text, float y, float height) {
    auto& card = At(AddCard(body, "TextCard", kMiddle, {960, height}, start_palette::kCard), y);
    auto& body_ = AddText(card, "BodyText", text, 42, {0, 0}, {1, 1}, engine::render::TextAlign::UpperLeft);
    body_.rectTransform()->sizeDelta = {-96, -96};
    TextOf(body_).color = palette::kTextMuted;
    return card;
}

}  // namespace

engine::Template StartLoadingPageTemplate(platform::Localization& loc, std::mt19937& random) {
    return {"StartLoadingPage", [&loc, &random](SceneObject& root) {
                MakePageRoot(root, palette::kBackground);
                auto& body = AddPageBody(root, WithHeader::No);
                At(AddCard(body, "LogoCard", kMiddle, {320, 320}, start_palette::kCard), 300);
                At(AddIcon(body, "LogoIcon", StartIcon::Logo, kMiddle, 210, palette::kPrimary), 300);
                AddTitle(body, loc.GetString("UI", "StartMenuTitle"), 50);
                auto& loading =
                    At(AddText(body, "LoadingText", loc.GetString("UI", "Loading"), 46, kMiddle, kMiddle), -60);
                loading.rectTransform()->sizeDelta = {900, 70};
                TextOf(loading).color = palette::kTextMuted;
                // Long enough for the app-open ad's window (5 to 7 seconds) to open on the way.
                auto& bar = AddLoadingBar(body, kMiddle, 800, {5.2f, 6.0f, true}, &random);
                At(bar.sceneObject(), -230);
                root.AddComponent<app::StartLoadingPage>()._loadingBar = &bar;
            }};
}

engine::Template NoConnectionPageTemplate(platform::Localization& loc) {
    return {"NoConnectionPage", [&loc](SceneObject& root) {
                MakePageRoot(root, palette::kBackground);
                AddPageHeader(root, loc.GetString("UI", "NoConnectionTitle"));
                auto& body = AddPageBody(root, WithHeader::Yes);
                At(AddIcon(body, "NoConnectionIcon", StartIcon::NoSignal, kMiddle, 260, start_palette::kError), 300);
                auto& text =
                    At(AddText(body, "NoConnectionText", loc.GetString("UI", "NoConnectionText"), 48, kMiddle, kMiddle),
                       80);
                text.rectTransform()->sizeDelta = {880, 180};
                TextOf(text).color = palette::kTextMuted;
                auto& bar = AddLoadingBar(body, kMiddle, 800, {}, nullptr);
                At(bar.sceneObject(), -120);
                auto& reload = At(AddRoundButton(body, "ReloadButton", loc.GetString("UI", "Reload"), kMiddle,
                                                 kWideButton, ButtonStyle::Primary, StartIcon::Retry),
                                  -320);
                auto& page = root.AddComponent<app::NoConnectionPage>();
                page._reloadButton = reload.GetComponent<engine::ui::Button>();
                page._loadingBar = &bar;
            }};
}

engine::Template PoliticsPageTemplate(platform::Localization& loc) {
    return {"PoliticsPage", [&loc](SceneObject& root) {
                MakePageRoot(root, palette::kBackground);
                AddPageHeader(root, loc.GetString("UI", "PoliticsTitle"), Page::Settings);
                auto& body = AddPageBody(root, WithHeader::Yes);
                At(AddIcon(body, "PolicyIcon", StartIcon::Shield, kMiddle, 150, palette::kPrimary), 420);
                AddTextCard(body, loc.GetString("UI", "PoliticsText"), 20, 620);
                auto& accept = At(AddRoundButton(body, "PolicyAcceptButton", loc.GetString("UI", "Accept"), kMiddle,
                                                 kWideButton, ButtonStyle::Primary, StartIcon::Check),
                                  -400);
                root.AddComponent<app::PoliticsPage>()._policyAcceptButton = accept.GetComponent<engine::ui::Button>();
            }};
}

engine::Template StartMenuPageTemplate(platform::Localization& loc) {
    return {"StartMenuPage", [&loc](SceneObject& root) {
                MakePageRoot(root, palette::kBackground);
                auto& body = AddPageBody(root, WithHeader::No);
                At(AddCard(body, "LogoCard", kMiddle, {300, 300}, start_palette::kCard), 330);
                At(AddIcon(body, "LogoIcon", StartIcon::Logo, kMiddle, 200, palette::kPrimary), 330);
                AddTitle(body, loc.GetString("UI", "StartMenuTitle"), 90);
                auto& addons = At(AddRoundButton(body, "AddonsButton", loc.GetString("UI", "Addons"), kMiddle,
                                                 kWideButton, ButtonStyle::Primary, StartIcon::Grid),
                                  -130);
                auto& settings = At(AddRoundButton(body, "SettingsButton", loc.GetString("UI", "Settings"), kMiddle,
                                                   kWideButton, ButtonStyle::Secondary, StartIcon::Gear),
                                    -320);
                settings.AddComponent<app::OpenPageOnClick>()._pageToOpen = Page::Settings;
                root.AddComponent<app::StartMenuPage>()._openAddonsButton = addons.GetComponent<engine::ui::Button>();
            }};
}

engine::Template InstructionPageTemplate(platform::Localization& loc) {
    return {"InstructionPage", [&loc](SceneObject& root) {
                MakePageRoot(root, palette::kBackground);
                AddPageHeader(root, loc.GetString("UI", "InstructionTitle"), Page::Settings);
                auto& body = AddPageBody(root, WithHeader::Yes);
                At(AddIcon(body, "InstructionIcon", StartIcon::Document, kMiddle, 150, palette::kPrimary), 380);
                AddTextCard(body, loc.GetString("UI", "InstructionText"), -60, 640);
            }};
}

}  // namespace content
