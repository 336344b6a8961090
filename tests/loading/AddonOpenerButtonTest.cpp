// The open button in a real headless scene: pressed like a finger would, through the event system.
#include <gtest/gtest.h>

#include "OpenerFakes.h"
#include "catalog/CurrentAddonPathToFileContainer.h"
#include "engine/DiContainer.h"
#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "loading/AddonOpenerButton.h"
#include "support/Harness.h"

namespace loading {
namespace {

using namespace loading::testing;

class AddonOpenerButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        catalog::CurrentAddonPathToFileContainer::Reset();
        auto& registry = android::ClassRegistry::Shared();
        registry.Register(std::string(android::ContentOpenerClassName), opener);
        registry.Register(std::string(android::PlayerClassName), std::make_shared<FakePlayer>());
        harness.loop().RegisterScene("test", [this](engine::Scene& scene, engine::DiContainer& container) {
            container.BindInstance<platform::Analytics>(analytics);
            auto& canvas = scene.CreateRoot("Canvas");
            canvas.AddComponent<engine::RectTransform>();
            canvas.AddComponent<engine::ui::Canvas>();
            auto& button = canvas.AddChild("OpenButton");
            auto& rect = button.AddComponent<engine::RectTransform>();
            rect.sizeDelta = {400, 150};
            button.AddComponent<engine::ui::Image>();
            button.AddComponent<engine::ui::Button>();
            button.AddComponent<AddonOpenerButton>();
        });
        harness.loop().LoadScene("test");
        harness.Frame();
    }
    void TearDown() override { catalog::CurrentAddonPathToFileContainer::Reset(); }

    BridgeScope bridge;
    TempDir dir;
    RecordingAnalytics analytics;
    std::shared_ptr<FakeContentOpener> opener = std::make_shared<FakeContentOpener>();
    testing_support::Harness harness;
};

TEST_F(AddonOpenerButtonTest, PressOpensTheStoredFile) {
    const auto path = dir.File("addons/bus.mcaddon");
    catalog::CurrentAddonPathToFileContainer::SetPathToFile(path);
    ASSERT_TRUE(harness.Tap("OpenButton"));
    ASSERT_EQ(opener->calls.size(), 1u);
    EXPECT_EQ(std::get<std::string>(opener->calls[0].args[1]), path);
    EXPECT_TRUE(harness.log().lines.empty()) << harness.log().Dump();
}

TEST_F(AddonOpenerButtonTest, OutcomeIsNotShownToTheUser) {
    catalog::CurrentAddonPathToFileContainer::SetPathToFile((dir.path() / "deleted.mcaddon").string());
    ASSERT_TRUE(harness.Tap("OpenButton"));
    EXPECT_TRUE(opener->calls.empty());
    EXPECT_TRUE(harness.log().lines.empty()) << harness.log().Dump();
}

TEST_F(AddonOpenerButtonTest, PressWithoutStoredPathOpensNothingAndLogsOneError) {
    catalog::CurrentAddonPathToFileContainer::SetPathToFile("");
    ASSERT_TRUE(harness.Tap("OpenButton"));
    EXPECT_TRUE(opener->calls.empty());
    ASSERT_EQ(harness.log().lines.size(), 1u) << harness.log().Dump();
    EXPECT_TRUE(harness.log().Contains("exception", "NullReferenceError")) << harness.log().Dump();
    // The app goes on: a later press with a path works.
    catalog::CurrentAddonPathToFileContainer::SetPathToFile(dir.File("later.mcaddon"));
    ASSERT_TRUE(harness.Tap("OpenButton"));
    EXPECT_EQ(opener->calls.size(), 1u);
}

}  // namespace
}  // namespace loading
