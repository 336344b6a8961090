// What the user is told of a failed install or opening: the kind of failure, through the loader's
// result and the notice, to the shipped English text; and how long the notice stays up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/Toast.h"
#include "engine/Errors.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "loading/FailureNotices.h"
#include "loading/LoadFailure.h"
#include "support/Harness.h"

namespace loading {
namespace {

// The shipped "Toast" table in English: the words the user reads.
std::string ShownText(const std::optional<std::string_view>& notice) {
    if (!notice) return "(none)";
    static const nlohmann::json table = [] {
        std::ifstream in(std::filesystem::path(ADDON_SOURCE_TREE) / "assets/strings/en.json");
        return nlohmann::json::parse(in).at("Toast");
    }();
    const auto it = table.find(std::string(*notice));
    return it == table.end() ? "(no text for " + std::string(*notice) + ")" : it->get<std::string>();
}

TEST(FailureNotices, EachKindOfInstallFailureIsToldInItsOwnWords) {
    const struct {
        const char* name;
        std::exception_ptr failure;
        SourceFile source;
        const char* shown;
    } rows[] = {
        {"no permission", std::make_exception_ptr(engine::AccessDeniedError("Access denied: /data/addons/x")),
         SourceFile::Present, "No permission to write the add-on"},
        {"full disk", std::make_exception_ptr(engine::DiskFullError("Disk full. Could not write /d/x")),
         SourceFile::Present, "Not enough space on the disk"},
        {"lost connection", std::make_exception_ptr(engine::NetworkError("Connection reset")), SourceFile::Present,
         "Connection lost"},
        {"refused request", std::make_exception_ptr(engine::HttpRequestError("HTTP/1.1 503")), SourceFile::Present,
         "Connection lost"},
        {"missing add-on file", std::make_exception_ptr(engine::FileNotFoundError("/assets/addons/x")),
         SourceFile::Missing, "The add-on file is missing"},
        {"other internal failure", std::make_exception_ptr(engine::ArgumentError("bad key")), SourceFile::Present,
         "The add-on could not be installed"},
        {"unknown failure", std::make_exception_ptr(engine::IoError("Could not move")), SourceFile::Present,
         "The add-on could not be installed"},
        {"cancelled", std::make_exception_ptr(engine::OperationCanceled("left the page")), SourceFile::Present,
         "(none)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const LoadResult result = ClassifyLoadFailure(row.failure).result;
        EXPECT_EQ(ShownText(InstallFailureNotice(result, row.source)), row.shown) << ToString(result);
    }
    EXPECT_EQ(ShownText(InstallFailureNotice(LoadResult::Success, SourceFile::Present)), "(none)");
    EXPECT_EQ(ShownText(InstallFailureNotice(LoadResult::InProgress, SourceFile::Present)), "(none)");
}

TEST(FailureNotices, EachOpeningFailureIsToldInItsOwnWords) {
    const struct {
        AddonOpenResult result;
        const char* shown;
    } rows[] = {
        {AddonOpenResult::Success, "(none)"},
        {AddonOpenResult::Deleted, "The add-on file was deleted: install it again"},
        {AddonOpenResult::NotInstalled, "No app to open this add-on is installed. It is saved in {path}"},
        {AddonOpenResult::NotSuported, "Add-ons cannot be opened on this device"},
        {AddonOpenResult::Unknown, "The add-on could not be opened"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ShownText(OpenFailureNotice(row.result)), row.shown) << static_cast<int>(row.result);
}

// The notice goes after its time of real frames whatever the game time does: a full-screen ad
// sets the time scale to 0, and a notice timed on game time would stay up through it and after.
TEST(FailureNotices, TheToastLeavesAfterItsRealTimeWhateverTheTimeScale) {
    for (const float timeScale : {1.0f, 0.0f, 4.0f}) {
        SCOPED_TRACE(timeScale);
        app::Toast* toast = nullptr;
        testing_support::Harness h([&](engine::Scene& scene, engine::DiContainer&) {
            auto& root = scene.CreateRoot("Root");
            auto& panel = root.AddChild("Toast");
            panel.AddComponent<engine::RectTransform>();
            toast = &root.AddComponent<app::Toast>();
            toast->_panel = &panel;
            toast->_text = &panel.AddComponent<engine::ui::Text>();
        });
        h.Frame();
        h.loop().time().timeScale = timeScale;
        toast->Show("NoAccess");
        h.Seconds(toast->_duration - 0.5);
        EXPECT_TRUE(toast->IsShown()) << "gone before its time";
        h.Seconds(1.0);
        EXPECT_FALSE(toast->IsShown()) << "still up after its time";
    }
}

}  // namespace
}  // namespace loading
