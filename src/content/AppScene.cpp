#include "content/AppScene.h"

#include "ads/AdsController.h"
#include "ads/SimNetworkFactory.h"
#include "app/AndroidBackButtonHandler.h"
#include "app/ApplicationStartPoint.h"
#include "app/Installers.h"
#include "app/StartUpWork.h"
#include "app/Toast.h"
#include "catalog/AddonDataList.h"
#include "catalog/InstalledAddons.h"
#include "catalog/CatalogUpdates.h"
#include "content/PageTemplates.h"
#include "content/Palette.h"
#include "content/PopUps.h"
#include "content/Widgets.h"
#include "engine/DiContainer.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "loading/MirrorHealth.h"
#include "platform/Analytics.h"
#include "platform/AppControl.h"
#include "platform/AppFolders.h"
#include "platform/LinkOpener.h"
#include "platform/Localization.h"
#include "platform/PreferenceStore.h"
#include "platform/Reachability.h"
#include "platform/ShareSheet.h"
#include "platform/StoreSettings.h"
#include "platform/sim/AdSimulation.h"
#include "platform/sim/AdSimulationDriver.h"
#include "shell/AppReviewBinding.h"
#include "shell/ButtonSoundPlayer.h"
#include "shell/ButtonSoundPlayerInstaller.h"
#include "shell/ClickSounds.h"
#include "shell/SafeZoneFitter.h"
#include "shell/Texture2DConverterToSprite.h"

namespace content {

namespace {

// The locale list's flags, in its order; a locale without a picture gets a plain grey one.
std::vector<engine::Sprite> LoadFlags(const platform::Localization& localization, const std::filesystem::path& assets) {
    std::vector<engine::Sprite> flags;
    for (const auto& locale : localization.Locales()) {
        // Each locale adds exactly one sprite, with or without a picture of its own, so an index
        // means the same locale here and in Locales().
        flags.push_back(shell::Texture2DConverterToSprite::Convert(
            locale.flag.empty()
                ? engine::Texture::Solid(120, 80, engine::Color::FromRgb(0x8090A0), "flag-" + locale.code)
                : engine::Texture::Load(assets / locale.flag)));
    }
    return flags;
}

}  // namespace

void ComposeAppScene(engine::Scene& scene, engine::DiContainer& container, AppServices& services) {
    container.BindInstance<platform::Reachability>(services.reachability);
    container.BindInstance<platform::PreferenceStore>(services.preferences);
    container.BindInstance<platform::Localization>(services.localization);
    container.BindInstance<platform::Analytics>(services.analytics);
    container.BindInstance<engine::Logger>(services.log);
    container.BindInstance<platform::AppFolders>(services.folders);
    container.BindInstance<catalog::AddonDataList>(services.catalog);
    if (services.catalogUpdates) container.BindInstance<catalog::CatalogUpdates>(*services.catalogUpdates);
    if (services.mirrorHealth) container.BindInstance<loading::MirrorHealth>(*services.mirrorHealth);
    container.BindInstance<app::StartUpWork>(services.startUpWork);
    container.BindInstance<platform::ShareSheet>(services.shareSheet);
    container.BindInstance<platform::AppControl>(services.app);
    container.BindInstance<platform::StoreSettings>(services.store);

    auto animation =
        app::PositionAnimationParameters::Load(services.folders.assetDir() / "settings" / "page_animation.json");

    auto& canvasRoot = scene.CreateRoot("AppCanvas");
    canvasRoot.AddComponent<engine::RectTransform>();
    canvasRoot.AddComponent<engine::ui::Canvas>().sortingOrder = 0;
    auto& animator = canvasRoot.AddComponent<app::PageAnimator>();
    animator.AnimationDuration = 0.4f;
    animator._positionAnimationParameters = animation;

    AddPanel(canvasRoot, "Background", {0, 0}, {1, 1}, palette::kBackground);
    auto& safeArea = AddRect(canvasRoot, "SafeArea", {0, 0}, {1, 1});
    safeArea.AddComponent<shell::SafeZoneFitter>();
    auto& pages = AddRect(safeArea, "Pages", {0, 0}, {1, 1});
    pages.AddComponent<app::PageOpener>();

    // The ads controller's blocker: a transparent full-screen target above the pages that takes
    // the input while a full-screen ad shows (the ad overlays sit above it).
    auto& adsCanvas = scene.CreateRoot("AdsBlockerCanvas");
    adsCanvas.AddComponent<engine::RectTransform>();
    adsCanvas.AddComponent<engine::ui::Canvas>().sortingOrder = 50;
    auto& blocker = AddPanel(adsCanvas, "AdsBlocker", {0, 0}, {1, 1}, {0, 0, 0, 0});
    auto& blockerGroup = blocker.AddComponent<engine::ui::CanvasGroup>();
    blockerGroup.blocksRaycasts = false;

    services.ads.UseReachability(services.reachability);
    // The consent service keeps the user's answer with the app's preferences and speaks the user's
    // language.
    services.ads.consent().Connect(services.preferences, [&localization = services.localization] {
        return platform::sim::ConsentTexts{
            localization.GetString("Consent", "Title"), localization.GetString("Consent", "Text"),
            localization.GetString("Consent", "Accept"), localization.GetString("Consent", "Decline")};
    });

    auto& adsObject = scene.CreateRoot("Ads");
    adsObject.AddComponent<platform::sim::AdSimulationDriver>(services.ads);
    auto& ads = adsObject.AddComponent<ads::AdsController>();
    ads._adSettings = ads::GeneralAdSettings::Load(services.folders.assetDir() / "settings" / "general_ads.json");
    ads._blockingImage = &blockerGroup;
    ads._networkFactory = std::make_unique<ads::SimNetworkFactory>(services.ads.first(), services.ads.second(),
                                                                   services.ads.consent(), services.analytics);

    auto& toast = AddToastOverlay(scene, container);

    auto& appServices = scene.CreateRoot("AppServices");
    appServices.AddComponent<app::PageProvider>()._pagePrefabMap = PageTemplates(
        services.localization, services.random, LoadFlags(services.localization, services.folders.assetDir()));
    appServices.AddComponent<app::PageProviderInstaller>();
    appServices.AddComponent<app::PageAnimatorInstaller>();
    appServices.AddComponent<app::PageOpenerInstaller>();
    appServices.AddComponent<app::AndroidBackButtonHandler>();
    appServices.AddComponent<app::ApplicationStartPoint>();
    appServices.AddComponent<shell::ButtonSoundPlayerInstaller>();
    // What is installed: read from the data folder as the scene is made, before any page asks.
    auto& installed = appServices.AddComponent<catalog::InstalledAddons>();
    installed.UseFolders(services.folders.dataDir(), services.folders.assetDir(), &services.log);
    container.BindInstance<catalog::InstalledAddons>(installed);
    auto& review = appServices.AddComponent<shell::AppReviewBinding>();
    review._store = services.store;
    review._links = &services.links;
    review._toast = &toast;

    auto& clicks = scene.CreateRoot("ButtonSoundPlayer");
    clicks.AddComponent<engine::audio::AudioSource>().backend = &services.audio;
    auto& player = clicks.AddComponent<shell::ButtonSoundPlayer>();
    player._sounds = shell::LoadClickSounds(services.audio, services.folders.assetDir());
    player._random = &services.random;
}

}  // namespace content
