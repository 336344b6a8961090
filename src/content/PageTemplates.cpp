/*
 * Lists each page template beside the page value it stands for, handing the shared localization to
 * all of them and the random generator to the two pages that take one.
 */
#include "content/PageTemplates.h"

#include "content/CatalogPages.h"
#include "content/InstallerPage.h"
#include "content/SettingsPages.h"
#include "content/StartPages.h"
#include "platform/Localization.h"

namespace content {

using app::Page;

std::vector<app::PagePrefabMapping> PageTemplates(platform::Localization& loc, std::mt19937& random,
                                                  std::vector<engine::Sprite> flags) {
    // The list is made anew on each call. A new page value needs a row here, and a template must
    // stand beside its own value, since the pairing is made by hand.
    return {
        {StartLoadingPageTemplate(loc, random), Page::StartLoading},
        {StartMenuPageTemplate(loc), Page::StartMenu},
        {AddonsPageTemplate(loc), Page::Addons},
        {AddonInfoPageTemplate(loc), Page::AddonInfo},
        {AddonMoreInfoPageTemplate(loc), Page::AddonMoreInfo},
        {AddonInstallerPageTemplate(loc, random), Page::AddonInstaller},
        {PoliticsPageTemplate(loc), Page::Politics},
        {InstructionPageTemplate(loc), Page::Instruction},
        {NoConnectionPageTemplate(loc), Page::NoConnection},
        {SettingsPageTemplate(loc, flags), Page::Settings},
    };
}

}  // namespace content
