// The file loader through the real chain: web request, downloader, status and failure table.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "LoaderFixture.h"
#include "loading/FileLoader.h"
#include "support/SmallTmpfs.h"

namespace {

namespace fs = std::filesystem;

using loading::LoadResult;
using testing_support::Listing;
using testing_support::ReadFile;
using testing_support::WriteFile;
using B = testing_support::RawServer::Behaviour;

class FileLoaderTest : public ::testing::Test, public testing_support::LoaderFixture {
protected:
    LoadResult LoadToEnd(loading::FileLoader& loader) {
        auto task = loader.Load({});
        EXPECT_TRUE(StepUntil([&] { return task.IsCompleted(); }, [&] { return loader.IsLoading(); }));
        return task.IsCompleted() ? task.Result() : LoadResult::InProgress;
    }
    std::vector<std::string> Levels() { return testing_support::LogLevels(harness.log()); }
    testing_support::RecordingLogger& log() { return harness.log(); }
};

TEST_F(FileLoaderTest, CopiesTheAssetAndThenFindsItInPlace) {
    // The space in the name has to survive the way through the file URL, and the subfolder has to
    // be created under the data folder.
    WriteFile(assets / "addons" / "city pack.zip", "city");
    loading::FileLoader loader("addons/city pack.zip", FileFolders(), Services());
    EXPECT_EQ(loader.PathToFile(), (data / "addons" / "city pack.zip").string());
    EXPECT_FALSE(loader.IsLoaded());
    EXPECT_EQ(LoadToEnd(loader), LoadResult::Success);
    EXPECT_EQ(ReadFile(loader.PathToFile()), "city");
    EXPECT_TRUE(loader.IsLoaded());

    // Present now: Success at once, even with the source gone, and nothing is said about it.
    fs::remove(assets / "addons" / "city pack.zip");
    auto again = loader.Load({});
    ASSERT_TRUE(again.IsCompleted());
    EXPECT_EQ(again.Result(), LoadResult::Success);
    EXPECT_TRUE(log().lines.empty());
    EXPECT_TRUE(analytics.calls.empty());
}

TEST_F(FileLoaderTest, ASecondLoadWhileTheFirstRunsIsInProgress) {
    testing_support::HttpServer server;
    loading::FileLoader loader("slow", {server.Url(""), data}, Services());
    auto first = loader.Load({});
    auto second = loader.Load({});
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_EQ(second.Result(), LoadResult::InProgress);
    EXPECT_TRUE(loader.IsLoading());
    server.ReleaseSlow();
    ASSERT_TRUE(StepUntil([&] { return first.IsCompleted(); }, [&] { return loader.IsLoading(); }));
    EXPECT_EQ(first.Result(), LoadResult::Success);
    EXPECT_EQ(ReadFile(loader.PathToFile()).size(), testing_support::HttpServer::kSlowSize);
}

struct ChainRow {
    const char* name;
    LoadResult result;
    // Expected log levels in the order they were written; an empty list means that nothing may be
    // logged.
    std::vector<std::string> log;
    // Expected kinds of analytics calls, also in order.
    std::vector<std::string> analytics;
};

// Each row's source is a real place that fails in its own way; the asset location is set so that
// the file key "file.bin" lands on it. Every place is on this machine: an unresolvable host would
// need the machine's resolver, so its text is taken from the error mapping (LoadStatusTest).
TEST_F(FileLoaderTest, EveryTransferOutcomeReachesItsResultAndReports) {
    testing_support::HttpServer http;
    std::vector<std::unique_ptr<testing_support::RawServer>> raw;
    auto rawBase = [&](B behaviour, const std::string& scheme = "http") {
        raw.push_back(std::make_unique<testing_support::RawServer>(behaviour));
        return scheme + "://127.0.0.1:" + std::to_string(raw.back()->port());
    };
    http.AddFile("file.bin", "remote body");
    WriteFile(assets / "file.bin", "local body");
    platform::WebRequestOptions timeout;
    timeout.timeout = std::chrono::milliseconds(200);
    const std::string proxy = rawBase(B::ProxyBadGateway);
    platform::WebRequestOptions viaProxy;
    viaProxy.proxy = proxy;

    const struct {
        ChainRow row;
        std::string location;
        platform::WebRequestOptions options;
    } cases[] = {
        {{"file", LoadResult::Success, {}, {}}, platform::AppFolders::FileUrl(assets), {}},
        {{"http", LoadResult::Success, {}, {}}, http.Url("/assets"), {}},
        {{"missing file", LoadResult::InternalError, {}, {}}, platform::AppFolders::FileUrl(assets / "none"), {}},
        {{"http 404", LoadResult::InternalError, {}, {}}, http.Url("/assets/none"), {}},
        {{"http 500", LoadResult::UnknownError, {"error"}, {"error"}}, http.Url("/status/500"), {}},
        {{"refused", LoadResult::ConnectionError, {"info"}, {"event"}},
         "http://127.0.0.1:" + std::to_string(testing_support::RawServer::RefusedPort()),
         {}},
        {{"reset", LoadResult::ConnectionError, {"info"}, {"event"}}, rawBase(B::ResetInBody), {}},
        {{"no reply", LoadResult::ConnectionError, {"info"}, {"event"}}, rawBase(B::CloseWithoutReply), {}},
        {{"handshake", LoadResult::InternalError, {}, {}}, rawBase(B::GarbageToHandshake, "https"), {}},
        {{"proxy 502", LoadResult::InternalError, {"info"}, {"event"}}, "https://127.0.0.1:9", viaProxy},
        {{"time-out", LoadResult::ConnectionError, {"info"}, {"event"}}, rawBase(B::Silent), timeout},
        {{"redirect loop", LoadResult::UnknownError, {"error", "info"}, {"error", "event"}}, http.Url("/loop?"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row.name);
        log().lines.clear();
        analytics.calls.clear();
        auto services = Services();
        auto onFinished = services.requestOptions.onFinished;
        services.requestOptions = c.options;
        services.requestOptions.onFinished = onFinished;
        loading::FileLoader loader("file.bin", {c.location, data}, services);
        EXPECT_EQ(LoadToEnd(loader), c.row.result);
        EXPECT_EQ(Levels(), c.row.log) << log().Dump();
        EXPECT_EQ(analytics.Kinds(), c.row.analytics);
        if (c.row.result == LoadResult::Success) {
            EXPECT_EQ(Listing(data), std::vector<std::string>{"file.bin"});
            fs::remove(data / "file.bin");
        }
        EXPECT_TRUE(Listing(data).empty());
        for (auto& call : analytics.calls) {
            if (call.kind == "event") {
                EXPECT_EQ(call.params.at("UrlToFile"), c.location + "/file.bin");
            }
        }
    }
}

TEST_F(FileLoaderTest, CancellingMidTransferEndsWithCancelAndNoFile) {
    testing_support::HttpServer server;
    loading::FileLoader loader("slow", {server.Url(""), data}, Services());
    std::stop_source stop;
    auto task = loader.Load(stop.get_token());
    ASSERT_TRUE(server.slowStarted.Wait());
    harness.Frame();
    stop.request_stop();
    ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }, {}, 2));
    EXPECT_EQ(task.Result(), LoadResult::Cancel);
    EXPECT_TRUE(Listing(data).empty());
    EXPECT_TRUE(log().lines.empty());
    EXPECT_TRUE(analytics.calls.empty());
}

TEST_F(FileLoaderTest, AKeyThatLeavesItsFolderIsRefusedBeforeAnyFileIsTouched) {
    // The data folder would sit beside this file, so "../secret.bin" would reach it if the key
    // were merely joined to the folder.
    WriteFile(root.path() / "secret.bin", "outside");
    for (const char* key : {"../secret.bin", "/etc/passwd", "a/../../secret.bin", "..\\secret.bin"}) {
        SCOPED_TRACE(key);
        log().lines.clear();
        loading::FileLoader loader(key, FileFolders(), Services());
        // A bad key does not make the constructor throw. The path stays empty, and the refusal
        // comes back as the result of Load.
        EXPECT_EQ(loader.PathToFile(), "");
        EXPECT_FALSE(loader.IsLoaded());
        auto task = loader.Load({});
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(task.Result(), LoadResult::InternalError);
        EXPECT_TRUE(log().Contains("exception", "ArgumentError: The file key")) << log().Dump();
        EXPECT_TRUE(analytics.calls.empty());
    }
    // Not even the data folder was created, so the key was refused before any preparation of the
    // target.
    EXPECT_FALSE(fs::exists(data));
    EXPECT_EQ(ReadFile(root.path() / "secret.bin"), "outside");
}

TEST_F(FileLoaderTest, AStorageFailureOfNoListedKindIsUnknownAndReported) {
    WriteFile(assets / "addons" / "x.bin", "x");
    // A plain file takes the name of the folder the loader needs, so that folder cannot be
    // created. This is neither a full disk nor a refused permission, and it falls through to the
    // unknown case.
    WriteFile(data / "addons", "a file where the folder should be");
    loading::FileLoader loader("addons/x.bin", FileFolders(), Services());
    auto task = loader.Load({});
    // Completed without stepping a frame: the target folder is dealt with before any waiting on a
    // transfer.
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), LoadResult::UnknownError);
    EXPECT_EQ(Levels(), std::vector<std::string>{"exception"});
    EXPECT_EQ(analytics.Kinds(), std::vector<std::string>{"unhandled"});
    EXPECT_EQ(Listing(data), std::vector<std::string>{"addons"});
}

TEST_F(FileLoaderTest, AFullDiskEndsWithDiskIsFullAndLeavesNothingBehind) {
    fs::create_directories(data);
    const testing_support::SmallTmpfs disk(data, 64 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << "a full disk cannot be arranged here: " << disk.reason();
    WriteFile(assets / "big.bin", testing_support::PatternBody(512 * 1024));
    loading::FileLoader loader("big.bin", FileFolders(), Services());
    EXPECT_EQ(LoadToEnd(loader), LoadResult::DiskIsFull);
    EXPECT_TRUE(log().lines.empty()) << log().Dump();
    EXPECT_TRUE(analytics.calls.empty());
    EXPECT_TRUE(Listing(data).empty());
}

// A data folder that may not be written, or not even searched, is NoAccess, reported as the
// AccessDeniedError it is.
TEST_F(FileLoaderTest, ADataFolderThatMayNotBeWrittenOrSearchedEndsWithNoAccess) {
    WriteFile(assets / "x.bin", "x");
    fs::create_directories(data);
    fs::permissions(root.path(), fs::perms(0755));
    fs::permissions(assets, fs::perms(0755));
    fs::permissions(assets / "x.bin", fs::perms(0644));
    for (const auto mode : {fs::perms(0555), fs::perms(0666)}) {
        SCOPED_TRACE(static_cast<int>(mode));
        fs::permissions(data, mode);
        // Root passes every permission check, so the load runs in a child that drops to nobody.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(100);
            testing_support::Harness engine([](engine::Scene&, engine::DiContainer&) {});
            testing_support::RecordingAnalytics reports;
            loading::FileLoader loader("x.bin", {platform::AppFolders::FileUrl(assets), data},
                                       {engine.scene().scheduler(), engine.log(), reports});
            auto task = loader.Load({});
            if (!task.IsCompleted()) ::_exit(101);
            const bool logged = engine.log().Contains("exception", "AccessDeniedError");
            ::_exit(logged ? static_cast<int>(task.Result()) : 102);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == 100) GTEST_SKIP() << "cannot drop privileges to nobody here";
        EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(LoadResult::NoAccess));
        fs::permissions(data, fs::perms(0755));
        EXPECT_TRUE(Listing(data).empty());
    }
}

}  // namespace
