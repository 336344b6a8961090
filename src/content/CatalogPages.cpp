#include "content/CatalogPages.h"

#include "ads/native/BoxColliderSizeFitterToTransformSize.h"
#include "ads/native/NativeAdSetup.h"
#include "ads/native/NativeComponentsContainer.h"
#include "app/OpenPageOnClick.h"
#include "catalog/AddonDataView.h"
#include "catalog/AddonInfoLoader.h"
#include "catalog/AddonInfoPage.h"
#include "catalog/AddonListLoader.h"
#include "catalog/AddonListSearch.h"
#include "catalog/AddonMoreInfoPage.h"
#include "catalog/AddonRemoveButton.h"
#include "catalog/ChoosenAddonPopUpView.h"
#include "catalog/ChosenAddonNameText.h"
#include "catalog/ContinueToInstallPopUp.h"
#include "catalog/NativeAdSpawnerOnAddonsList.h"
#include "catalog/PreInstallPage.h"
#include "content/Gallery.h"
#include "content/Palette.h"
#include "content/PopUps.h"
#include "content/Widgets.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "platform/Localization.h"

namespace content {

using app::Page;
using engine::SceneObject;
using engine::Vec2;
using engine::render::TextAlign;

namespace {

// Width of a card in a scrolled column: the canvas is 1080 units wide, less the margins.
constexpr float kCardWidth = 1080 - 2 * kMargin;
// Entries and native ads share this height, so an ad takes up the same row as an entry. Their
// icons follow it, 220 - 2 * 30 = 160, but the ad's text rows use fixed offsets that reach 204
// below the top edge, so a card lower than that needs new offsets too.
constexpr float kEntryHeight = 220;
// The summary icon is this height less a margin above and below, so a change here resizes the icon
// and moves the name beside it.
constexpr float kSummaryHeight = 300;
// The column of a native ad's texts, from the card's left edge: after the icon, before the picture.
constexpr float kAdTextLeft = kEntryHeight - 2 * 30 + 70;
// Counted from the card's left edge, because the texts are anchored there. The call to action is
// 280 wide and centred 170 from the right edge, so it begins 310 from that edge and the texts stop
// 20 units before it.
constexpr float kAdTextRight = kCardWidth - 330;

std::string Ui(const platform::Localization& loc, const char* key) { return loc.GetString("UI", key); }

// These three accessors dereference the lookup directly, so the component must already be on the
// object. The builders therefore create their parts first and fill in the behaviour component's
// fields afterwards.
engine::ui::Text& TextOf(SceneObject& o) { return *o.GetComponent<engine::ui::Text>(); }
engine::ui::Image& ImageOf(SceneObject& o) { return *o.GetComponent<engine::ui::Image>(); }
engine::ui::Button& ButtonOf(SceneObject& o) { return *o.GetComponent<engine::ui::Button>(); }

// A square picture at the left of a card, `size` units, inset by the margin.
SceneObject& AddLeftPicture(SceneObject& card, const std::string& name, float size) {
    // Both anchors sit at the middle of the left edge, so the offsets give a fixed square whatever
    // the card's height: a size of 160 runs from 80 below the middle to 80 above it.
    auto& o = AddRect(card, name, {0, 0.5f}, {0, 0.5f}, {kMargin, -size / 2}, {kMargin + size, size / 2});
    auto& image = o.AddComponent<engine::ui::Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    return o;
}

// The card at the top of the detail pages: the add-on's icon and its name beside it.
struct Summary {
    // References to children of the card, meant for wiring fields while the page is being built
    // and not for keeping, since the objects belong to the page.
    SceneObject& icon;
    SceneObject& name;
};
// The caller names the text object because the info page calls it NameText and the other two
// detail pages AddonNameText.
Summary AddSummaryCard(SceneObject& parent, const std::string& nameObject) {
    auto& card = AddCard(parent, "SummaryCard", {kCardWidth, kSummaryHeight}, palette::kSurface);
    const float iconSize = kSummaryHeight - 2 * kMargin;
    auto& icon = AddLeftPicture(card, "AddonIcon", iconSize);
    // Stretches with the card. The icon starts one margin in and the name one margin after the
    // icon ends, hence 2 * kMargin + iconSize; the box stops a margin before the right edge.
    auto& nameBox = AddRect(card, nameObject, {0, 0}, {1, 1}, {2 * kMargin + iconSize, 0}, {-kMargin, 0});
    auto& name = nameBox.AddComponent<engine::ui::Text>();
    name.SetFontSize(kNameFont + 4);
    name.SetBold(true);
    name.color = palette::kText;
    name.SetAlignment(TextAlign::MiddleLeft);
    name.SetShrinkToFit(true);
    return {icon, nameBox};
}

// A pop-up over the page with the question, "ConfirmButton" and "CloseButton", that fades in and
// out.
struct PopUp {
    // The close button is not handed out, as BuildPopUp itself passes it to AddPopUpFades. Callers
    // wire only the question and the confirm button.
    SceneObject& question;
    SceneObject& confirm;
};
PopUp BuildPopUp(SceneObject& root, const std::string& questionName, const std::string& confirmLabel,
                 const std::string& closeLabel) {
    // The parts stack upwards in the 700 high card: the close button covers 25 to 135, the confirm
    // button 160 to 300 and the question 340 to 644. Moving or enlarging one of them must keep
    // these spans apart.
    auto& card = AddPopUpFrame(root, {920, 700});
    auto& question = AddRect(card, questionName, {0, 0}, {1, 1}, {56, 340}, {-56, -56});
    auto& text = question.AddComponent<engine::ui::Text>();
    text.SetFontSize(kNameFont);
    text.color = palette::kText;
    text.SetAlignment(TextAlign::MiddleCenter);
    auto& confirm = AddButton(card, "ConfirmButton", confirmLabel, {0.5f, 0}, {0, 230}, {760, 140});
    auto& close =
        AddButton(card, "CloseButton", closeLabel, {0.5f, 0}, {0, 80}, {760, 110}, {.color = palette::kBackground});
    AddPopUpFades(root, close);
    return {question, confirm};
}

// The search of the add-on list: "SearchButton" at the right of the header, and under the header
// the panel it opens ("SearchField": the text, "SearchClearButton", and the "VersionFilter" row of
// toggles), which pushes the list down while open; "NoAddonMatchesText" over the empty list.
void AddSearch(SceneObject& page, SceneObject& header, catalog::AddonListLoader& list, platform::Localization& loc) {
    constexpr float kFieldHeight = 130, kRowHeight = 100, kPanelHeight = kFieldHeight + kRowHeight + 3 * 24;
    const float size = 140;
    auto& open = AddButton(header, "SearchButton", "", {1, 0.5f}, {-kMargin - size / 2, 0}, {size, size},
                           {.color = palette::kSecondaryButton});
    AddIcon(open, "SearchIcon", Icon::Search, kMiddle, size * 0.5f, palette::kText);

    auto& panel = AddPanel(page, "SearchField", {0, 1}, {1, 1}, palette::kBackground);
    panel.rectTransform()->SetSizeDelta({0, kPanelHeight});
    panel.rectTransform()->SetAnchoredPosition({0, -kHeaderHeight - kPanelHeight / 2});
    auto& box = AddCard(panel, "SearchFieldBox", {kCardWidth, kFieldHeight}, palette::kSurface, 30);
    box.rectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
    box.rectTransform()->SetAnchoredPosition({0, -24 - kFieldHeight / 2});
    AddIcon(box, "SearchFieldIcon", Icon::Search, {0, 0.5f}, 60, palette::kTextMuted);
    box.FindChild("SearchFieldIcon")->rectTransform()->SetAnchoredPosition({30 + 30, 0});
    auto& text = AddRect(box, "SearchFieldText", {0, 0}, {1, 1}, {120, 0}, {-150, 0});
    auto& fieldText = text.AddComponent<engine::ui::Text>();
    fieldText.SetFontSize(kBodyFont + 4);
    fieldText.SetAlignment(TextAlign::MiddleLeft);
    fieldText.SetWrap(false);
    fieldText.SetShrinkToFit(false);
    auto& clear = AddButton(box, "SearchClearButton", "\u00D7", {1, 0.5f}, {-75, 0}, {110, 110},
                            {.color = palette::kSecondaryButton, .fontSize = 56});

    // The versions, in a row that scrolls sideways when it is wider than the page.
    auto& row = AddRect(panel, "VersionFilterView", {0, 1}, {1, 1}, {kMargin, -48 - kFieldHeight - kRowHeight},
                        {-kMargin, -48 - kFieldHeight});
    row.AddComponent<engine::ui::Image>().color = {0, 0, 0, 0};
    row.AddComponent<engine::ui::Mask>().showMaskGraphic = false;
    auto& rowScroll = row.AddComponent<engine::ui::ScrollRect>();
    rowScroll.vertical = false;
    auto& versions = AddRect(row, "VersionFilter", {0, 0}, {0, 1});
    versions.rectTransform()->SetPivot({0, 0.5f});
    auto& versionsLayout = versions.AddComponent<engine::ui::HorizontalLayoutGroup>();
    versionsLayout.SetSpacing(20);
    versionsLayout.SetChildControlHeight(true);
    versionsLayout.SetChildForceExpandHeight(true);
    versions.AddComponent<engine::ui::ContentSizeFitter>().SetHorizontalFit(engine::ui::FitMode::PreferredSize);
    rowScroll.content = versions.rectTransform();

    auto& none = AddText(page, "NoAddonMatchesText", Ui(loc, "NoAddonMatches"),
                         {.size = kNameFont, .color = palette::kTextMuted}, {0, 0.5f}, {1, 0.5f});
    none.rectTransform()->SetSizeDelta({-2 * kMargin, 200});

    auto& search = page.AddComponent<catalog::AddonListSearch>();
    search._searchButton = ButtonOf(open);
    search._searchField = panel;
    search._searchFieldText = fieldText;
    search._searchClearButton = ButtonOf(clear);
    search._versionFilter = versions;
    search._versionTogglePrefab = {"VersionToggle", [](SceneObject& toggle) {
                                       auto& rt = toggle.AddComponent<engine::RectTransform>();
                                       rt.SetSizeDelta({230, kRowHeight});
                                       toggle.AddComponent<engine::ui::Image>().color = palette::kSecondaryButton;
                                       toggle.AddComponent<engine::ui::Button>();
                                       auto& label = AddText(toggle, "VersionToggleLabel", "",
                                                             {.size = 34, .color = palette::kText, .bold = true});
                                       label.GetComponent<engine::ui::Text>()->SetShrinkToFit(true);
                                       label.rectTransform()->SetSizeDelta({-20, 0});
                                   }};
    search._noMatchesText = none;
    search._addonList = list;
    search._listViewport = list.sceneObject().parent()->rectTransform();
    search._panelHeight = kPanelHeight;
    search._textColor = palette::kText;
    search._hintColor = palette::kTextMuted;
    search._toggleColor = palette::kSecondaryButton;
    search._chosenColor = palette::kPrimary;
}

}  // namespace

engine::Template AddonEntryTemplate(platform::Localization& loc) {
    // Made once for every entry the template builds.
    return {"AddonEntry", [&loc, cardSprite = RoundedSprite(static_cast<int>(kCardWidth),
                                                            static_cast<int>(kEntryHeight), 32)](SceneObject& root) {
                auto& rt = root.AddComponent<engine::RectTransform>();
                rt.SetSizeDelta({kCardWidth, kEntryHeight});
                auto& card = root.AddComponent<engine::ui::Image>();
                card.sprite = cardSprite;
                card.color = palette::kSurface;
                const float iconSize = kEntryHeight - 2 * 30;
                auto& icon = AddRect(root, "AddonIcon", {0, 0.5f}, {0, 0.5f}, {30, -iconSize / 2},
                                     {30 + iconSize, iconSize / 2});
                auto& iconImage = icon.AddComponent<engine::ui::Image>();
                iconImage.preserveAspect = true;
                iconImage.raycastTarget = false;
                // The name keeps a clear gap before the button beside it.
                auto& name = AddRect(root, "AddonNameText", {0, 0}, {1, 1}, {iconSize + 70, 0}, {-360, 0});
                auto& nameText = name.AddComponent<engine::ui::Text>();
                nameText.SetFontSize(kNameFont);
                nameText.SetBold(true);
                nameText.color = palette::kText;
                nameText.SetAlignment(TextAlign::MiddleLeft);
                nameText.SetShrinkToFit(true);
                auto& open = AddButton(root, "OpenAddonInfoButton", Ui(loc, "MoreInfo"), {1, 0.5f}, {-170, 0},
                                       {280, 110}, {.color = palette::kPrimary});
                TextOf(*open.FindChild("OpenAddonInfoButtonLabel")).SetFontSize(38);
                // The badges sit on the card's top edge above the button; the entry shows at most
                // one of them.
                const auto badge = [&](const char* name, const char* key, engine::Color color) -> SceneObject& {
                    auto& pill = AddCard(root, name, {220, 50}, color, 25);
                    pill.rectTransform()->SetAnchors({1, 1}, {1, 1});
                    pill.rectTransform()->SetAnchoredPosition({-170, -30});
                    AddText(pill, std::string(name) + "Text", Ui(loc, key),
                            {.size = 30, .color = palette::kBackground, .bold = true});
                    pill.SetActive(false);
                    return pill;
                };
                auto& installedBadge = badge("InstalledBadge", "Installed", palette::kPrimary);
                auto& updateBadge = badge("UpdateBadge", "Update", palette::kAccent);
                auto& view = root.AddComponent<catalog::AddonDataView>();
                view._addonIcon = iconImage;
                view._addonNameText = nameText;
                view._openAddonInfoButton = ButtonOf(open);
                view._installedBadge = installedBadge;
                view._updateBadge = updateBadge;
            }};
}

engine::Template NativeAdTemplate() {
    return {
        "NativeAdView", [](SceneObject& root) {
            const ads::native::NativeAdSetup setup = ads::native::NativeAdSetupOfAdsController();
            auto& rt = root.AddComponent<engine::RectTransform>();
            rt.SetSizeDelta({kCardWidth, kEntryHeight});
            auto& card = root.AddComponent<engine::ui::Image>();
            card.sprite = RoundedSprite(static_cast<int>(kCardWidth), static_cast<int>(kEntryHeight), 32);
            card.color = palette::kSurface;
            root.AddComponent<engine::ui::CanvasGroup>();

            // Every element the ad fills is a click area of the network: a box collider the
            // size of its rectangle.
            const auto clickArea = [](SceneObject& element) -> SceneObject& {
                element.AddComponent<engine::physics::BoxCollider>();
                element.AddComponent<ads::native::BoxColliderSizeFitterToTransformSize>();
                return element;
            };
            const auto picture = [&](const std::string& name, Vec2 anchor, Vec2 offsetMin, Vec2 offsetMax) {
                auto& image = clickArea(AddRect(root, name, anchor, anchor, offsetMin, offsetMax))
                                  .AddComponent<engine::ui::Image>();
                image.preserveAspect = true;
                return &image;
            };
            // Texts of the column between the picture and the call to action; they take
            // presses, so that what a finger can reach is what the automation can tap.
            const auto text = [&](const std::string& name, float left, float top, float height, TextStyle style) {
                auto& o = clickArea(AddRect(root, name, {0, 1}, {0, 1}, {left, top - height}, {kAdTextRight, top}));
                auto& t = o.AddComponent<engine::ui::Text>();
                t.raycastTarget = true;
                t.SetFontSize(style.size);
                t.SetBold(style.bold);
                t.color = style.color;
                t.SetAlignment(TextAlign::MiddleLeft);
                t.SetWrap(false);
                t.SetShrinkToFit(true);
                return &t;
            };

            ads::native::NativeComponentsContainer::Elements e;
            // The ad's picture sits where an entry has its icon, on a frame that keeps the
            // place looking deliberate when the ad has no picture.
            const float pictureSize = kEntryHeight - 2 * 30;
            AddRect(root, "NativeAdImageFrame", {0, 0.5f}, {0, 0.5f}, {30, -pictureSize / 2},
                    {30 + pictureSize, pictureSize / 2})
                .AddComponent<engine::ui::Image>()
                .color = palette::kBackground;
            ImageOf(*root.FindChild("NativeAdImageFrame")).raycastTarget = false;
            e.image = picture("NativeAdImage", {0, 0.5f}, {30, -pictureSize / 2}, {30 + pictureSize, pictureSize / 2});
            // The badge that tells the ad from an entry, then the advertiser's icon and name.
            auto& badge = AddCard(root, "NativeAdBadge", {76, 44}, palette::kAccent, 14);
            badge.rectTransform()->SetAnchors({0, 1}, {0, 1});
            badge.rectTransform()->SetAnchoredPosition({kAdTextLeft + 38, -22 - 22});
            AddText(badge, "NativeAdBadgeText", "Ad", {.size = 30, .color = palette::kBackground, .bold = true});
            e.icon = picture("NativeAdIcon", {0, 1}, {kAdTextLeft + 90, -66}, {kAdTextLeft + 134, -22});
            e.advertiserText =
                text("NativeAdAdvertiser", kAdTextLeft + 146, -22, 44, {.size = 30, .color = palette::kTextMuted});
            e.headlineText = text("NativeAdHeadline", kAdTextLeft, -70, 60, {.size = kNameFont - 8, .bold = true});
            // The body runs under the call to action too, so that two lines hold it at a size that
            // can be read at the smallest window.
            e.bodyText = text("NativeAdBody", kAdTextLeft, -136, 78, {.size = 32, .color = palette::kTextMuted});
            {
                constexpr float right = kCardWidth - 36, top = -136, height = 78;
                auto* body = e.bodyText->sceneObject().rectTransform();
                body->SetSizeDelta({right - kAdTextLeft, height});
                body->SetAnchoredPosition({(kAdTextLeft + right) / 2, top - height / 2});
            }
            e.bodyText->SetMinFontSize(30);
            e.bodyText->SetWrap(true);
            e.bodyText->SetAlignment(TextAlign::UpperLeft);
            // The call to action looks like the entries' button: a pill with its text on it.
            auto& pill = AddCard(root, "NativeAdCallToActionButton", {280, 110}, palette::kPrimary, 55);
            // At the top right, above the body.
            pill.rectTransform()->SetAnchors({1, 1}, {1, 1});
            pill.rectTransform()->SetAnchoredPosition({-170, -22 - 55});
            auto& action = clickArea(
                AddText(pill, "NativeAdCallToAction", "Open", {.size = 38, .color = palette::kText, .bold = true}));
            action.rectTransform()->SetAnchors(kMiddle, kMiddle);
            action.rectTransform()->SetSizeDelta({280, 110});
            e.callToActionText = action.GetComponent<engine::ui::Text>();
            e.callToActionText->raycastTarget = true;
            e.adChoicesLogo = picture("NativeAdChoicesLogo", {1, 1}, {-48, -48}, {-12, -12});

            root.AddComponent<ads::native::NativeComponentsContainer>(setup.pool, setup.disablerLayerMask,
                                                                      ads::native::NativeAdLoadingOption::SetActive, e);
        }};
}

// Both pop-ups use the frame from BuildPopUp and differ in the object names, the confirm label and
// the component that receives the parts. The question gets no text here.
engine::Template ChoosenAddonPopUpTemplate(platform::Localization& loc) {
    return {"ChoosenAddonPopUp", [&loc](SceneObject& root) {
                auto popUp = BuildPopUp(root, "ChoosenAddonText", Ui(loc, "MoreInfo"), Ui(loc, "Back"));
                auto& view = root.AddComponent<catalog::ChoosenAddonPopUpView>();
                view._choosenAddonText = TextOf(popUp.question);
                view._confirmChoosenAddonButton = ButtonOf(popUp.confirm);
            }};
}

engine::Template RemovePopUpTemplate(platform::Localization& loc) {
    return {"RemovePopUp", [&loc](SceneObject& root) {
                auto popUp = BuildPopUp(root, "RemoveQuestionText", Ui(loc, "Remove"), Ui(loc, "Back"));
                popUp.confirm.SetName("RemoveConfirmButton");
                auto& view = root.AddComponent<catalog::RemoveAddonPopUp>();
                view._questionText = TextOf(popUp.question);
                view._removeConfirmButton = ButtonOf(popUp.confirm);
            }};
}

engine::Template ContinueToInstallPopUpTemplate(platform::Localization& loc) {
    return {"ContinueToInstallPopUp", [&loc](SceneObject& root) {
                auto popUp = BuildPopUp(root, "ContinueToInstallText", Ui(loc, "Install"), Ui(loc, "Back"));
                auto& view = root.AddComponent<catalog::ContinueToInstallPopUp>();
                view._continueToInstallText = TextOf(popUp.question);
                view._confirmChoosenAddonButton = ButtonOf(popUp.confirm);
            }};
}

engine::Template AddonsPageTemplate(platform::Localization& loc) {
    return {"AddonsPage", [&loc](SceneObject& root) {
                MakePageRoot(root);
                auto& header = *AddPageHeader(root, Ui(loc, "AddonsTitle"), Page::StartMenu).parent();
                auto& list = AddVerticalScroll(root, "AddonsScrollView", kBannerRoom, 30);
                list.SetName("AddonsList");
                list.AddComponent<catalog::NativeAdSpawnerOnAddonsList>()._nativeAdPrefab = NativeAdTemplate();
                auto& loader = list.AddComponent<catalog::AddonListLoader>();
                loader._addonViewPrefab = AddonEntryTemplate(loc);
                loader._choosenAddonPopUp = ChoosenAddonPopUpTemplate(loc);
                loader._popUpParent = root;
                AddSearch(root, header, loader, loc);
            }};
}

engine::Template AddonInfoPageTemplate(platform::Localization& loc, ScreenshotsLayout layout) {
    return {"AddonInfoPage", [&loc, layout](SceneObject& root) {
                MakePageRoot(root);
                root.AddComponent<catalog::AddonInfoPage>();
                AddPageHeader(root, Ui(loc, "AddonsTitle"), Page::Addons).AddComponent<catalog::ChosenAddonNameText>();
                auto& content = AddVerticalScroll(root, "InfoScrollView", kBannerRoom + kActionBarHeight, 36);
                auto summary = AddSummaryCard(content, "NameText");
                auto& description = AddRect(content, "DescriptionText", {0, 1}, {1, 1}, {kMargin, -200}, {-kMargin, 0});
                auto& descriptionText = description.AddComponent<engine::ui::Text>();
                descriptionText.SetFontSize(kBodyFont);
                descriptionText.color = palette::kTextMuted;
                descriptionText.SetAlignment(TextAlign::UpperLeft);
                engine::RectTransform& screenshots =
                    layout == ScreenshotsLayout::Column ? AddScreenshotColumn(content) : AddPagedGallery(content);
                auto& more = AddActionBar(root, "MoreInfoButton", Ui(loc, "MoreInfo"));
                more.AddComponent<app::OpenPageOnClick>()._pageToOpen = Page::AddonMoreInfo;
                // Beside the way on, the way to take an installed add-on off the device; it
                // shows only while the add-on is installed.
                more.rectTransform()->SetSizeDelta({560, kWideButton.y});
                more.rectTransform()->SetAnchoredPosition({-150, 0});
                auto& remove = AddButton(*more.parent(), "RemoveButton", Ui(loc, "Remove"), kMiddle, {310, 0},
                                         {260, kWideButton.y}, {.color = palette::kSecondaryButton, .fontSize = 40});
                auto& remover = root.AddComponent<catalog::AddonRemoveButton>();
                remover._removeButton = ButtonOf(remove);
                remover._removePopUpPrefab = RemovePopUpTemplate(loc);
                remover._popUpParent = root;

                auto& loader = root.AddComponent<catalog::AddonInfoLoader>();
                loader._addonIcon = ImageOf(summary.icon);
                loader._nameText = TextOf(summary.name);
                loader._screenshotsParent = screenshots;
                loader._decriptionText = descriptionText;
                loader._screenshotPrefab = ScreenshotTemplate();
            }};
}

engine::Template AddonMoreInfoPageTemplate(platform::Localization& loc) {
    return {"AddonMoreInfoPage", [&loc](SceneObject& root) {
                MakePageRoot(root);
                AddPageHeader(root, Ui(loc, "MoreInfo"), Page::AddonInfo);
                auto& content = AddVerticalScroll(root, "MoreInfoScrollView", kBannerRoom + kActionBarHeight, 36);
                auto summary = AddSummaryCard(content, "AddonNameText");

                // The versions block grows with its lines; its text object is a direct child.
                auto& block = AddRect(content, "VersionsBlock", {0, 1}, {1, 1});
                // A plain fill without a rounded sprite: such a sprite is made for a fixed width
                // and height, and this block's height depends on its text.
                block.AddComponent<engine::ui::Image>().color = palette::kSurface;
                auto& blockLayout = block.AddComponent<engine::ui::VerticalLayoutGroup>();
                blockLayout.SetPadding({kMargin, kMargin, kMargin, kMargin});
                blockLayout.SetSpacing(20);
                blockLayout.SetChildControlWidth(true);
                blockLayout.SetChildForceExpandWidth(true);
                blockLayout.SetChildControlHeight(true);
                auto& title = AddText(
                    block, "SupportedVersionsTitle", Ui(loc, "SupportedVersions"),
                    {.size = kNameFont, .align = TextAlign::UpperLeft, .color = palette::kAccent, .bold = true});
                title.rectTransform()->SetSizeDelta({0, 80});
                // Starts empty, and the page component below gets its Text as
                // _supportedVersionsText.
                auto& versions =
                    AddText(block, "SupportedVersionsText", "",
                            {.size = kBodyFont + 4, .align = TextAlign::UpperLeft, .color = palette::kText});
                versions.rectTransform()->SetSizeDelta({0, 60});

                // In spite of its name this is a card with a label inside, and _allVersionsText
                // takes the object itself, not a Text. It starts inactive, so the page opens
                // without it unless the component switches it on.
                auto& all = AddCard(content, "AllVersionsText", {kCardWidth, 160}, palette::kSurface);
                AddText(all, "AllVersionsLabel", Ui(loc, "AllVersions"),
                        {.size = kNameFont, .align = TextAlign::MiddleCenter, .color = palette::kAccent, .bold = true});
                all.SetActive(false);

                auto& install = AddActionBar(root, "InstallButton", Ui(loc, "Install"));

                auto& page = root.AddComponent<catalog::AddonMoreInfoPage>();
                page._addonIcon = ImageOf(summary.icon);
                page._addonNameText = TextOf(summary.name);
                page._supportedVersionsText = TextOf(versions);
                page._allVersionsText = all;
                page._installButton = ButtonOf(install);
                page._continueToInstallPopUpPrefab = ContinueToInstallPopUpTemplate(loc);
            }};
}

engine::Template PreInstallPageTemplate(platform::Localization& loc) {
    return {"PreInstallPage", [&loc](SceneObject& root) {
                MakePageRoot(root);
                // The title is built empty because the page shows the add-on's name there: this
                // text and the summary card's go together into _addonNameTexts.
                auto& title = AddPageHeader(root, "", Page::AddonMoreInfo);
                auto& content = AddVerticalScroll(root, "PreInstallScrollView", kBannerRoom + kActionBarHeight, 36);
                auto summary = AddSummaryCard(content, "AddonNameText");
                auto& install = AddActionBar(root, "InstallButton", Ui(loc, "Install"));

                auto& page = root.AddComponent<catalog::PreInstallPage>();
                page._addonIcon = ImageOf(summary.icon);
                page._addonNameTexts = {TextOf(title), TextOf(summary.name)};
                page._installButton = ButtonOf(install);
            }};
}

}  // namespace content
