#pragma once
// The navigator in a headless scene with the real templates of the start pages and the installer
// page, the real ads controller over recording networks, the real string tables, and temporary
// asset and data folders. The catalog pages are plain stand-ins.
#include <stdlib.h>

#include <filesystem>
#include <random>

#include "app/LoadingBar.h"
#include "app/StartUpWork.h"
#include "catalog/AddonDataList.h"
#include "catalog/CurrentAddonContainer.h"
#include "catalog/CurrentAddonPathToFileContainer.h"
#include "content/InstallerPage.h"
#include "content/StartPages.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/Analytics.h"
#include "platform/AppFolders.h"
#include "platform/Localization.h"
#include "platform/WebRequest.h"
#include "support/FakeAdNetworks.h"
#include "support/NavigatorFixture.h"
#include "support/RecordingAnalytics.h"
#include "support/TempDir.h"

namespace testing_support {

struct StartFlowOptions {
    bool withStartPoint = false;
    bool reachable = true;
    app::StartUpWork* startUpWork = nullptr;  // bound when given
};

class StartFlowFixture {
public:
    explicit StartFlowFixture(StartFlowOptions options = {})
        : folders_(MakeFolders(temp_.path())),
          localization_(std::filesystem::path(ADDON_SOURCE_TREE) / "assets" / "strings", stringsLog_, "en"),
          harness_([this, options](engine::Scene& s, engine::DiContainer& di) { Compose(s, di, options); }) {}

    Harness& h() { return harness_; }
    app::PageOpener& opener() { return *harness_.scene().FindComponent<app::PageOpener>(); }
    engine::SceneObject& pages() { return *harness_.scene().Find("Pages"); }
    RecordingLogger& log() { return harness_.log(); }
    testing_support::FakeFirstNetwork& ads() { return *firstNetwork_; }
    const std::filesystem::path& assets() const { return folders_.assetDir(); }
    const std::filesystem::path& data() const { return folders_.dataDir(); }

    // Names of the pages that exist, in child order.
    std::vector<std::string> PageObjects() {
        std::vector<std::string> names;
        for (auto& c : pages().children())
            if (c->IsAlive()) names.push_back(c->name());
        return names;
    }
    // The newest page: the last child of the holder.
    engine::SceneObject& CurrentPageObject() { return *pages().children().back(); }
    // An object of the newest page, active or not.
    engine::SceneObject& InPage(std::string_view name) {
        auto* o = CurrentPageObject().Find(name);
        if (!o) throw engine::KeyNotFoundError("no '" + std::string(name) + "' in " + CurrentPageObject().name());
        return *o;
    }
    std::string TextIn(std::string_view name) { return InPage(name).GetComponent<engine::ui::Text>()->text(); }
    void Click(std::string_view name) { InPage(name).GetComponent<engine::ui::Button>()->Click(); }
    void Back() {
        harness_.loop().input().QueueKeyDown(engine::Key::Back);
        harness_.Frame();
    }
    // Past the navigator's guard and the slide.
    void Settle() { harness_.Seconds(0.45); }

    FakeReachability reachability;
    MemoryPreferences preferences;
    testing_support::RecordingAnalytics analytics;
    platform::WebRequestOptions requestOptions;
    std::mt19937 random{7};

private:
    static platform::AppFolders MakeFolders(const std::filesystem::path& root) {
        std::filesystem::create_directories(root / "assets");
        return platform::AppFolders(root / "assets", root / "data", root / "config");
    }

    void Compose(engine::Scene& s, engine::DiContainer& di, const StartFlowOptions& options) {
        if (!localization_.IsInitialized()) localization_.Load();
        catalog::CurrentAddonContainer::Reset();
        catalog::CurrentAddonPathToFileContainer::Reset();
        reachability.reachable = options.reachable;
        di.BindInstance<platform::Reachability>(reachability);
        di.BindInstance<platform::PreferenceStore>(preferences);
        di.BindInstance<platform::Localization>(localization_);
        di.BindInstance<platform::Analytics>(analytics);
        di.BindInstance<engine::Logger>(harness_.log());
        di.BindInstance<platform::AppFolders>(folders_);
        di.BindInstance<catalog::AddonDataList>(catalog_);
        di.BindInstance<platform::WebRequestOptions>(requestOptions);
        if (options.startUpWork) di.BindInstance<app::StartUpWork>(*options.startUpWork);

        using app::Page;
        auto& services =
            AddNavigator(s, {
                                {content::StartLoadingPageTemplate(localization_, random), Page::StartLoading},
                                {content::StartMenuPageTemplate(localization_), Page::StartMenu},
                                {content::NoConnectionPageTemplate(localization_), Page::NoConnection},
                                {content::PoliticsPageTemplate(localization_), Page::Politics},
                                {content::InstructionPageTemplate(localization_), Page::Instruction},
                                {content::AddonInstallerPageTemplate(localization_, random), Page::AddonInstaller},
                                {PlainPage(Page::Addons), Page::Addons},
                                {PlainPage(Page::AddonInfo), Page::AddonInfo},
                                {PlainPage(Page::AddonMoreInfo), Page::AddonMoreInfo},
                                {PlainPage(Page::Settings), Page::Settings},
                            });
        services.AddComponent<app::AndroidBackButtonHandler>();
        if (options.withStartPoint) services.AddComponent<app::ApplicationStartPoint>();
        auto ads = testing_support::AnsweringAtOnce();
        // The inter ad is ready; the app-open ad waits until a test loads it.
        ads.onFirstNetwork = [this](testing_support::FakeFirstNetwork& n) {
            n.inter.loaded = true;
            firstNetwork_ = &n;
        };
        testing_support::AddFakeAdsController(s.CreateRoot("Ads"), std::move(ads));
    }

    TempDir temp_;
    platform::AppFolders folders_;
    RecordingLogger stringsLog_;
    platform::Localization localization_;
    catalog::AddonDataList catalog_;
    testing_support::FakeFirstNetwork* firstNetwork_ = nullptr;
    Harness harness_;
};

}  // namespace testing_support
