#include "content/InstallerPage.h"

#include "app/LoadingBar.h"
#include "app/ReturnButton.h"
#include "content/Widgets.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "loading/AddonInstallerErrorState.h"
#include "loading/AddonInstallerPage.h"
#include "loading/AddonOpenerButton.h"
#include "platform/Localization.h"

namespace content {

using app::Page;
using engine::SceneObject;

namespace {

constexpr float kStatusY = 200;

// A status line with its icon above it; the three status lines share one place and are shown
// one at a time.
SceneObject& AddStatus(SceneObject& parent, const std::string& name, const std::string& text, Icon icon,
                       engine::Color iconColor, bool active) {
    auto& status = At(AddText(parent, name, text, {.size = 56, .bold = true}, kMiddle, kMiddle), {0, kStatusY});
    // Both anchors are the same point, so the size delta is the line's whole size and not a
    // margin.
    status.rectTransform()->SetSizeDelta({900, 150});
    // The icon is a child of the line, so it is hidden, shown and moved with it. It hangs on the
    // line's top centre: with centred pivots its middle lies at 200 + 75 + 140 = 415 units above
    // the middle of the parent.
    auto& iconObject = AddIcon(status, name + "Icon", icon, {0.5f, 1}, 200, iconColor);
    iconObject.rectTransform()->SetAnchoredPosition({0, 140});
    status.SetActive(active);
    return status;
}

SceneObject& AddButtonAt(SceneObject& parent, const std::string& name, const std::string& label, float y,
                         engine::Color color, Icon icon, bool active) {
    // Heights count from the parent's middle and up is positive, so the page's negative values lie
    // in its lower half.
    auto& button = AddButton(parent, name, label, kMiddle, {0, y}, kWideButton, {.color = color, .icon = icon});
    button.SetActive(active);
    return button;
}

}  // namespace

engine::Template AddonInstallerPageTemplate(platform::Localization& loc, std::mt19937& random) {
    return {"AddonInstallerPage", [&loc, &random](SceneObject& root) {
                MakePageRoot(root);
                AddPageHeader(root, loc.GetString("UI", "Install"), Page::AddonMoreInfo);
                auto& body = AddPageBody(root, WithHeader::Yes);
                At(AddCard(body, "StatusCard", {960, 760}, palette::kSurface), {0, 150});

                auto& downloading = AddStatus(body, "DownloadingText", loc.GetString("UI", "Downloading"),
                                              Icon::Download, palette::kPrimary, false);
                // Empty unless a file comes from a remote origin.
                auto& details =
                    At(AddText(downloading, "TransferDetailsText", "", {.size = 34}, kMiddle, kMiddle), {0, -105});
                details.rectTransform()->SetSizeDelta({900, 60});
                auto& installed = AddStatus(body, "InstalledText", loc.GetString("UI", "Installed"), Icon::Check,
                                            palette::kPrimary, false);
                auto& bar = AddLoadingBar(body, kMiddle, 800, {}, &random);
                At(bar.sceneObject(), {0, -100});

                auto& open = AddButtonAt(body, "OpenAddonButton", loc.GetString("UI", "Open"), -330, palette::kButton,
                                         Icon::Logo, false);
                open.AddComponent<loading::AddonOpenerButton>();
                auto& backToMenu = AddButtonAt(body, "BackToMenuButton", loc.GetString("UI", "BackToMenu"), -500,
                                               palette::kSecondaryButton, Icon::Back, false);
                backToMenu.AddComponent<app::ReturnButton>()._pageToReturn = Page::StartMenu;

                // The error look: its own element, active, whose parts start hidden.
                auto& errorRoot = AddRect(body, "ErrorState", {0, 0}, {1, 1});
                auto& errorText = AddStatus(errorRoot, "ErrorText", loc.GetString("UI", "NoConnectionText"),
                                            Icon::NoSignal, palette::kError, false);
                errorText.GetComponent<engine::ui::Text>()->SetFontSize(46);
                auto& retry = AddButtonAt(errorRoot, "RetryButton", loc.GetString("UI", "Retry"), -330,
                                          palette::kButton, Icon::Retry, false);
                auto& noConnection = AddButtonAt(errorRoot, "NoConnectionButton", loc.GetString("UI", "Back"), -500,
                                                 palette::kSecondaryButton, Icon::NoSignal, false);
                noConnection.AddComponent<app::ReturnButton>()._pageToReturn = Page::AddonMoreInfo;
                auto& errorState = errorRoot.AddComponent<loading::AddonInstallerErrorState>();
                errorState._errorText = &errorText;
                errorState._errorIcon = errorText.Find("ErrorTextIcon");
                errorState._noConnectionButton = &noConnection;
                errorState._retryButton = retry.GetComponent<engine::ui::Button>();
                errorState._loadingBar = &bar;

                auto& page = root.AddComponent<loading::AddonInstallerPage>();
                page._loadingBar = &bar;
                page._openAddonButton = &open;
                page._downloadingText = &downloading;
                page._installedText = &installed;
                page._backToMenuButton = &backToMenu;
                page._errorState = &errorState;
                page._transferDetailsText = details.GetComponent<engine::ui::Text>();
            }};
}

}  // namespace content
