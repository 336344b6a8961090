#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <mutex>

#include "PlatformTestHelpers.h"
#include "engine/Errors.h"
#include "platform/CurlMulti.h"
#include "platform/Sha256.h"
#include "support/NginxOrigin.h"

namespace platform {
namespace {

using testing_support::NginxOrigin;
using testing_support::TempDir;

// Gathers the outcome of transfers that end on the multi handle's worker.
struct Outcomes {
    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::string, std::string> bodies;
    std::map<std::string, CurlGetResult> results;
    std::map<std::string, std::string> etags;

    CurlGet Get(const std::string& url, const std::string& name) {
        CurlGet get;
        get.url = url;
        get.onHeader = [this, name](std::string_view key, std::string_view value) {
            if (key == "ETag") {
                std::lock_guard lock(mutex);
                etags[name] = std::string(value);
            }
        };
        get.onBody = [this, name](std::string_view piece) {
            std::lock_guard lock(mutex);
            bodies[name].append(piece);
            return true;
        };
        get.onDone = [this, name](const CurlGetResult& result) {
            std::lock_guard lock(mutex);
            results[name] = result;
            changed.notify_all();
        };
        return get;
    }
    bool WaitFor(std::size_t count) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(20), [&] { return results.size() >= count; });
    }
};

class CurlMultiTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto why = NginxOrigin::Unavailable()) GTEST_SKIP() << *why;
        dir_.Write("catalog.json", "{}");
        for (int i = 0; i < 40; ++i) {
            std::string bytes(1000 + i * 997, static_cast<char>('a' + i % 26));
            blobs_[Sha256::HexOf(bytes)] = bytes;
            dir_.Write("blobs/" + Sha256::HexOf(bytes), bytes);
        }
        origin_.emplace(dir_.path());
    }

    TempDir dir_;
    std::map<std::string, std::string> blobs_;
    std::optional<NginxOrigin> origin_;
};

// Many files over few connections: every body arrives whole, and the origin saw one request each,
// most of them on a reused connection.
TEST_F(CurlMultiTest, FetchesManyFilesOverSharedConnections) {
    Outcomes outcomes;
    {
        CurlMulti multi(CurlMultiOptions{.maxTransfers = 4, .maxPerHost = 4});
        for (const auto& [hash, bytes] : blobs_) multi.Start(outcomes.Get(origin_->url() + "/blobs/" + hash, hash));
        ASSERT_TRUE(outcomes.WaitFor(blobs_.size()));
    }
    int reused = 0;
    for (const auto& [hash, bytes] : blobs_) {
        const auto& result = outcomes.results[hash];
        EXPECT_EQ(result.status, 200);
        EXPECT_EQ(result.error, "");
        EXPECT_EQ(Sha256::HexOf(outcomes.bodies[hash]), hash);
        EXPECT_EQ(result.bodyBytes, bytes.size());
        reused += result.reusedConnection ? 1 : 0;
    }
    EXPECT_GE(reused, static_cast<int>(blobs_.size()) - 4);
    EXPECT_EQ(origin_->WaitForRequests(blobs_.size()).size(), blobs_.size());
}

// An answer with a status other than 200 is still an answer (the caller decides), a transport
// failure names its kind, and a body the caller refuses ends the transfer as aborted.
TEST_F(CurlMultiTest, StatusesFailuresAndRefusedBodies) {
    Outcomes outcomes;
    CurlMulti multi;
    multi.Start(outcomes.Get(origin_->url() + "/blobs/" + std::string(64, '0'), "missing"));
    const auto first = blobs_.begin()->first;
    CurlGet refused = outcomes.Get(origin_->url() + "/blobs/" + first, "refused");
    auto keep = refused.onBody;
    refused.onBody = [](std::string_view) { return false; };
    multi.Start(std::move(refused));
    ASSERT_TRUE(outcomes.WaitFor(2));
    EXPECT_EQ(outcomes.results["missing"].status, 404);
    EXPECT_EQ(outcomes.results["refused"].error, "Request aborted");

    origin_->Stop();
    multi.Start(outcomes.Get(origin_->url() + "/catalog.json", "down"));
    ASSERT_TRUE(outcomes.WaitFor(3));
    EXPECT_EQ(outcomes.results["down"].status, 0);
    EXPECT_THAT(outcomes.results["down"].error, ::testing::HasSubstr("Cannot connect to destination host"));

    EXPECT_THROW(multi.Start(outcomes.Get("file:///etc/passwd", "file")), engine::ArgumentError);
}

// A conditional GET with the ETag the origin gave answers 304 with no body.
TEST_F(CurlMultiTest, RevalidatesWithTheEtag) {
    Outcomes outcomes;
    CurlMulti multi;
    multi.Start(outcomes.Get(origin_->url() + "/catalog.json", "first"));
    ASSERT_TRUE(outcomes.WaitFor(1));
    ASSERT_FALSE(outcomes.etags["first"].empty());
    CurlGet again = outcomes.Get(origin_->url() + "/catalog.json", "again");
    again.headers.push_back("If-None-Match: " + outcomes.etags["first"]);
    multi.Start(std::move(again));
    ASSERT_TRUE(outcomes.WaitFor(2));
    EXPECT_EQ(outcomes.results["again"].status, 304);
    EXPECT_EQ(outcomes.results["again"].bodyBytes, 0u);
}

// Quitting with transfers queued and running ends every one of them exactly once, as aborted.
TEST_F(CurlMultiTest, DestructionEndsEveryTransfer) {
    Outcomes outcomes;
    {
        CurlMulti multi(CurlMultiOptions{.maxTransfers = 1, .maxPerHost = 1});
        for (const auto& [hash, bytes] : blobs_) multi.Start(outcomes.Get(origin_->url() + "/blobs/" + hash, hash));
        const auto id = multi.Start(outcomes.Get(origin_->url() + "/catalog.json", "cancelled"));
        multi.Cancel(id);
    }
    EXPECT_EQ(outcomes.results.size(), blobs_.size() + 1);
    EXPECT_EQ(outcomes.results["cancelled"].error, "Request aborted");
}

}  // namespace
}  // namespace platform
