#pragma once
// The real app, headless, driven through its automation interface over pipes.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace testing_support {

class AppProcess {
public:
    // The asset folder of the source tree.
    static std::filesystem::path SourceAssets();

    // Starts the app binary (ADDON_BINARY, else the one built beside the tests) with --headless
    // --automation, fresh data and config folders, the source tree's assets unless `extraArgs`
    // names an --assets folder, plus `extraArgs` (a --config-dir or --data-dir there replaces the
    // fresh one).
    // Without --offline the network counts as reachable. `extraEnv` ("NAME=value") is added to the
    // environment the app starts with, replacing variables of the same name.
    explicit AppProcess(std::vector<std::string> extraArgs = {}, std::vector<std::string> extraEnv = {});
    ~AppProcess();
    AppProcess(const AppProcess&) = delete;
    AppProcess& operator=(const AppProcess&) = delete;

    // Sends one command and reads its one-line answer.
    nlohmann::json Send(const nlohmann::json& command);
    nlohmann::json SendRaw(const std::string& line);
    std::string Page();
    // Advances real time so that the slide and its guard are over, then closes a full-screen ad
    // or the consent form if one came up, as a user would.
    void Settle();
    // Presses the close button of the ad on screen once its countdown allows it, and accepts the
    // consent form; true when there was something to dismiss.
    bool DismissAds();
    // Closes what covers the app first, then presses the named object; the answer of the tap.
    nlohmann::json Tap(const std::string& name);
    // Advances time in small steps until `page` is current; false after `seconds`.
    bool WaitForPage(const std::string& page, double seconds = 20);

    // Waits, without sending anything, until the app closes its stdout and ends; its exit status,
    // or -1 when it did not end within `seconds` or was killed.
    int WaitForExit(double seconds = 20);

    // Ends the app at once with SIGKILL, as the system kills an app; the object then only cleans up.
    void Kill();

    const std::filesystem::path& dir() const { return dir_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    std::string DebugLog() const;

private:
    std::filesystem::path dir_;
    std::filesystem::path dataDir_;
    int pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::string buffer_;
};

}  // namespace testing_support
