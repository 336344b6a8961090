#pragma once
// The catalog pages in a headless scene: the navigator with the real catalog templates for the
// list, info and more-info pages (plain pages elsewhere), a small string table and catalog of
// our own, and an ads controller over the shared fake network, so that tests can read the
// order of banner and interstitial calls.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdsController.h"
#include "catalog/AddonDataList.h"
#include "catalog/CatalogFiles.h"
#include "catalog/CatalogUpdates.h"
#include "catalog/CurrentAddonContainer.h"
#include "content/CatalogPages.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/Localization.h"
#include "support/FakeAdNetworks.h"
#include "support/NavigatorFixture.h"

namespace testing_support {

// Every ad call the pages make, in order: "banner.show", "banner.hide", "inter.show".
using AdCalls = CallLog;

struct TestAddon {
    std::string key;
    std::vector<engine::Vec2> screenshots = {{1920, 1080}};
    std::string versions = "1.20\n1.19";
};

inline engine::Sprite PictureOf(engine::Vec2 size, const std::string& name) {
    engine::Sprite sprite;
    sprite.texture = engine::Texture::Solid(1, 1, {1, 1, 1, 1}, name);
    sprite.rect = {0, 0, size.x, size.y};
    return sprite;
}

inline std::shared_ptr<const catalog::AddonData> MakeAddon(const TestAddon& wanted) {
    auto addon = std::make_shared<catalog::AddonData>();
    addon->Key = wanted.key;
    addon->Versions = wanted.versions;
    addon->Icon = PictureOf({64, 64}, wanted.key + "_icon");
    for (std::size_t i = 0; i < wanted.screenshots.size(); ++i)
        addon->Screenshots.push_back(PictureOf(wanted.screenshots[i], wanted.key + "_" + std::to_string(i + 1)));
    addon->FileKey = "addons/" + wanted.key + ".mcaddon";
    return addon;
}

// Names "Truck", "Bus", ... are the keys with a capital letter.
inline std::string DisplayName(const std::string& key) {
    std::string name = key;
    if (!name.empty()) name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name;
}

struct CatalogPagesOptions {
    std::vector<TestAddon> addons = {{"truck"}, {"bus"}, {"tractor"}};
    content::ScreenshotsLayout infoLayout = content::ScreenshotsLayout::Column;
    bool withAds = true;
};

class CatalogPagesFixture {
public:
    explicit CatalogPagesFixture(CatalogPagesOptions options = {})
        : localization_(WriteStrings(strings_, options.addons), stringsLog_, std::string("en")),
          harness_([this, options](engine::Scene& s, engine::DiContainer& di) { Compose(s, di, options); }) {}

    testing_support::Harness& h() { return harness_; }
    app::PageOpener& opener() { return *harness_.scene().FindComponent<app::PageOpener>(); }
    platform::Localization& localization() { return localization_; }
    catalog::AddonDataList& addons() { return catalog_; }
    // Where a catalog synced while the app runs waits for the list page.
    catalog::CatalogUpdates& updates() { return updates_; }

    // Opens a page and lets its slide end.
    void OpenAndSettle(app::Page page) {
        opener().Open(page);
        harness_.Seconds(0.6);
    }
    engine::SceneObject* Find(const std::string& name) { return engine::ui::FindTopMostByName(harness_.scene(), name); }
    std::string TextOf(const std::string& name) {
        auto* o = Find(name);
        auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
        return t ? t->text() : "<no " + name + ">";
    }
    // Active objects with this name, in drawing order.
    std::vector<engine::SceneObject*> All(const std::string& name) {
        std::vector<engine::SceneObject*> found;
        for (auto& root : harness_.scene().roots()) Collect(*root, name, found);
        return found;
    }
    // Presses the button with this name inside `within` (the first one there).
    void TapIn(engine::SceneObject& within, const std::string& name) {
        auto* button = within.Find(name);
        ASSERT_NE(button, nullptr) << name;
        harness_.TapAt(harness_.ScreenCenterOf(*button));
    }

    AdCalls adCalls;

private:
    static std::filesystem::path WriteStrings(const TempDir& dir, const std::vector<TestAddon>& addons) {
        nlohmann::json tables;
        for (const auto& a : addons) {
            tables["AddonDataTable"][a.key + "Name"] = DisplayName(a.key);
            tables["AddonDataTable"][a.key + "Description"] = "About " + DisplayName(a.key) + ".";
        }
        tables["ChoosenAddonPopUp"]["ChoosenAddon"] = "Choose {addonName}?";
        tables["AddonMoreInfoPage"]["DoYouWantInstall"] = "Install {addonName}?";
        for (const char* key : {"AddonsTitle", "MoreInfo", "Install", "Back", "SupportedVersions", "AllVersions"})
            tables["UI"][key] = key;
        WriteFile(dir / "strings" / "locales.json", R"({"locales": [{"code": "en", "name": "English", "flag": ""}]})");
        WriteFile(dir / "strings" / "en.json", tables.dump());
        return dir / "strings";
    }

    static void Collect(engine::SceneObject& o, const std::string& name, std::vector<engine::SceneObject*>& out) {
        if (!o.activeInHierarchy() || o.IsMarkedForDestroy()) return;
        if (o.name() == name) out.push_back(&o);
        for (auto& c : o.children()) Collect(*c, name, out);
    }

    void Compose(engine::Scene& s, engine::DiContainer& di, const CatalogPagesOptions& options) {
        catalog::CurrentAddonContainer::Reset();
        localization_.Load();
        for (const auto& wanted : options.addons) catalog_.Addons.push_back(MakeAddon(wanted));
        di.BindInstance<platform::Reachability>(reachability_);
        di.BindInstance<platform::Localization>(localization_);
        di.BindInstance<catalog::AddonDataList>(catalog_);
        di.BindInstance<catalog::CatalogUpdates>(updates_);

        using app::Page;
        std::vector<app::PagePrefabMapping> rows = {
            {content::AddonsPageTemplate(localization_), Page::Addons},
            {content::AddonInfoPageTemplate(localization_, options.infoLayout), Page::AddonInfo},
            {content::AddonMoreInfoPageTemplate(localization_), Page::AddonMoreInfo},
        };
        for (Page p : {Page::StartMenu, Page::AddonInstaller}) rows.push_back({testing_support::PlainPage(p), p});
        testing_support::AddNavigator(s, std::move(rows));
        if (options.withAds) {
            auto& adsObject = s.CreateRoot("Ads");
            // One network whose ads are always loaded and answered at once as closed early, so no
            // cooldown starts; its calls go by the adapters' own names.
            auto policy = testing_support::AnsweringAtOnce();
            policy.secondNetwork = false;
            policy.firstName = "";
            policy.onFirstNetwork = [](testing_support::FakeFirstNetwork& n) {
                n.appOpen.loaded = n.inter.loaded = n.reward.loaded = true;
            };
            testing_support::AddFakeAdsController(adsObject, std::move(policy), &adCalls);
            adsObject.GetComponent<ads::AdsController>()->_blockingImage =
                adsObject.AddComponent<engine::ui::CanvasGroup>();
        }
    }

    TempDir strings_;
    testing_support::RecordingLogger stringsLog_;
    platform::Localization localization_;
    catalog::AddonDataList catalog_;
    catalog::CatalogUpdates updates_{catalog_};
    testing_support::FakeReachability reachability_;
    testing_support::Harness harness_;
};

}  // namespace testing_support
