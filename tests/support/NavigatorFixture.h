#pragma once
// The navigator with its registry and animator in a headless scene, with plain pages named after
// their page value.
#include <map>
#include <optional>
#include <string>

#include "app/AndroidBackButtonHandler.h"
#include "app/ApplicationStartPoint.h"
#include "app/Installers.h"
#include "engine/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "platform/PreferenceStore.h"
#include "support/FakeReachability.h"
#include "support/Harness.h"
#include "support/NavigatorScene.h"

namespace testing_support {

class MemoryPreferences : public platform::PreferenceStore {
public:
    std::map<std::string, int, std::less<>> ints;
    int GetInt(std::string_view key, int def) const override {
        auto it = ints.find(key);
        return it == ints.end() ? def : it->second;
    }
    void SetInt(std::string_view key, int value) override { ints[std::string(key)] = value; }
    std::string GetString(std::string_view, std::string_view def) const override { return std::string(def); }
    void SetString(std::string_view, std::string_view) override {}
    bool HasKey(std::string_view key) const override { return ints.find(key) != ints.end(); }
    void DeleteKey(std::string_view key) override { ints.erase(std::string(key)); }
    void Save() override {}
};

inline engine::Template PlainPage(app::Page page) {
    return {std::string(app::PageName(page)),
            [](engine::SceneObject& root) { root.AddComponent<engine::RectTransform>().Stretch(); }};
}

struct NavigatorOptions {
    float animationDuration = 0.4f;
    bool withStartPoint = false;
    std::optional<int> storedVolume;  // the "VolumeValue" preference before the scene starts
    std::vector<app::Page> pages = {app::Page::StartLoading, app::Page::StartMenu,     app::Page::Addons,
                                    app::Page::AddonInfo,    app::Page::AddonMoreInfo, app::Page::AddonInstaller,
                                    app::Page::Settings,     app::Page::Politics,      app::Page::Instruction,
                                    app::Page::NoConnection};
};

class NavigatorFixture {
public:
    explicit NavigatorFixture(NavigatorOptions options = {})
        : harness_([this, options](engine::Scene& s, engine::DiContainer& di) {
              if (options.storedVolume) preferences.SetInt("VolumeValue", *options.storedVolume);
              di.BindInstance<platform::Reachability>(reachability);
              di.BindInstance<platform::PreferenceStore>(preferences);
              std::vector<app::PagePrefabMapping> rows;
              for (auto p : options.pages) rows.push_back({PlainPage(p), p});
              auto& services = AddNavigator(s, std::move(rows), options.animationDuration);
              services.AddComponent<app::AndroidBackButtonHandler>();
              if (options.withStartPoint) services.AddComponent<app::ApplicationStartPoint>();
          }) {}

    Harness& h() { return harness_; }
    app::PageOpener& opener() { return *harness_.scene().FindComponent<app::PageOpener>(); }
    engine::SceneObject& pages() { return *harness_.scene().Find("Pages"); }
    // Names of the pages that exist, in child order.
    std::vector<std::string> PageObjects() {
        std::vector<std::string> names;
        for (auto& c : pages().children())
            if (c->IsAlive()) names.push_back(c->name());
        return names;
    }
    void Back() {
        harness_.loop().input().QueueKeyDown(engine::Key::Back);
        harness_.Frame();
    }

    FakeReachability reachability;
    MemoryPreferences preferences;

private:
    Harness harness_;
};

}  // namespace testing_support
