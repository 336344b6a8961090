// The web file downloader on real files and a real server, driven by a headless frame loop.
#include <gtest/gtest.h>

#include <regex>

#include "LoaderFixture.h"
#include "loading/UnityWebRequestRawLoader.h"

namespace {

namespace fs = std::filesystem;

using loading::OverwriteFile;
using testing_support::Listing;
using testing_support::ReadFile;
using testing_support::WriteFile;

class RawLoaderTest : public ::testing::Test, public testing_support::LoaderFixture {
protected:
    fs::path source = assets / "pack.zip";
    fs::path destination = data / "sub" / "pack.zip";
    // Each test points this at its own loader, and StepUntil takes it next to the condition it
    // waits for. It holds a local loader by reference while the fixture outlives that local, so it
    // must not be called once the test body has ended.
    std::function<bool()> running;
    std::string SourceUrl() const { return platform::AppFolders::FileUrl(source); }
};

// The source is never written, so a real request would end in a 404, as in the failed transfer
// below. The 200 here can therefore come from nothing but the file that is already in place, and
// no frame is stepped before the task is complete.
TEST_F(RawLoaderTest, ADestinationThatIsThereCompletesAtOnceWithoutARequest) {
    WriteFile(destination, "old");
    loading::UnityWebRequestRawLoader loader(Services());
    running = [&] { return loader.IsLoading(); };
    auto task = loader.Load(SourceUrl(), destination, OverwriteFile::No, {});
    ASSERT_TRUE(task.IsCompleted());
    const auto status = task.Result();
    EXPECT_EQ(status.ResponseCode(), 200);
    EXPECT_FALSE(status.Error());
    EXPECT_EQ(status.UrlToFile(), SourceUrl());
    EXPECT_FALSE(loader.IsLoading());
    EXPECT_EQ(ReadFile(destination), "old");
}

TEST_F(RawLoaderTest, CopiesIntoAMissingFolderThroughATemporaryFileAndReplacesWhenAsked) {
    WriteFile(source, "new body");
    // The copy of a few bytes could end before Load returns; it waits until the test has looked.
    auto looked = std::make_shared<testing_support::Flag>();
    auto services = Services();
    services.requestOptions.onStarted = [looked] { looked->Wait(); };
    loading::UnityWebRequestRawLoader loader(services);
    running = [&] { return loader.IsLoading(); };
    std::vector<float> progress;
    loader.OnProgressUpdate().Subscribe([&](float p) { progress.push_back(p); });

    auto task = loader.Load(SourceUrl(), destination, OverwriteFile::No, {});
    EXPECT_TRUE(loader.IsLoading());  // already when Load returns
    looked->Set();
    ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }, running));
    EXPECT_EQ(task.Result().ResponseCode(), 200);
    EXPECT_EQ(Listing(data), std::vector<std::string>{"sub/pack.zip"});
    EXPECT_EQ(ReadFile(destination), "new body");
    EXPECT_FALSE(loader.IsLoading());
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));

    WriteFile(source, "newer body");
    auto again = loader.Load(SourceUrl(), destination, OverwriteFile::Yes, {});
    ASSERT_TRUE(StepUntil([&] { return again.IsCompleted(); }, running));
    EXPECT_EQ(ReadFile(destination), "newer body");
}

// Asking to overwrite gives up the old file: after the 404 neither "old" nor a temporary file is
// left, so a caller cannot count on the former contents after a failure.
TEST_F(RawLoaderTest, AFailedTransferLeavesNoFileEvenWhenItWasToReplaceOne) {
    WriteFile(destination, "old");
    loading::UnityWebRequestRawLoader loader(Services());
    running = [&] { return loader.IsLoading(); };
    auto task = loader.Load(SourceUrl(), destination, OverwriteFile::Yes, {});  // the source is missing
    ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }, running));
    const auto status = task.Result();
    EXPECT_EQ(status.ResponseCode(), 404);
    ASSERT_TRUE(status.Error());
    EXPECT_NE(status.Error()->find("pack.zip"), std::string::npos);
    EXPECT_TRUE(Listing(data).empty());
}

TEST_F(RawLoaderTest, CancellingMidTransferAbortsWithinAFrameAndLeavesNoFile) {
    testing_support::HttpServer server;
    loading::UnityWebRequestRawLoader loader(Services());
    running = [&] { return loader.IsLoading(); };
    std::stop_source stop;
    auto task = loader.Load(server.Url("/slow"), destination, OverwriteFile::No, stop.get_token());
    ASSERT_TRUE(server.slowStarted.Wait());
    harness.Frame();
    EXPECT_EQ(Listing(data).size(), 1u);  // the temporary file
    stop.request_stop();
    harness.Frame();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_THROW(task.Result(), engine::OperationCanceled);
    EXPECT_FALSE(loader.IsLoading());
    EXPECT_TRUE(Listing(data).empty());
}

// The stray file has the same form as the loader's own temporary names, eight characters, a dot,
// three more and ".temp", and must still be there after the load.
TEST_F(RawLoaderTest, UsesAFreshTemporaryNameAndLeavesAStrayOneAlone) {
    WriteFile(data / "sub" / "k3v0ty2q.mla.temp", "left by a killed run");
    WriteFile(source, "body");
    loading::UnityWebRequestRawLoader loader(Services());
    running = [&] { return loader.IsLoading(); };
    auto task = loader.Load(SourceUrl(), destination, OverwriteFile::No, {});
    const auto during = Listing(data);
    ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }, running));
    EXPECT_EQ(Listing(data), (std::vector<std::string>{"sub/k3v0ty2q.mla.temp", "sub/pack.zip"}));
    ASSERT_EQ(during.size(), 2u);
    const std::regex form(R"(sub/[a-z0-9]{8}\.[a-z0-9]{3}\.temp)");
    EXPECT_TRUE(std::regex_match(during[0], form) || std::regex_match(during[1], form));

    // A fixed seed makes the name the same in every run. The whole name has to match, so the
    // function itself adds no ".temp".
    std::mt19937_64 random(7);
    EXPECT_TRUE(std::regex_match(loading::UnityWebRequestRawLoader::RandomFileName(random),
                                 std::regex("[a-z0-9]{8}\\.[a-z0-9]{3}")));
}

// The refusal of the ftp address travels inside the task: Load returns normally, the task is
// already complete, and the ArgumentError appears when the result is read.
TEST_F(RawLoaderTest, ARequestThatCannotBeMadeLeavesTheLoaderIdle) {
    loading::UnityWebRequestRawLoader loader(Services());
    running = [&] { return loader.IsLoading(); };
    auto task = loader.Load("ftp://127.0.0.1/x", destination, OverwriteFile::No, {});
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_THROW(task.Result(), engine::ArgumentError);
    EXPECT_FALSE(loader.IsLoading());
    EXPECT_TRUE(Listing(data).empty());
}

}  // namespace
