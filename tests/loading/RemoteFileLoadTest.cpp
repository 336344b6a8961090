// Loads of add-on files from a remote origin: the real nginx serving the file, with the tests'
// fault proxy in front of it where a case needs a network that cuts, stalls or refuses, driven by
// a headless frame loop whose manual clock runs the pauses between attempts.
#include <gtest/gtest.h>
#include <utime.h>

#include "LoaderFixture.h"
#include "loading/MirrorHealth.h"
#include "loading/PartFiles.h"
#include "loading/UnityWebRequestRawLoader.h"
#include "platform/Sha256.h"
#include "support/FaultProxy.h"
#include "support/NginxOrigin.h"
#include "support/SmallTmpfs.h"

namespace {

namespace fs = std::filesystem;
using loading::OverwriteFile;
using loading::RemoteFile;
using testing_support::Listing;
using testing_support::FaultProxy;
using testing_support::NginxOrigin;
using testing_support::OriginRequest;
using testing_support::ProxyFault;

class RemoteFileLoadTest : public ::testing::Test, public testing_support::LoaderFixture {
protected:
    void SetUp() override {
        if (auto why = NginxOrigin::Unavailable()) GTEST_SKIP() << *why;
        testing_support::WriteFile(site / "catalog.json", "{}");
        Publish(body);
        origin = std::make_unique<NginxOrigin>(site);
        proxy = std::make_unique<FaultProxy>(origin->port());
    }

    // Puts `bytes` at the origin under the name of `named` (by default their own hash), with a
    // modification time of its own so that nginx gives it a new ETag.
    void Publish(const std::string& bytes, const std::string& named = {}) {
        const fs::path blob = site / "blobs" / (named.empty() ? platform::Sha256::HexOf(bytes) : named);
        testing_support::WriteFile(blob, bytes);
        const utimbuf times{1'700'000'000 + ++published, 1'700'000'000 + published};
        ::utime(blob.c_str(), &times);
    }

    RemoteFile Through(const std::string& bytes, std::vector<std::string> bases = {}) {
        const std::string sha = platform::Sha256::HexOf(bytes);
        if (bases.empty()) bases = {proxy->Url("")};
        RemoteFile file{{}, sha, bytes.size()};
        for (const auto& base : bases) file.urls.push_back(base + "/blobs/" + sha);
        return file;
    }

    loading::LoaderServices Remote() {
        auto services = Services();
        services.mirrors = &health;
        services.progress = progress;
        // A stall is cut after a second here rather than after fifteen.
        services.requestOptions.lowSpeedBytes = 1024;
        services.requestOptions.lowSpeedTime = std::chrono::seconds(1);
        return services;
    }

    // Runs a load to its end; the frame limit covers the longest pauses between attempts.
    loading::LoadStatus Run(loading::UnityWebRequestRawLoader& loader, const RemoteFile& file,
                            std::stop_token token = {}) {
        auto task = loader.LoadVerified(file, destination, OverwriteFile::No, token);
        EXPECT_TRUE(StepUntil([&] { return task.IsCompleted(); }, [&] { return loader.IsLoading(); }, 20'000));
        return task.Result();
    }

    std::vector<OriginRequest> FileRequests(std::size_t atLeast) {
        std::vector<OriginRequest> out;
        for (auto& r : origin->WaitForRequests(atLeast))
            if (r.uri.starts_with("/blobs/")) out.push_back(r);
        return out;
    }

    const std::string body = testing_support::PatternBody(2 * 1024 * 1024 + 333);
    fs::path site = root.path() / "site";
    fs::path destination = data / "addons" / "pack.mcaddon";
    loading::PartFile part = loading::PartFile::For(destination);
    std::unique_ptr<NginxOrigin> origin;
    std::unique_ptr<FaultProxy> proxy;
    loading::MirrorHealth health;
    std::shared_ptr<loading::TransferProgress> progress = std::make_shared<loading::TransferProgress>();
    int published = 0;
};

TEST_F(RemoteFileLoadTest, ACutTransferResumesAndTheOriginSendsOnlyTheMissingBytes) {
    proxy->Plan(ProxyFault::CutAfter(body.size() / 2));
    loading::UnityWebRequestRawLoader loader(Remote());
    const auto status = Run(loader, Through(body));
    EXPECT_EQ(status.ResponseCode(), 200);
    EXPECT_FALSE(status.Error());
    EXPECT_EQ(testing_support::ReadFile(destination), body);
    EXPECT_EQ(Listing(data), std::vector<std::string>{"addons/pack.mcaddon"});  // no .part, no sidecar

    const auto requests = FileRequests(2);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].status, 206);
    EXPECT_EQ(requests[1].range, "bytes=" + std::to_string(body.size() / 2) + "-");
    EXPECT_EQ(requests[1].bodyBytes, body.size() - body.size() / 2);
    EXPECT_EQ(progress->bytes, body.size());
    EXPECT_EQ(progress->total, body.size());
}

TEST_F(RemoteFileLoadTest, AFileChangedAtTheOriginBetweenAttemptsStartsOverAndInstallsWhole) {
    const std::string newer = testing_support::PatternBody(body.size() + 1000).replace(0, 5, "newer");
    const std::string name = platform::Sha256::HexOf(newer);
    Publish(body, name);  // the old bytes under the name the catalog now gives
    proxy->Plan(ProxyFault::CutAfter(body.size() / 2));
    loading::UnityWebRequestRawLoader loader(Remote());
    auto task = loader.LoadVerified(Through(newer), destination, OverwriteFile::No, {});
    // As soon as the first attempt has ended, the origin has the new file.
    ASSERT_TRUE(StepUntil([&] { return !loader.IsLoading(); }, [&] { return loader.IsLoading(); }));
    Publish(newer, name);
    ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }, [&] { return loader.IsLoading(); }, 20'000));
    EXPECT_EQ(task.Result().ResponseCode(), 200);
    EXPECT_EQ(testing_support::ReadFile(destination), newer);
    const auto requests = FileRequests(2);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_FALSE(requests[1].range.empty());  // it asked for the rest, on the old ETag's terms...
    EXPECT_EQ(requests[1].status, 200);       // ...and got the whole new file
}

TEST_F(RemoteFileLoadTest, AFileWithAFlippedByteIsNeverInstalledAndTheLogNamesBothHashes) {
    std::string flipped = body;
    flipped[body.size() / 3] ^= 0x20;
    const RemoteFile file = Through(body);
    Publish(flipped, file.sha256);
    loading::UnityWebRequestRawLoader loader(Remote());
    const auto status = Run(loader, file);
    EXPECT_EQ(status.ResponseCode(), 0);
    ASSERT_TRUE(status.Error());
    EXPECT_EQ(status.GetLoadResult(harness.log(), analytics), loading::LoadResult::UnknownError);
    EXPECT_TRUE(Listing(data).empty());
    std::string log;
    for (const auto& line : harness.log().lines) log += line.text + "\n";
    EXPECT_NE(log.find(file.sha256), std::string::npos) << log;
    EXPECT_NE(log.find(platform::Sha256::HexOf(flipped)), std::string::npos) << log;
    EXPECT_EQ(FileRequests(1).size(), 1u);  // not again at the same mirror
}

TEST_F(RemoteFileLoadTest, ACompletePartInstallsWithNoBodyTransferred) {
    const RemoteFile file = Through(body);
    testing_support::WriteFile(part.part, body);
    loading::WriteSidecar(part, file.sha256, file.size, "");
    loading::UnityWebRequestRawLoader loader(Remote());
    EXPECT_EQ(Run(loader, file).ResponseCode(), 200);
    EXPECT_EQ(testing_support::ReadFile(destination), body);
    const auto requests = FileRequests(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].status, 416);
    EXPECT_LT(proxy->forwardedBodyBytes(), 1024u);  // nginx's short error page, which the file never saw
}

TEST_F(RemoteFileLoadTest, NotFoundAsksEachMirrorOnceAndRetriesNone) {
    FaultProxy second(origin->port());
    proxy->SetStanding(ProxyFault::Answer(404));
    const std::string missing = testing_support::PatternBody(1000);
    loading::UnityWebRequestRawLoader loader(Remote());
    const auto status = Run(loader, Through(missing, {proxy->Url(""), second.Url("")}));
    EXPECT_EQ(status.ResponseCode(), 404);
    EXPECT_EQ(proxy->requests().size(), 1u);
    EXPECT_EQ(second.requests().size(), 1u);
    EXPECT_EQ(health.failures(proxy->Url("/")), 1);
    EXPECT_FALSE(fs::exists(destination));
}

TEST_F(RemoteFileLoadTest, RetryAfterIsWaitedOutOnTheClockFourAttemptsAndNoErrorPageInTheFile) {
    proxy->Plan(ProxyFault::CutAfter(1000));
    proxy->SetStanding(ProxyFault::Answer(503, "2"));
    loading::UnityWebRequestRawLoader loader(Remote());
    auto task = loader.LoadVerified(Through(body), destination, OverwriteFile::No, {});
    std::vector<double> askedAt;
    std::optional<double> countdownSeen;
    for (int frame = 0; frame < 20'000 && !task.IsCompleted(); ++frame) {
        StepUntil([] { return false; }, [&] { return loader.IsLoading(); }, 1);
        while (askedAt.size() < proxy->requests().size()) askedAt.push_back(harness.clock().Now());
        if (progress->retryAt)
            countdownSeen = std::max(countdownSeen.value_or(0.0), *progress->retryAt - harness.clock().Now());
    }
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result().ResponseCode(), 503);
    ASSERT_EQ(askedAt.size(), 4u);
    for (std::size_t i = 2; i < askedAt.size(); ++i) EXPECT_GE(askedAt[i] - askedAt[i - 1], 2.0 - 1e-9) << i;
    ASSERT_TRUE(countdownSeen);
    EXPECT_GT(*countdownSeen, 1.9);
    // The bytes of the first attempt wait in the .part for a later load; no error page joined them.
    EXPECT_EQ(testing_support::ReadFile(part.part), body.substr(0, 1000));
    EXPECT_FALSE(fs::exists(destination));
}

TEST_F(RemoteFileLoadTest, AStallIsCutAndTheNextAttemptResumes) {
    proxy->Plan(ProxyFault::StallAfter(300 * 1024));
    loading::UnityWebRequestRawLoader loader(Remote());
    EXPECT_EQ(Run(loader, Through(body)).ResponseCode(), 200);
    EXPECT_EQ(testing_support::ReadFile(destination), body);
    const auto requests = FileRequests(2);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].range, "bytes=" + std::to_string(300 * 1024) + "-");
}

TEST_F(RemoteFileLoadTest, ACancelKeepsThePartAndTheNextLoadFinishesFromIt) {
    proxy->Plan(ProxyFault::StallAfter(100 * 1024));
    std::stop_source cancel;
    {
        loading::UnityWebRequestRawLoader loader(Remote());
        auto task = loader.LoadVerified(Through(body), destination, OverwriteFile::No, cancel.get_token());
        // Until the stalled transfer has written all it got; frames on the manual clock take no
        // time, so each waits a little for the worker.
        for (int frame = 0; frame < 2000 && progress->bytes < 100 * 1024; ++frame) {
            finished.WaitFor(1, std::chrono::milliseconds(5));
            harness.Frame();
        }
        cancel.request_stop();
        harness.Frame();
        harness.Frame();
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_THROW(task.Result(), engine::OperationCanceled);
    }
    proxy->ReleaseStalls();
    EXPECT_EQ(fs::file_size(part.part), 100u * 1024);
    loading::UnityWebRequestRawLoader loader(Remote());
    EXPECT_EQ(Run(loader, Through(body)).ResponseCode(), 200);
    EXPECT_EQ(testing_support::ReadFile(destination), body);
}

TEST_F(RemoteFileLoadTest, AFullDiskMidTransferLeavesNothingBehind) {
    fs::create_directories(data);
    const testing_support::SmallTmpfs disk(data, 512 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.reason();
    loading::UnityWebRequestRawLoader loader(Remote());
    auto task = loader.LoadVerified(Through(body), destination, OverwriteFile::No, {});
    ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }, [&] { return loader.IsLoading(); }));
    EXPECT_THROW(task.Result(), engine::DiskFullError);
    EXPECT_TRUE(Listing(data).empty());
}

}  // namespace
