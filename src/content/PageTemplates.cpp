#include "content/PageTemplates.h"

#include "app/OpenPageOnClick.h"
#include "content/Palette.h"
#include "content/CatalogPages.h"
#include "content/InstallerPage.h"
#include "content/StartPages.h"
#include "content/Widgets.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "platform/Localization.h"

namespace content {

using app::Page;
using engine::SceneObject;

namespace {

struct PageButton {
    const char* name;
    const char* labelKey;  // entry of the "UI" string table
    Page target;
};

struct PageSpec {
    Page page;
    const char* titleKey;
    const char* bodyKey;  // nullptr: no body text
    std::vector<PageButton> buttons;
};

// A titled page with buttons that open other pages. The pages whose own behaviour comes later
// use this look until then.
engine::Template TitledPage(platform::Localization& loc, PageSpec spec) {
    return {std::string(app::PageName(spec.page)) + "Page", [&loc, spec](SceneObject& root) {
                MakePageRoot(root, palette::kBackground);
                auto& header = AddPanel(root, "Header", {0, 0.88f}, {1, 1}, palette::kSurface);
                auto& title = AddText(header, "TitleText", loc.GetString("UI", spec.titleKey), 72, {0, 0}, {1, 1});
                title.GetComponent<engine::ui::Text>()->bold = true;
                if (spec.bodyKey) {
                    auto& body = AddText(root, "BodyText", loc.GetString("UI", spec.bodyKey), 44, {0.08f, 0.35f},
                                         {0.92f, 0.84f}, engine::render::TextAlign::UpperLeft);
                    body.GetComponent<engine::ui::Text>()->color = palette::kTextMuted;
                }
                float y = spec.bodyKey ? 0.26f : 0.62f;
                for (const auto& b : spec.buttons) {
                    auto& button = AddButton(root, b.name, loc.GetString("UI", b.labelKey), {0.5f, y}, {760, 170},
                                             palette::kButton);
                    button.AddComponent<app::OpenPageOnClick>()._pageToOpen = b.target;
                    y -= 0.12f;
                }
            }};
}

}  // namespace

std::vector<app::PagePrefabMapping> PageTemplates(platform::Localization& loc, std::mt19937& random) {
    const std::vector<PageSpec> specs = {
        {Page::Settings,
         "SettingsTitle",
         nullptr,
         {{"PolicyButton", "PoliticsTitle", Page::Politics}, {"InstructionButton", "InstructionTitle", Page::Instruction}}},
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
    for (const auto& spec : specs) rows.push_back({TitledPage(loc, spec), spec.page});
    return rows;
}

}  // namespace content
