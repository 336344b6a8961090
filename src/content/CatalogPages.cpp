#include "content/CatalogPages.h"

#include "app/OpenPageOnClick.h"
#include "catalog/AddonDataView.h"
#include "catalog/AddonInfoLoader.h"
#include "catalog/AddonInfoPage.h"
#include "catalog/AddonListLoader.h"
#include "catalog/AddonMoreInfoPage.h"
#include "catalog/ChoosenAddonPopUpView.h"
#include "catalog/ContinueToInstallPopUp.h"
#include "catalog/NativeAdSpawnerOnAddonsList.h"
#include "catalog/PreInstallPage.h"
#include "content/CatalogPopUpFader.h"
#include "content/CatalogWidgets.h"
#include "content/Gallery.h"
#include "content/Palette.h"
#include "content/Widgets.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "platform/Localization.h"

namespace content {

using app::Page;
using engine::SceneObject;
using engine::render::TextAlign;
namespace w = catalog_widgets;

namespace {

// Width of a card in a scrolled column: the canvas is 1080 units wide, less the margins.
constexpr float kCardWidth = 1080 - 2 * w::kMargin;
constexpr float kEntryHeight = 220;
constexpr float kSummaryHeight = 300;

std::string Ui(const platform::Localization& loc, const char* key) { return loc.GetString("UI", key); }

engine::ui::Text& TextOf(SceneObject& o) { return *o.GetComponent<engine::ui::Text>(); }
engine::ui::Image& ImageOf(SceneObject& o) { return *o.GetComponent<engine::ui::Image>(); }
engine::ui::Button& ButtonOf(SceneObject& o) { return *o.GetComponent<engine::ui::Button>(); }

// A square picture at the left of a card, `size` units, inset by the margin.
SceneObject& AddLeftPicture(SceneObject& card, const std::string& name, float size) {
    auto& o = w::AddBox(card, name, {0, 0.5f}, {0, 0.5f}, {w::kMargin, -size / 2}, {w::kMargin + size, size / 2});
    auto& image = o.AddComponent<engine::ui::Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    return o;
}

// The card at the top of the detail pages: the add-on's icon and its name beside it.
struct Summary {
    SceneObject& icon;
    SceneObject& name;
};
Summary AddSummaryCard(SceneObject& parent, const std::string& nameObject) {
    auto& card = w::AddCard(parent, "SummaryCard", {kCardWidth, kSummaryHeight}, palette::kSurface);
    const float iconSize = kSummaryHeight - 2 * w::kMargin;
    auto& icon = AddLeftPicture(card, "AddonIcon", iconSize);
    auto& nameBox = w::AddBox(card, nameObject, {0, 0}, {1, 1}, {2 * w::kMargin + iconSize, 0}, {-w::kMargin, 0});
    auto& name = nameBox.AddComponent<engine::ui::Text>();
    name.fontSize = w::kNameFont + 4;
    name.bold = true;
    name.color = palette::kText;
    name.alignment = TextAlign::MiddleLeft;
    return {icon, nameBox};
}

// A pop-up over the page: a dimmed backdrop that takes the touches, and a card with the question
// and two buttons.
struct PopUp {
    SceneObject& question;
    SceneObject& confirm;
    SceneObject& close;
};
PopUp BuildPopUp(SceneObject& root, const std::string& questionName, const std::string& confirmLabel,
                 const std::string& closeLabel) {
    root.AddComponent<engine::RectTransform>().Stretch();
    root.AddComponent<engine::ui::Image>().color = {0, 0, 0, 0.6f};
    root.AddComponent<engine::ui::CanvasGroup>();
    const engine::Vec2 cardSize{920, 700};
    auto& card = w::AddCard(root, "PopUpCard", cardSize, palette::kSurface, 48);
    auto& question = w::AddBox(card, questionName, {0, 0}, {1, 1}, {56, 340}, {-56, -56});
    auto& text = question.AddComponent<engine::ui::Text>();
    text.fontSize = w::kNameFont;
    text.color = palette::kText;
    text.alignment = TextAlign::MiddleCenter;
    auto& confirm =
        w::AddPillButton(card, "ConfirmButton", confirmLabel, {0.5f, 0}, {0, 230}, {760, 140}, palette::kButton);
    auto& close =
        w::AddPillButton(card, "CloseButton", closeLabel, {0.5f, 0}, {0, 80}, {760, 110}, palette::kBackground);
    return {question, confirm, close};
}

}  // namespace

PopUpBehaviour DefaultPopUpBehaviour() {
    return [](SceneObject& root, SceneObject& closeButton) {
        root.AddComponent<CatalogPopUpFader>()._closeButton = closeButton.GetComponent<engine::ui::Button>();
    };
}

engine::Template AddonEntryTemplate(platform::Localization& loc) {
    return {"AddonEntry", [&loc](SceneObject& root) {
                auto& rt = root.AddComponent<engine::RectTransform>();
                rt.sizeDelta = {kCardWidth, kEntryHeight};
                auto& card = root.AddComponent<engine::ui::Image>();
                card.sprite = w::RoundedSprite(static_cast<int>(kCardWidth), static_cast<int>(kEntryHeight), 32);
                card.color = palette::kSurface;
                const float iconSize = kEntryHeight - 2 * 30;
                auto& icon = w::AddBox(root, "AddonIcon", {0, 0.5f}, {0, 0.5f}, {30, -iconSize / 2},
                                       {30 + iconSize, iconSize / 2});
                auto& iconImage = icon.AddComponent<engine::ui::Image>();
                iconImage.preserveAspect = true;
                iconImage.raycastTarget = false;
                auto& name = w::AddBox(root, "AddonNameText", {0, 0}, {1, 1}, {iconSize + 70, 0}, {-330, 0});
                auto& nameText = name.AddComponent<engine::ui::Text>();
                nameText.fontSize = w::kNameFont;
                nameText.bold = true;
                nameText.color = palette::kText;
                nameText.alignment = TextAlign::MiddleLeft;
                auto& open = w::AddPillButton(root, "OpenAddonInfoButton", Ui(loc, "MoreInfo"), {1, 0.5f}, {-170, 0},
                                              {280, 110}, palette::kPrimary);
                TextOf(*open.FindChild("OpenAddonInfoButtonLabel")).fontSize = 38;
                auto& view = root.AddComponent<catalog::AddonDataView>();
                view._addonIcon = iconImage;
                view._addonNameText = nameText;
                view._openAddonInfoButton = ButtonOf(open);
            }};
}

engine::Template NativeAdPlaceholderTemplate() {
    return {"NativeAdSlot", [](SceneObject& root) {
                auto& rt = root.AddComponent<engine::RectTransform>();
                rt.sizeDelta = {kCardWidth, kEntryHeight};
                auto& card = root.AddComponent<engine::ui::Image>();
                card.sprite = w::RoundedSprite(static_cast<int>(kCardWidth), static_cast<int>(kEntryHeight), 32);
                card.color = {palette::kSurface.r, palette::kSurface.g, palette::kSurface.b, 0.55f};
                w::AddLabel(root, "AdText", "Ad", w::kBodyFont, palette::kAccent, TextAlign::MiddleCenter, true);
            }};
}

engine::Template ChoosenAddonPopUpTemplate(platform::Localization& loc, PopUpBehaviour behaviour) {
    return {"ChoosenAddonPopUp", [&loc, behaviour](SceneObject& root) {
                auto popUp = BuildPopUp(root, "ChoosenAddonText", Ui(loc, "MoreInfo"), Ui(loc, "Back"));
                auto& view = root.AddComponent<catalog::ChoosenAddonPopUpView>();
                view._choosenAddonText = TextOf(popUp.question);
                view._confirmChoosenAddonButton = ButtonOf(popUp.confirm);
                if (behaviour) behaviour(root, popUp.close);
            }};
}

engine::Template ContinueToInstallPopUpTemplate(platform::Localization& loc, PopUpBehaviour behaviour) {
    return {"ContinueToInstallPopUp", [&loc, behaviour](SceneObject& root) {
                auto popUp = BuildPopUp(root, "ContinueToInstallText", Ui(loc, "Install"), Ui(loc, "Back"));
                auto& view = root.AddComponent<catalog::ContinueToInstallPopUp>();
                view._continueToInstallText = TextOf(popUp.question);
                view._confirmChoosenAddonButton = ButtonOf(popUp.confirm);
                if (behaviour) behaviour(root, popUp.close);
            }};
}

engine::Template AddonsPageTemplate(platform::Localization& loc, PopUpBehaviour behaviour) {
    return {"AddonsPage", [&loc, behaviour](SceneObject& root) {
                MakePageRoot(root, palette::kBackground);
                w::AddHeader(root, Ui(loc, "AddonsTitle"), Page::StartMenu);
                auto& list = w::AddVerticalScroll(root, "AddonsScrollView", w::kBannerRoom, 30);
                list.SetName("AddonsList");
                list.AddComponent<catalog::NativeAdSpawnerOnAddonsList>()._nativeAdPrefab =
                    NativeAdPlaceholderTemplate();
                auto& loader = list.AddComponent<catalog::AddonListLoader>();
                loader._addonViewPrefab = AddonEntryTemplate(loc);
                loader._choosenAddonPopUp = ChoosenAddonPopUpTemplate(loc, behaviour);
                loader._popUpParent = root;
            }};
}

engine::Template AddonInfoPageTemplate(platform::Localization& loc, ScreenshotsLayout layout) {
    return {"AddonInfoPage", [&loc, layout](SceneObject& root) {
                MakePageRoot(root, palette::kBackground);
                root.AddComponent<catalog::AddonInfoPage>();
                w::AddHeader(root, Ui(loc, "AddonsTitle"), Page::Addons);
                auto& content = w::AddVerticalScroll(root, "InfoScrollView", w::kBannerRoom + w::kActionBarHeight, 36);
                auto summary = AddSummaryCard(content, "NameText");
                auto& description =
                    w::AddBox(content, "DescriptionText", {0, 1}, {1, 1}, {w::kMargin, -200}, {-w::kMargin, 0});
                auto& descriptionText = description.AddComponent<engine::ui::Text>();
                descriptionText.fontSize = w::kBodyFont;
                descriptionText.color = palette::kTextMuted;
                descriptionText.alignment = TextAlign::UpperLeft;
                engine::RectTransform& screenshots =
                    layout == ScreenshotsLayout::Column ? AddScreenshotColumn(content) : AddPagedGallery(content);
                auto& more = w::AddActionBar(root, "MoreInfoButton", Ui(loc, "MoreInfo"));
                more.AddComponent<app::OpenPageOnClick>()._pageToOpen = Page::AddonMoreInfo;

                auto& loader = root.AddComponent<catalog::AddonInfoLoader>();
                loader._addonIcon = ImageOf(summary.icon);
                loader._nameText = TextOf(summary.name);
                loader._screenshotsParent = screenshots;
                loader._decriptionText = descriptionText;
                loader._screenshotPrefab = ScreenshotTemplate();
            }};
}

engine::Template AddonMoreInfoPageTemplate(platform::Localization& loc, PopUpBehaviour behaviour) {
    return {"AddonMoreInfoPage", [&loc, behaviour](SceneObject& root) {
                MakePageRoot(root, palette::kBackground);
                w::AddHeader(root, Ui(loc, "MoreInfo"), Page::AddonInfo);
                auto& content =
                    w::AddVerticalScroll(root, "MoreInfoScrollView", w::kBannerRoom + w::kActionBarHeight, 36);
                auto summary = AddSummaryCard(content, "AddonNameText");

                // The versions block grows with its lines; its text object is a direct child.
                auto& block = w::AddBox(content, "VersionsBlock", {0, 1}, {1, 1});
                block.AddComponent<engine::ui::Image>().color = palette::kSurface;
                auto& blockLayout = block.AddComponent<engine::ui::VerticalLayoutGroup>();
                blockLayout.padding = {w::kMargin, w::kMargin, w::kMargin, w::kMargin};
                blockLayout.spacing = 20;
                blockLayout.childControlWidth = true;
                blockLayout.childForceExpandWidth = true;
                blockLayout.childControlHeight = true;
                auto& title = w::AddLabel(block, "SupportedVersionsTitle", Ui(loc, "SupportedVersions"), w::kNameFont,
                                          palette::kAccent, TextAlign::UpperLeft, true);
                title.rectTransform()->sizeDelta = {0, 80};
                auto& versions = w::AddLabel(block, "SupportedVersionsText", "", w::kBodyFont + 4, palette::kText,
                                             TextAlign::UpperLeft);
                versions.rectTransform()->sizeDelta = {0, 60};

                auto& all = w::AddCard(content, "AllVersionsText", {kCardWidth, 160}, palette::kSurface);
                w::AddLabel(all, "AllVersionsLabel", Ui(loc, "AllVersions"), w::kNameFont, palette::kAccent,
                            TextAlign::MiddleCenter, true);
                all.SetActive(false);

                auto& install = w::AddActionBar(root, "InstallButton", Ui(loc, "Install"));

                auto& page = root.AddComponent<catalog::AddonMoreInfoPage>();
                page._addonIcon = ImageOf(summary.icon);
                page._addonNameText = TextOf(summary.name);
                page._supportedVersionsText = TextOf(versions);
                page._allVersionsText = all;
                page._installButton = ButtonOf(install);
                page._continueToInstallPopUpPrefab = ContinueToInstallPopUpTemplate(loc, behaviour);
            }};
}

engine::Template PreInstallPageTemplate(platform::Localization& loc) {
    return {"PreInstallPage", [&loc](SceneObject& root) {
                MakePageRoot(root, palette::kBackground);
                auto& title = w::AddHeader(root, "", Page::AddonMoreInfo);
                auto& content =
                    w::AddVerticalScroll(root, "PreInstallScrollView", w::kBannerRoom + w::kActionBarHeight, 36);
                auto summary = AddSummaryCard(content, "AddonNameText");
                auto& install = w::AddActionBar(root, "InstallButton", Ui(loc, "Install"));

                auto& page = root.AddComponent<catalog::PreInstallPage>();
                page._addonIcon = ImageOf(summary.icon);
                page._addonNameTexts = {TextOf(title), TextOf(summary.name)};
                page._installButton = ButtonOf(install);
            }};
}

}  // namespace content
