#pragma once
// Steps of a walk through the app that several end-to-end tests share.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "AppProcess.h"

namespace testing_support {

using nlohmann::json;

inline json Find(AppProcess& app, const std::string& name) { return app.Send({{"cmd", "find"}, {"name", name}}); }
inline std::string TextOf(AppProcess& app, const std::string& name) {
    return Find(app, name)["object"]["components"]["Text"]["text"].get<std::string>();
}

// Waits for the toast, in small steps of game time, as long as a failed copy may take on its
// worker thread in real time; its text, or nothing.
inline std::optional<std::string> WaitForToast(AppProcess& app) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        if (Find(app, "Toast")["found"].get<bool>()) return TextOf(app, "ToastText");
        app.Send({{"cmd", "wait"}, {"seconds", 0.1}});
    }
    return std::nullopt;
}

// From the start to the add-on list, waiting for the loading bar (bounded).
inline void OpenList(AppProcess& app) {
    ASSERT_TRUE(app.WaitForPage("StartMenu"));
    app.Settle();
    ASSERT_EQ(app.Tap("AddonsButton")["ok"], true);
    app.Settle();
    ASSERT_EQ(app.Page(), "Addons");
}

// "E" for an entry and "A" for a native ad the list shows, in list order (an ad shows once the
// network has filled it).
inline std::string ListShape(AppProcess& app) {
    std::string shape;
    const json list = Find(app, "AddonsList");
    for (const auto& child : list["object"]["children"])
        shape += child["name"] == "AddonEntry" ? 'E' : child["name"] == "NativeAdView" ? 'A' : '?';
    return shape;
}

// Waits (bounded, in steps of simulated time) until the list shows `count` native ads.
inline bool WaitForListAds(AppProcess& app, std::size_t count, double seconds = 60) {
    for (double waited = 0; waited < seconds; waited += 0.5) {
        const std::string shape = ListShape(app);
        if (static_cast<std::size_t>(std::count(shape.begin(), shape.end(), 'A')) >= count) return true;
        app.Send({{"cmd", "wait"}, {"seconds", 0.5}});
    }
    return false;
}

// Centre of the OpenAddonInfoButton of list entry `index` (0-based, ads not counted), in canvas
// units from the top left; nothing when there is no such entry.
inline std::optional<std::pair<float, float>> EntryButton(AppProcess& app, std::size_t index) {
    const json list = Find(app, "AddonsList")["object"];
    std::size_t seen = 0;
    for (const auto& child : list["children"]) {
        if (child["name"] != "AddonEntry" || seen++ != index) continue;
        for (const auto& part : child["children"]) {
            if (part["name"] != "OpenAddonInfoButton") continue;
            const auto& r = part["rect"];
            return std::pair{r[0].get<float>() + r[2].get<float>() / 2, r[1].get<float>() + r[3].get<float>() / 2};
        }
    }
    return std::nullopt;
}

// Presses that button, scrolling the list up first (as a finger would) while it is below the
// part of the screen the list shows.
inline void Choose(AppProcess& app, std::size_t index) {
    app.DismissAds();
    for (int drags = 0; drags < 10; ++drags) {
        auto centre = EntryButton(app, index);
        ASSERT_TRUE(centre) << "no entry " << index;
        if (centre->second < 1400) {
            app.Send({{"cmd", "tap"}, {"x", centre->first}, {"y", centre->second}});
            return;
        }
        app.Send({{"cmd", "drag"}, {"from", {540, 1300}}, {"to", {540, 700}}, {"frames", 10}});
        app.Send({{"cmd", "wait"}, {"seconds", 0.2}});
    }
    FAIL() << "entry " << index << " never scrolled into view";
}

// From the info page to the installer page of the chosen add-on, the way a user goes.
inline void FromInfoToInstaller(AppProcess& app) {
    app.Tap("MoreInfoButton");
    app.Settle();
    app.Tap("InstallButton");
    app.Settle();
    app.Tap("ConfirmButton");
    app.Settle();
    ASSERT_EQ(app.Page(), "AddonInstaller");
}

// From the list to the installer page of entry `index`, the way a user goes.
inline void WalkToInstaller(AppProcess& app, std::size_t index) {
    OpenList(app);
    Choose(app, index);
    app.Settle();
    app.Tap("ConfirmButton");
    app.Settle();
    ASSERT_EQ(app.Page(), "AddonInfo");
    FromInfoToInstaller(app);
}

// Runs until the page shows `name` (the installer's installed or error look), closing ads on the
// way. The copy runs on a worker thread in real time while the app's clock only moves when told,
// so the limit is one of real time.
inline bool WaitForLook(AppProcess& app, const std::string& name) {
    const auto found = [&] { return Find(app, name)["found"].get<bool>(); };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        if (found()) return true;
        app.DismissAds();
        app.Send({{"cmd", "wait"}, {"seconds", 0.1}});
    }
    return found();
}

}  // namespace testing_support
