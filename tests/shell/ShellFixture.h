#pragma once
// The app's shell in a headless scene: the navigator with the real start menu, settings, policy
// and instruction templates; the real click-sound player over the recording null audio backend
// and the real click sounds, loaded as the app loads them; the real string tables and a real
// preference file; the real share sheet and clipboard; the real toast; the real ads controller over
// recording networks. Links and quitting are recorded instead of leaving the process.
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/AndroidBackButtonHandler.h"
#include "app/ApplicationStartPoint.h"
#include "app/PageOpener.h"
#include "app/Toast.h"
#include "content/PopUps.h"
#include "content/SettingsPages.h"
#include "content/StartPages.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/AppControl.h"
#include "platform/JsonPreferenceStore.h"
#include "platform/LinkOpener.h"
#include "platform/Localization.h"
#include "platform/ShareSheet.h"
#include "platform/StoreSettings.h"
#include "shell/AppReviewBinding.h"
#include "shell/ButtonSoundPlayer.h"
#include "shell/ButtonSoundPlayerInstaller.h"
#include "shell/ClickSounds.h"
#include "shell/Texture2DConverterToSprite.h"
#include "support/FakeAdNetworks.h"
#include "support/Harness.h"
#include "support/NavigatorScene.h"
#include "support/TempDir.h"

namespace testing_support {

class RecordingLinks : public platform::LinkOpener {
public:
    std::vector<std::string> opened;
    bool noBrowser = false;  // every link then goes unopened
    void OpenUrl(const std::string& url) override {
        opened.push_back(url);
        if (noBrowser) unopened_.push_back(url);
    }
    std::vector<std::string> TakeUnopened() override { return std::exchange(unopened_, {}); }

private:
    std::vector<std::string> unopened_;
};

inline std::filesystem::path SourceAssets() { return std::filesystem::path(ADDON_SOURCE_TREE) / "assets"; }

// A flag whose texture names its locale, so tests can tell the flags apart.
inline engine::Sprite FlagOf(const std::string& code) {
    return shell::Texture2DConverterToSprite::Convert(engine::Texture::Solid(12, 8, {1, 1, 1, 1}, "flag-" + code));
}

class ShellFixture {
public:
    explicit ShellFixture(const TempDir& config, std::filesystem::path strings = SourceAssets() / "strings")
        : preferences_(config / "preferences.json", stringsLog_),
          localization_(std::move(strings), stringsLog_),
          store_{"https://store.localhost", "app.addoncatalog.sample", "Example+Studio"},
          shareSheet_(clipboard,
                      [this](const std::string& text) { return content::ShareSheetTemplate(localization_, text); }),
          app_([this] { ++quits; }),
          harness_([this](engine::Scene& s, engine::DiContainer& di) { Compose(s, di); }) {}

    Harness& h() { return harness_; }
    // Looked up anew on each call, so no pointer is kept across a change of scene; the scene has
    // to hold a navigator, as the result is dereferenced.
    app::PageOpener& opener() { return *harness_.scene().FindComponent<app::PageOpener>(); }
    platform::Localization& localization() { return localization_; }
    platform::PreferenceStore& preferences() { return preferences_; }
    const platform::StoreSettings& store() const { return store_; }
    // Needs the ads controller to have created its first network, since the pointer is null until
    // then.
    testing_support::FakeBannerAd& banner() { return firstNetwork_->banner; }
    const platform::ShareSheet& shareSheet() const { return shareSheet_; }

    engine::SceneObject& Find(const std::string& name) {
        auto* o = harness_.scene().Find(name);
        if (!o) throw engine::KeyNotFoundError("no '" + name + "' in the scene");
        return *o;
    }
    bool Exists(const std::string& name) { return harness_.scene().Find(name) != nullptr; }
    void Click(const std::string& name) { Find(name).GetComponent<engine::ui::Button>()->Click(); }
    std::string TextOf(const std::string& name) { return Find(name).GetComponent<engine::ui::Text>()->text(); }
    app::Toast& toast() { return *harness_.scene().FindComponent<app::Toast>(engine::IncludeInactive::Yes); }
    void Back() {
        harness_.loop().input().QueueKeyDown(engine::Key::Back);
        harness_.Frame();
    }
    // Opens `page` and waits out the slide and the navigator's guard.
    void OpenPage(app::Page page) {
        opener().Open(page);
        harness_.Seconds(0.5);
    }
    std::vector<std::string> Sounds() const {
        std::vector<std::string> names;
        for (const auto& play : audio.Plays()) names.push_back(play.clip);
        return names;
    }

    engine::audio::NullAudioBackend audio;
    RecordingLinks links;
    platform::Clipboard clipboard;
    // The fixed seed makes the picks repeatable; the sound test seeds its own generator with the
    // same 7.
    std::mt19937 random{7};
    int quits = 0;
    std::vector<engine::Sprite> flags;  // when empty: one per locale of the list

private:
    void Compose(engine::Scene& s, engine::DiContainer& di) {
        if (!localization_.IsInitialized()) {
            localization_.KeepSelectionIn(preferences_);
            localization_.Load();
        }
        app::ApplicationStartPoint::IsSoundEnabled = preferences_.GetInt("VolumeValue", 1) == 1;
        if (flags.empty())
            for (const auto& locale : localization_.Locales()) flags.push_back(FlagOf(locale.code));
        di.BindInstance<platform::PreferenceStore>(preferences_);
        di.BindInstance<platform::Localization>(localization_);
        di.BindInstance<platform::ShareSheet>(shareSheet_);
        di.BindInstance<platform::StoreSettings>(store_);
        di.BindInstance<platform::AppControl>(app_);

        using app::Page;
        auto& services = AddNavigator(s, {
                                             {content::StartMenuPageTemplate(localization_), Page::StartMenu},
                                             {content::SettingsPageTemplate(localization_, flags), Page::Settings},
                                             {content::PoliticsPageTemplate(localization_), Page::Politics},
                                             {content::InstructionPageTemplate(localization_), Page::Instruction},
                                         });
        services.AddComponent<app::AndroidBackButtonHandler>();
        services.AddComponent<shell::ButtonSoundPlayerInstaller>();
        auto& toastRoot = s.CreateRoot("ToastCanvas");
        auto& toastPanel = toastRoot.AddChild("Toast");
        auto& toast = toastRoot.AddComponent<app::Toast>();
        toast._panel = &toastPanel;
        toast._text = &toastPanel.AddComponent<engine::ui::Text>();
        auto& review = services.AddComponent<shell::AppReviewBinding>();
        review._store = store_;
        review._links = &links;
        review._toast = &toast;

        auto& clicks = s.CreateRoot("ButtonSoundPlayer");
        clicks.AddComponent<engine::audio::AudioSource>().backend = &audio;
        auto& player = clicks.AddComponent<shell::ButtonSoundPlayer>();
        player._sounds = shell::LoadClickSounds(audio, SourceAssets());
        player._random = &random;
        auto ads = testing_support::AnsweringAtOnce();
        // The inter ad is ready; the app-open ad waits until a test loads it.
        ads.onFirstNetwork = [this](testing_support::FakeFirstNetwork& n) {
            n.inter.loaded = true;
            firstNetwork_ = &n;
        };
        testing_support::AddFakeAdsController(s.CreateRoot("Ads"), std::move(ads));
        content::AddToastOverlay(s, di);
    }

    RecordingLogger stringsLog_;
    platform::JsonPreferenceStore preferences_;
    platform::Localization localization_;
    platform::StoreSettings store_;
    platform::ShareSheet shareSheet_;
    platform::AppControl app_;
    testing_support::FakeFirstNetwork* firstNetwork_ = nullptr;
    // Has to stay last: it is built after everything Compose uses and destroyed first, so the
    // scene is gone before the audio backend, links and random generator it points to.
    Harness harness_;
};

}  // namespace testing_support
