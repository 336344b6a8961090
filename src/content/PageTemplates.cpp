#include "content/PageTemplates.h"

#include "app/OpenPageOnClick.h"
#include "content/CatalogPages.h"
#include "content/InstallerPage.h"
#include "content/StartPages.h"
#include "content/Widgets.h"
#include "engine/SceneObject.h"
#include "platform/Localization.h"

namespace content {

using app::Page;
using engine::SceneObject;

namespace {

struct LinkButton {
    const char* name;
    const char* labelKey;  // entry of the "UI" string table
    Page target;
};

// What a page of links shows: its title and the buttons that open other pages.
struct LinkPageContent {
    Page page;
    const char* titleKey;
    std::vector<LinkButton> buttons;
};

// A titled page whose buttons open other pages.
engine::Template LinkPage(platform::Localization& loc, LinkPageContent content) {
    return {
        std::string(app::PageName(content.page)) + "Page", [&loc, content](SceneObject& root) {
            MakePageRoot(root);
            AddPageHeader(root, loc.GetString("UI", content.titleKey));
            auto& body = AddPageBody(root, WithHeader::Yes);
            float y = 200;
            for (const auto& b : content.buttons) {
                auto& button = AddButton(body, b.name, loc.GetString("UI", b.labelKey), kMiddle, {0, y}, kWideButton);
                button.AddComponent<app::OpenPageOnClick>()._pageToOpen = b.target;
                y -= 200;
            }
        }};
}

}  // namespace

std::vector<app::PagePrefabMapping> PageTemplates(platform::Localization& loc, std::mt19937& random) {
    const std::vector<LinkPageContent> linkPages = {
        {Page::Settings,
         "SettingsTitle",
         {{"PolicyButton", "PoliticsTitle", Page::Politics},
          {"InstructionButton", "InstructionTitle", Page::Instruction}}},
    };
    std::vector<app::PagePrefabMapping> rows = {
        {StartLoadingPageTemplate(loc, random), Page::StartLoading},
        {StartMenuPageTemplate(loc), Page::StartMenu},
        {AddonsPageTemplate(loc), Page::Addons},
        {AddonInfoPageTemplate(loc), Page::AddonInfo},
        {AddonMoreInfoPageTemplate(loc), Page::AddonMoreInfo},
        {AddonInstallerPageTemplate(loc, random), Page::AddonInstaller},
        {PoliticsPageTemplate(loc), Page::Politics},
        {InstructionPageTemplate(loc), Page::Instruction},
        {NoConnectionPageTemplate(loc), Page::NoConnection},
    };
    for (const auto& content : linkPages) rows.push_back({LinkPage(loc, content), content.page});
    return rows;
}

}  // namespace content
