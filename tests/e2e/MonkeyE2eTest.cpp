// A seeded monkey: random taps (most on the buttons a dump shows), back keys, drags, waits,
// network flips, ad outcomes, restarts and kills, with the app's invariants checked after every
// batch. Every step goes to a trace file, which replays the run exactly.
//
// The environment chooses the run (scripts/monkey sets it): MONKEY_SEED, MONKEY_EVENTS,
// MONKEY_TRACE (where the trace goes; kept only when the run fails) and MONKEY_REPLAY (a trace to run
// instead of a seeded one). Without them a short run of a fixed seed is made.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "AppProcess.h"

namespace {

using namespace testing_support;
using nlohmann::json;
namespace fs = std::filesystem;

constexpr int kBatch = 25;
constexpr const char* kRestart = "#restart";
constexpr const char* kKill = "#kill";
constexpr const char* kCheck = "#check";

const std::set<std::string> kPageRoots = {"StartLoadingPage",  "StartMenuPage",      "AddonsPage",   "AddonInfoPage",
                                          "AddonMoreInfoPage", "AddonInstallerPage", "SettingsPage", "PoliticsPage",
                                          "InstructionPage",   "NoConnectionPage"};

std::string EnvOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

// Adds a sanitizer log path to the options the environment already has, so a report lands in a
// file the monkey can look for.
std::string SanitizerOption(const char* variable, const fs::path& logBase) {
    const std::string current = EnvOr(variable, "");
    return std::string(variable) + "=" + current + (current.empty() ? "" : ":") + "log_path=" + logBase.string();
}

void Walk(const json& node, const std::function<void(const json&)>& visit) {
    visit(node);
    for (const json& child : node.value("children", json::array())) Walk(child, visit);
}

class Monkey {
public:
    Monkey(fs::path work, fs::path trace) : work_(std::move(work)), trace_(trace) {
        fs::create_directories(work_ / "data");
        fs::create_directories(work_ / "config");
        Start();
    }

    // One step of the trace; an empty string when it went as it should, else what went wrong.
    std::string Step(const std::string& line) {
        trace_ << line << '\n';
        trace_.flush();
        if (line == kRestart) {
            app_.reset();
            Start();
            return {};
        }
        if (line == kKill) {
            app_->Kill();
            app_.reset();
            Start();
            return {};
        }
        if (line == kCheck) return Check();
        json answer;
        try {
            answer = app_->SendRaw(line);
        } catch (const std::exception& e) {
            return RestartIfItQuit(e);
        }
        if (!answer.is_object() || !answer.contains("ok")) return "a malformed answer to " + line;
        return {};
    }

    // The next random step: most often a press on an interactable button of the current dump.
    std::string Next(std::mt19937& rng) {
        auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        const int roll = pick(100);
        if (roll < 40) {
            const auto buttons = Buttons();
            if (!buttons.empty()) {
                const auto& [x, y] = buttons[static_cast<size_t>(pick(static_cast<int>(buttons.size())))];
                return json{{"cmd", "tap"}, {"x", x}, {"y", y}}.dump();
            }
        }
        if (roll < 48) return json{{"cmd", "tap"}, {"x", pick(1080)}, {"y", pick(1920)}}.dump();
        if (roll < 58) return json{{"cmd", "key"}, {"key", pick(4) == 0 ? "escape" : "back"}}.dump();
        if (roll < 65)
            return json{{"cmd", "drag"},
                        {"from", {pick(1080), pick(1920)}},
                        {"to", {pick(1080), pick(1920)}},
                        {"frames", 1 + pick(20)}}
                .dump();
        if (roll < 68) return json{{"cmd", "wheel"}, {"x", pick(1080)}, {"y", pick(1920)}, {"dy", pick(7) - 3}}.dump();
        if (roll < 82) return json{{"cmd", "frames"}, {"n", 1 + pick(180)}}.dump();
        if (roll < 86) return json{{"cmd", "network"}, {"reachable", pick(3) != 0}}.dump();
        if (roll < 97) return AdOutcome(pick);
        if (roll < 99) return kRestart;
        return kKill;
    }

private:
    void Start() {
        app_ = std::make_unique<AppProcess>(
            std::vector<std::string>{"--data-dir", (work_ / "data").string(), "--config-dir",
                                     (work_ / "config").string()},
            std::vector<std::string>{SanitizerOption("ASAN_OPTIONS", work_ / "sanitizer"),
                                     SanitizerOption("UBSAN_OPTIONS", work_ / "sanitizer")});
    }

    template <class Pick>
    static std::string AdOutcome(Pick& pick) {
        static const char* kinds[] = {"banner", "interstitial", "rewarded", "appOpen"};
        static const char* networks[] = {"first", "second"};
        switch (pick(7)) {
            case 0:
                return json{{"cmd", "ads"}, {"action", "close"}}.dump();
            case 1:
                return json{{"cmd", "ads"}, {"action", "earnReward"}}.dump();
            case 2:
                return json{{"cmd", "ads"},
                            {"action", "failLoad"},
                            {"network", networks[pick(2)]},
                            {"kind", kinds[pick(4)]},
                            {"code", pick(4)}}
                    .dump();
            case 3:
                return json{
                    {"cmd", "ads"}, {"action", "failShow"}, {"network", networks[pick(2)]}, {"kind", kinds[pick(4)]}}
                    .dump();
            case 4:
                return json{{"cmd", "ads"}, {"action", "background"}}.dump();
            case 5:
                return json{{"cmd", "ads"}, {"action", "foreground"}}.dump();
            default:
                return json{{"cmd", "ads"}, {"action", "expire"}, {"kind", kinds[pick(4)]}}.dump();
        }
    }

    // Centres of the interactable buttons on the screen, in canvas units from the top left.
    std::vector<std::pair<int, int>> Buttons() {
        std::vector<std::pair<int, int>> out;
        json dump;
        try {
            dump = app_->Send({{"cmd", "dump"}});
        } catch (const std::exception&) {
            return out;  // the next check says so
        }
        for (const json& root : dump.value("objects", json::array()))
            Walk(root, [&out](const json& o) {
                const json& c = o["components"];
                if (!c.contains("Button") || !c["Button"].value("interactable", false)) return;
                const json& r = o["rect"];
                const int x = static_cast<int>(r[0].get<double>() + r[2].get<double>() / 2);
                const int y = static_cast<int>(r[1].get<double>() + r[3].get<double>() / 2);
                if (x >= 0 && x < 1080 && y >= 0 && y < 1920) out.emplace_back(x, y);
            });
        return out;
    }

    std::string Check() {
        if (auto report = SanitizerReport(); !report.empty()) return report;
        try {
            // A slide shows two pages by design, and an ad that comes up pauses it: give the
            // current page up to three seconds to be the only one.
            std::string wrong;
            for (int tries = 0; tries < 6; ++tries) {
                app_->Send({{"cmd", "frames"}, {"n", 30}});
                wrong = CheckOnce();
                if (wrong.empty()) break;
            }
            if (!wrong.empty()) return wrong;
        } catch (const std::exception& e) {
            if (auto wrong = RestartIfItQuit(e); !wrong.empty()) return wrong;
        }
        return SanitizerReport();
    }

    // The app quits itself when asked to (its exit button, a key): a clean end, and a new start.
    std::string RestartIfItQuit(const std::exception& e) {
        const int status = app_->WaitForExit();
        if (status != 0)
            return std::string("the app stopped answering (exit status ") + std::to_string(status) + "): " + e.what();
        app_.reset();
        Start();
        return {};
    }

    std::string CheckOnce() {
        const json dump = app_->Send({{"cmd", "dump"}});
        const json ads = app_->Send({{"cmd", "ads"}, {"action", "state"}});
        if (!dump.value("ok", false)) return "the dump failed: " + dump.dump();
        const bool fullScreenAd = ads.value("adOnScreen", false);
        if (!fullScreenAd && dump.value("timeScale", 1.0) != 1.0)
            return "the time scale is " + dump["timeScale"].dump() + " with no full-screen ad up";
        const std::string page = dump.value("page", "");
        // Another scene (the drive) has no pages; a full-screen ad or the consent form stops a slide.
        if (page.empty() || fullScreenAd || ads.value("consentFormShown", false)) return {};
        int pages = 0;
        std::string shown;
        for (const json& root : dump["objects"])
            Walk(root, [&](const json& o) {
                if (kPageRoots.contains(o.value("name", ""))) ++pages, shown += o.value("name", "") + " ";
            });
        if (pages != 1 || shown != page + "Page ")
            return std::to_string(pages) + " pages are shown (" + shown + ") while " + page + " is current";
        return {};
    }

    std::string SanitizerReport() const {
        for (const auto& entry : fs::directory_iterator(work_))
            if (entry.path().filename().string().starts_with("sanitizer"))
                return "a sanitizer report: " + entry.path().string();
        return {};
    }

    fs::path work_;
    std::ofstream trace_;
    std::unique_ptr<AppProcess> app_;
};

TEST(MonkeyE2e, RandomEventsKeepTheAppAnsweringWithOnePageAndTheTimeRunning) {
    const unsigned seed = static_cast<unsigned>(std::stoul(EnvOr("MONKEY_SEED", "7")));
    const long events = std::stol(EnvOr("MONKEY_EVENTS", "1000"));
    const std::string replay = EnvOr("MONKEY_REPLAY", "");
    const fs::path work = fs::temp_directory_path() / ("addon-monkey-" + std::to_string(std::random_device{}()));
    const fs::path trace = EnvOr("MONKEY_TRACE", (work.string() + ".trace"));
    // A write to an app that has just quit must fail as an error, not end the test.
    std::signal(SIGPIPE, SIG_IGN);
    std::string failure;
    {
        Monkey monkey(work, trace);
        if (!replay.empty()) {
            std::ifstream in(replay);
            ASSERT_TRUE(in) << "cannot read the trace " << replay;
            for (std::string line; failure.empty() && std::getline(in, line);)
                if (!line.empty()) failure = monkey.Step(line);
        } else {
            std::mt19937 rng(seed);
            for (long done = 0; failure.empty() && done < events; ++done) {
                failure = monkey.Step(monkey.Next(rng));
                if (failure.empty() && (done + 1) % kBatch == 0) failure = monkey.Step(kCheck);
            }
            if (failure.empty()) failure = monkey.Step(kCheck);
        }
        // A report written as the app ends (leaks) shows after a restart.
        if (failure.empty()) failure = monkey.Step(kRestart);
        if (failure.empty()) failure = monkey.Step(kCheck);
    }
    std::error_code ec;
    if (failure.empty()) {
        fs::remove_all(work, ec);
        fs::remove(trace, ec);
    }
    EXPECT_EQ(failure, "") << "seed " << seed << "; the trace is kept in " << trace << " and the run's folder in "
                           << work;
}

}  // namespace
