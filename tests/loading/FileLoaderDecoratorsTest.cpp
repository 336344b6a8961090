// The two decorators around a real file loader where that shows the behaviour, and around a
// scripted one where the wrapped results must be chosen.
#include <gtest/gtest.h>

#include <deque>

#include "LoaderFixture.h"
#include "loading/FileLoader.h"
#include "loading/FileLoaderRestartOnError.h"
#include "loading/FileLoaderWithEvents.h"

namespace {

namespace fs = std::filesystem;

using loading::LoadResult;
using testing_support::WriteFile;

// Answers each Load with the next scripted result, at once, and notes the real time of the call.
class ScriptedLoader final : public loading::IFileLoader {
public:
    ScriptedLoader(std::deque<LoadResult> script, const engine::Clock& clock)
        : script_(std::move(script)), clock_(clock) {}
    loading::Event<float>& OnProgressUpdate() override { return progress; }
    bool IsLoading() const override { return false; }
    bool IsLoaded() const override { return false; }
    engine::Task<LoadResult> Load(std::stop_token) override {
        calls.push_back(clock_.Now());
        const LoadResult next = script_.size() > 1 ? script_.front() : script_.back();
        if (script_.size() > 1) script_.pop_front();
        co_return next;
    }
    bool IsOverwriteFile() const override { return false; }
    void SetIsOverwriteFile(bool) override {}
    const std::string& PathToFile() const override { return path_; }

    loading::Event<float> progress;
    std::vector<double> calls;

private:
    std::deque<LoadResult> script_;
    const engine::Clock& clock_;
    std::string path_ = "scripted";
};

class DecoratorTest : public ::testing::Test, public testing_support::LoaderFixture {
protected:
    // The pauses between calls, each checked to within the frame in which a wait is resumed.
    void ExpectPauses(const std::vector<double>& calls, const std::vector<double>& expected) {
        // N pauses lie between N + 1 calls; with fewer calls the indexing below would run past the
        // end.
        ASSERT_EQ(calls.size(), expected.size() + 1);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const double pause = calls[i + 1] - calls[i];
            // The small margin absorbs rounding in the clock's sums. The upper bound allows 2.5
            // frames at 60 a second, about 0.042 s, so an expected pause of 1 s passes from
            // 0.999999 up to just under 1.0417.
            EXPECT_GE(pause, expected[i] - 1e-6) << "pause " << i;
            EXPECT_LT(pause, expected[i] + 2.5 / 60) << "pause " << i;
        }
    }
};

TEST_F(DecoratorTest, EventsAroundAFileThatIsPresentComeInOrderWithoutProgress) {
    // The file is already in the data folder, so no transfer is needed and Load completes without
    // a single frame being stepped.
    WriteFile(data / "x.bin", "there");
    loading::FileLoaderWithEvents loader(std::make_unique<loading::FileLoader>("x.bin", FileFolders(), Services()));
    std::vector<std::string> events;
    loader.OnLoadingStart().Subscribe([&] { events.push_back("start"); });
    loader.OnSuccessLoadEnd().Subscribe([&] { events.push_back("success"); });
    loader.OnLoadEnd().Subscribe([&](LoadResult r) { events.push_back("end " + std::string(loading::ToString(r))); });
    loader.OnProgressUpdate().Subscribe([&](float) { events.push_back("progress"); });
    auto task = loader.Load({});
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), LoadResult::Success);
    // Comparing the whole list also proves that no progress event was raised, and that the success
    // event comes before the general end event.
    EXPECT_EQ(events, (std::vector<std::string>{"start", "success", "end Success"}));
    EXPECT_EQ(loader.PathToFile(), (data / "x.bin").string());
}

TEST_F(DecoratorTest, EventsPassProgressOnAndSayNothingWhileBusy) {
    WriteFile(assets / "x.bin", testing_support::PatternBody(100000));
    // The copy is held on its worker until the busy call has been made: a local copy is otherwise
    // quick enough to end before the first poll.
    auto release = std::make_shared<testing_support::FinishCounter>();
    auto services = Services();
    services.requestOptions.onStarted = [release] { release->WaitFor(1); };
    loading::FileLoaderWithEvents loader(std::make_unique<loading::FileLoader>("x.bin", FileFolders(), services));
    std::vector<std::string> events;
    loader.OnLoadingStart().Subscribe([&] { events.push_back("start"); });
    loader.OnLoadEnd().Subscribe([&](LoadResult r) { events.push_back("end " + std::string(loading::ToString(r))); });
    loader.OnProgressUpdate().Subscribe([&](float) { events.push_back("progress"); });
    auto first = loader.Load({});
    events.push_back("|");
    auto busy = loader.Load({});
    ASSERT_TRUE(busy.IsCompleted());
    EXPECT_EQ(busy.Result(), LoadResult::InProgress);
    release->Notify();
    ASSERT_TRUE(StepUntil([&] { return first.IsCompleted(); }, [&] { return loader.IsLoading(); }));
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events[0], "start");
    EXPECT_EQ(events[1], "progress");  // the first poll comes before the first frame yield
    EXPECT_EQ(events[2], "|");
    EXPECT_EQ(events.back(), "end Success");
}

TEST_F(DecoratorTest, RestartWaitsOneTwoFourSecondsOfRealTimeBetweenAttempts) {
    auto scripted =
        std::make_unique<ScriptedLoader>(std::deque{LoadResult::ConnectionError, LoadResult::ConnectionError,
                                                    LoadResult::ConnectionError, LoadResult::Success},
                                         harness.clock());
    auto* inner = scripted.get();
    loading::FileLoaderRestartOnError loader(std::move(scripted), harness.scene().scheduler());
    harness.loop().time().timeScale = 0;  // game time stands still; the pauses must not
    auto task = loader.Load({});
    EXPECT_TRUE(loader.IsLoading());
    auto busy = loader.Load({});
    ASSERT_TRUE(busy.IsCompleted());
    EXPECT_EQ(busy.Result(), LoadResult::InProgress);
    ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }, {}, 60 * 10));
    EXPECT_EQ(task.Result(), LoadResult::Success);
    EXPECT_FALSE(loader.IsLoading());
    ExpectPauses(inner->calls, {1, 2, 4});
}

TEST_F(DecoratorTest, RestartPausesStopGrowingAtTheCapAndEveryFailureRepeats) {
    auto scripted = std::make_unique<ScriptedLoader>(
        std::deque{LoadResult::InProgress, LoadResult::DiskIsFull, LoadResult::NoAccess, LoadResult::InternalError,
                   LoadResult::UnknownError, LoadResult::Cancel},
        harness.clock());
    auto* inner = scripted.get();
    loading::FileLoaderRestartOnError loader(std::move(scripted), harness.scene().scheduler(), 5);
    auto task = loader.Load({});
    ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }, {}, 60 * 30));
    EXPECT_EQ(task.Result(), LoadResult::Cancel);
    ExpectPauses(inner->calls, {1, 2, 4, 5, 5});
    EXPECT_THROW(loading::FileLoaderRestartOnError(
                     std::make_unique<ScriptedLoader>(std::deque{LoadResult::Success}, harness.clock()),
                     harness.scene().scheduler(), 0),
                 engine::ArgumentError);
}

TEST_F(DecoratorTest, CancellingDuringAPauseFailsTheRunAndLeavesTheLoaderIdle) {
    // The one result repeats without end, so nothing but the stop request can finish this run.
    auto scripted = std::make_unique<ScriptedLoader>(std::deque{LoadResult::ConnectionError}, harness.clock());
    loading::FileLoaderRestartOnError loader(std::move(scripted), harness.scene().scheduler());
    std::stop_source stop;
    auto task = loader.Load(stop.get_token());
    // The first attempt has failed already, so this frame falls within the one-second pause.
    harness.Frame();
    stop.request_stop();
    harness.Frame();
    ASSERT_TRUE(task.IsCompleted());
    // A stop during a pause surfaces as an exception from the task. That differs from a wrapped
    // loader that returns Cancel, which is passed on as a result.
    EXPECT_THROW(task.Result(), engine::OperationCanceled);
    EXPECT_FALSE(loader.IsLoading());
}

TEST_F(DecoratorTest, RestartAroundARealLoaderRetriesUntilTheFileAppears) {
    auto fileLoader = std::make_unique<loading::FileLoader>("late.bin", FileFolders(), Services());
    auto* inner = fileLoader.get();
    loading::FileLoaderRestartOnError loader(std::move(fileLoader), harness.scene().scheduler());
    const auto running = [&] { return inner->IsLoading(); };
    auto task = loader.Load({});
    ASSERT_TRUE(StepUntil([&] { return !inner->IsLoading(); }, running));
    WriteFile(assets / "late.bin", "arrived");
    ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }, running, 60 * 5));
    EXPECT_EQ(harness.log().Count("exception"), 0u);
    EXPECT_EQ(task.Result(), LoadResult::Success);
    EXPECT_EQ(testing_support::ReadFile(data / "late.bin"), "arrived");
}

}  // namespace
