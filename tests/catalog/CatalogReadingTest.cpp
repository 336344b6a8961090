#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "CatalogFiles.h"
#include "catalog/CatalogReading.h"
#include "engine/MainThreadQueue.h"
#include "engine/ThreadCheck.h"

namespace catalog {
namespace {

using nlohmann::json;
using testing_support::RecordingLogger;
using testing_support::TempDir;
using testing_support::WriteFile;
using testing_support::WritePng;

// Two add-ons and, between them, one whose icon is missing.
class CatalogReadingTest : public ::testing::Test {
public:
    void SetUp() override {
        engine::MarkMainThread();
        WritePng(dir / "images/icons/a.png", 16, 16);
        for (const char* key : {"alpha", "broken", "gamma"}) {
            const std::string icon = std::string(key) == "broken" ? "images/icons/gone.png" : "images/icons/a.png";
            WriteFile(dir / "catalog" / (std::string(key) + ".json"), json{{"Key", key},
                                                                           {"Versions", ""},
                                                                           {"Icon", icon},
                                                                           {"Screenshots", json::array()},
                                                                           {"FileKey", "addons/x.mcpack"}}
                                                                          .dump());
        }
        WriteFile(dir / "catalog/addons.json", json{{"Addons", {"alpha.json", "broken.json", "gamma.json"}}}.dump());
    }

    // The catalog and its one error line are there, in order, and were not before the hand-over.
    void ExpectHandedOver() {
        ASSERT_EQ(list.Addons.size(), 2u);
        EXPECT_EQ(list.Addons[0]->Key, "alpha");
        EXPECT_EQ(list.Addons[1]->Key, "gamma");
        ASSERT_EQ(log.lines.size(), 1u) << log.Dump();
        EXPECT_TRUE(log.Contains("error", "broken.json, field \"Icon\"")) << log.Dump();
    }

    // Until the worker has posted its hand-over; the test does not go on without it.
    void WaitForPost() {
        while (queue.pendingCount() == 0) std::this_thread::yield();
    }

    TempDir dir;
    RecordingLogger log;
    AddonDataList list;
    engine::MainThreadQueue queue;
};

TEST_F(CatalogReadingTest, WithoutAQueueTheCatalogIsTakenWhenAskedForAfterWaitingForTheWorker) {
    CatalogReading reading(dir.path(), log, list, nullptr);
    // Nothing reaches the app before it asks, however far the worker is.
    EXPECT_TRUE(list.Addons.empty());
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(reading.Done());
    ExpectHandedOver();
    EXPECT_TRUE(reading.Done());
    ExpectHandedOver();  // handed over once
}

TEST_F(CatalogReadingTest, WithAQueueTheCatalogArrivesInTheFrameThatDrainsIt) {
    CatalogReading reading(dir.path(), log, list, &queue);
    WaitForPost();
    EXPECT_FALSE(reading.Done());
    EXPECT_TRUE(list.Addons.empty());
    EXPECT_TRUE(log.lines.empty());
    queue.Drain(log);
    EXPECT_TRUE(reading.Done());
    ExpectHandedOver();
}

TEST_F(CatalogReadingTest, AReadingThatEndsBeforeTheHandOverWritesItsLinesAndTheLateHandOverIsDropped) {
    {
        CatalogReading reading(dir.path(), log, list, &queue);
        WaitForPost();
    }
    ExpectHandedOver();
    queue.Drain(log);
    ExpectHandedOver();
}

}  // namespace
}  // namespace catalog
