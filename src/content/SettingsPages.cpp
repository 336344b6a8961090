#include "content/SettingsPages.h"

#include "app/OpenPageOnClick.h"
#include "content/PopUps.h"
#include "content/Widgets.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "platform/Localization.h"
#include "shell/MoreModsButton.h"
#include "shell/PlayButtonSoundOnClick.h"
#include "shell/PrivacyChoicesButton.h"
#include "shell/RateUsButton.h"
#include "shell/SettingsPage.h"
#include "shell/ShareButton.h"
#include "shell/SoundVolumeControllerButton.h"

namespace content {

using app::Page;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr Vec2 kRowSize{920, 136};
// Row centres are 166 units apart and rows are 136 high, which leaves gaps of 30. From 590 the
// seven rows go down to 590 - 6 * 166 = -406.
constexpr float kRowStep = 166;
constexpr float kTopRow = 590;

std::string Ui(const platform::Localization& loc, const char* key) { return loc.GetString("UI", key); }

// The sound row: an icon and "Sound" at the left, the switch at the right.
void AddSoundRow(SceneObject& body, const platform::Localization& loc, float y) {
    auto& row = At(AddCard(body, "SoundRow", kRowSize, palette::kSecondaryButton, 68), {0, y});
    auto& icon =
        At(AddIcon(row, "SoundIcon", Icon::Sound, {0, 0.5f}, kRowSize.y * 0.46f, palette::kText), {kRowSize.y * 0.55f, 0});
    auto& label = AddText(row, "SoundLabel", Ui(loc, "Sound"), {.size = kButtonFont, .bold = true});
    label.rectTransform()->SetSizeDelta({-2 * kRowSize.y * 0.9f, 0});
    Localize(label, "Sound");

    const Vec2 size{190, 96};
    auto& toggle = AddRect(row, "SoundSwitch", {1, 0.5f}, {1, 0.5f}, {-40 - size.x, -size.y / 2}, {-40, size.y / 2});
    auto& background = toggle.AddComponent<engine::ui::Image>();
    background.sprite = RoundedSprite(static_cast<int>(size.x), static_cast<int>(size.y), static_cast<int>(size.y / 2));
    auto& button = toggle.AddComponent<engine::ui::Button>();
    toggle.AddComponent<shell::PlayButtonSoundOnClick>();
    // The knob rides on the end of the slider's fill, which spans the track less the knob's room.
    const float knob = size.y - 16;
    auto& fillArea = AddRect(toggle, "SoundSwitchTrack", {0, 0}, {1, 1}, {size.y / 2, 0}, {-size.y / 2, 0});
    auto& fill = AddRect(fillArea, "SoundSwitchFill", {0, 0}, {1, 1});
    auto& knobObject =
        AddRect(fill, "SoundSwitchKnob", {1, 0.5f}, {1, 0.5f}, {-knob / 2, -knob / 2}, {knob / 2, knob / 2});
    auto& knobImage = knobObject.AddComponent<engine::ui::Image>();
    knobImage.sprite = RoundedSprite(static_cast<int>(knob), static_cast<int>(knob), static_cast<int>(knob / 2));
    knobImage.color = palette::kText;
    knobImage.raycastTarget = false;
    auto& slider = toggle.AddComponent<engine::ui::Slider>();
    slider.fillRect = fill.rectTransform();
    slider.interactable = false;

    auto& controller = toggle.AddComponent<shell::SoundVolumeControllerButton>();
    controller._soundSlider = slider;
    controller._backgroundImage = background;
    controller._onColor = palette::kPrimary;
    controller._offColor = palette::kSwitchOff;
    controller._soundVolumeButton = button;
    controller._soundIcon = icon.GetComponent<engine::ui::Image>();
    controller._soundOnSprite = IconSprite(Icon::Sound);
    controller._soundOffSprite = IconSprite(Icon::SoundOff);
}

// Returns the button's object so that the caller can add the component that decides what a tap
// does.
SceneObject& AddRow(SceneObject& body, const std::string& name, const platform::Localization& loc, const char* key,
                    Icon icon, float y) {
    auto& row = AddButton(body, name, Ui(loc, key), kMiddle, {0, y}, kRowSize,
                          {.color = palette::kSecondaryButton, .icon = icon});
    return Localize(row, key);
}

}  // namespace

engine::Template SettingsPageTemplate(platform::Localization& loc, std::vector<engine::Sprite> flags) {
    return {
        "SettingsPage", [&loc, flags](SceneObject& root) {
            MakePageRoot(root);
            auto& title = Localize(AddPageHeader(root, Ui(loc, "SettingsTitle")), "SettingsTitle");
            auto& back = AddReturnButton(*title.parent());
            auto& body = AddPageBody(root, WithHeader::Yes);

            float y = kTopRow;
            AddSoundRow(body, loc, y);
            auto& language = AddRow(body, "LanguageButton", loc, "Language", Icon::Globe, y -= kRowStep);
            AddRow(body, "PolicyButton", loc, "PoliticsTitle", Icon::Shield, y -= kRowStep)
                .AddComponent<app::OpenPageOnClick>()
                ._pageToOpen = Page::Politics;
            AddRow(body, "PrivacyChoicesButton", loc, "PrivacyChoices", Icon::Gear, y -= kRowStep)
                .AddComponent<shell::PrivacyChoicesButton>();
            AddRow(body, "InstructionButton", loc, "InstructionTitle", Icon::Document, y -= kRowStep)
                .AddComponent<app::OpenPageOnClick>()
                ._pageToOpen = Page::Instruction;
            AddRow(body, "RateUsButton", loc, "RateUs", Icon::Star, y -= kRowStep).AddComponent<shell::RateUsButton>();
            AddRow(body, "MoreModsButton", loc, "MoreMods", Icon::Apps, y -= kRowStep)
                .AddComponent<shell::MoreModsButton>();
            AddRow(body, "ShareButton", loc, "Share", Icon::Share, y -= kRowStep).AddComponent<shell::ShareButton>();

            auto& page = root.AddComponent<shell::SettingsPage>();
            page._selectLanguageButton = language.GetComponent<engine::ui::Button>();
            page._selectLanguagePopUpPrefab = LanguagePopUpTemplate(loc, flags);
            page._returnButton = back.GetComponent<engine::ui::Button>();
        }};
}

}  // namespace content
