#pragma once
// The catalog's page and pop-up templates: the add-on list with its entries, native ads and
// the chosen-add-on pop-up; the info page; the more-info page with the continue-to-install
// pop-up; and the pre-install page. Texts of the "UI" table are looked up when a page is built,
// so every visit shows the current locale; the add-on texts come from the pages' components.
#include "engine/Template.h"

namespace engine {
class SceneObject;
}
namespace platform {
class Localization;
}

namespace content {

enum class ScreenshotsLayout { Column, PagedGallery };

// The list entry "AddonEntry": AddonIcon, AddonNameText and OpenAddonInfoButton, with an
// AddonDataView.
engine::Template AddonEntryTemplate(platform::Localization& localization);
// "NativeAdView": a native ad that looks like a list entry with an "Ad" badge: NativeAdIcon,
// NativeAdAdvertiser, NativeAdHeadline, NativeAdBody, NativeAdImage, NativeAdCallToAction and
// NativeAdChoicesLogo, each a click area of the network. It stays out of the list until the
// scene's native ad pool fills it.
engine::Template NativeAdTemplate();
// "ChoosenAddonPopUp": the question, ConfirmButton and CloseButton, with a ChoosenAddonPopUpView.
engine::Template ChoosenAddonPopUpTemplate(platform::Localization& localization);
// "ContinueToInstallPopUp": the question, ConfirmButton and CloseButton, with a
// ContinueToInstallPopUp.
engine::Template ContinueToInstallPopUpTemplate(platform::Localization& localization);
// "RemovePopUp": asks whether to remove the chosen add-on ("RemoveQuestionText"), with
// "RemoveConfirmButton" and "CloseButton".
engine::Template RemovePopUpTemplate(platform::Localization& localization);

// Page::Addons. Needs the scene's catalog::AddonDataList and platform::Localization bound.
engine::Template AddonsPageTemplate(platform::Localization& localization);
// Page::AddonInfo. Needs a chosen add-on and platform::Localization bound.
engine::Template AddonInfoPageTemplate(platform::Localization& localization,
                                       ScreenshotsLayout layout = ScreenshotsLayout::Column);
// Page::AddonMoreInfo. Needs a chosen add-on and platform::Localization bound.
engine::Template AddonMoreInfoPageTemplate(platform::Localization& localization);
// A page carrying PreInstallPage; no Page value of its own.
engine::Template PreInstallPageTemplate(platform::Localization& localization);

}  // namespace content
