// The loading bar on the manual clock: its run, its pause, the app-open window and the error look.
#include <gtest/gtest.h>

#include "app/LoadingBar.h"
#include "content/Widgets.h"
#include "engine/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/FakeAdNetworks.h"
#include "support/Harness.h"

namespace {

using ads::AdsResult;
using testing_support::Harness;

// Puts one page on a canvas and gives each test bars on it, with fake ad networks behind the ads
// controller. Time moves only when a test steps the harness, so durations and frame counts can be
// checked exactly.
class LoadingBarTest : public ::testing::Test {
protected:
    LoadingBarTest()
        : harness_([this](engine::Scene& s, engine::DiContainer&) {
              auto& canvas = s.CreateRoot("Canvas");
              canvas.AddComponent<engine::RectTransform>();
              canvas.AddComponent<engine::ui::Canvas>();
              page_ = &canvas.AddChild("Page");
              page_->AddComponent<engine::RectTransform>().Stretch();
              auto ads = testing_support::AnsweringAtOnce();
              // The inter ad is ready; the app-open ad waits until a test loads it.
              ads.onFirstNetwork = [this](testing_support::FakeFirstNetwork& n) {
                  n.inter.loaded = true;
                  network_ = &n;
              };
              testing_support::AddFakeAdsController(s.CreateRoot("Ads"), std::move(ads));
          }) {}

    // The bar gets a pointer to random_, so a test settles what the bar draws by seeding random_
    // before it starts a run.
    app::LoadingBar& MakeBar(content::LoadingBarLook look) {
        return content::AddLoadingBar(*page_, {0.5f, 0.5f}, 800, look, &random_);
    }
    // The bar must still be alive with its children in place: neither the lookup nor the component
    // is checked for null.
    static std::string Text(app::LoadingBar& bar) {
        return bar.sceneObject().Find("PercentText")->GetComponent<engine::ui::Text>()->text();
    }
    static engine::ui::Image& Fill(app::LoadingBar& bar) {
        return *bar.sceneObject().Find("Fill")->GetComponent<engine::ui::Image>();
    }

    std::mt19937 random_{42};
    engine::SceneObject* page_ = nullptr;
    testing_support::FakeFirstNetwork* network_ = nullptr;
    // Stays the last member. Its constructor takes the lambda that fills page_ and network_, and
    // members declared after it would be set back to nullptr by their own initializers. It is also
    // destroyed first, while random_ still exists for the bars that point to it.
    Harness harness_;
};

void ExpectNear(engine::Color a, engine::Color b) {
    EXPECT_NEAR(a.r, b.r, 1e-4f);
    EXPECT_NEAR(a.g, b.g, 1e-4f);
    EXPECT_NEAR(a.b, b.b, 1e-4f);
    EXPECT_NEAR(a.a, b.a, 1e-4f);
}

TEST_F(LoadingBarTest, AZeroDurationEndsInsideTheCall) {
    // The first two values bound the duration in seconds and the third turns the app-open request
    // on.
    auto& bar = MakeBar({0, 0, false});
    int calls = 0;
    // No frame is stepped after this call, so the action, the text and the completed task all come
    // from the call itself.
    auto task = bar.StartLoading([&] { ++calls; });
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Text(bar), "100%");
    EXPECT_FLOAT_EQ(Fill(bar).fillAmount, 0) << "the fill is not forced to 1";
}

// Every frame's text, from the StartLoading call to the end of the run.
TEST_F(LoadingBarTest, ARunFillsInWholePercentsWithOnePauseAndEndsAtHundred) {
    for (int seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE(seed);
        random_.seed(static_cast<unsigned>(seed));
        // Equal bounds fix the duration at 1 s, so the seed changes only the pause: where it falls
        // and how long it lasts.
        auto& bar = MakeBar({1, 1, false});
        harness_.Frame();
        int calls = 0;
        const double start = harness_.clock().Now();
        // The frame already under way counts at once: 1/60 s of a 1 s run is 1.67 %, cut down to
        // "1%".
        auto task = bar.StartLoading([&] { ++calls; });
        std::vector<std::string> texts{Text(bar)};
        EXPECT_EQ(texts[0], "1%") << "the first value already has the current frame's duration";
        // The cap of 400 texts is over 6 s of frames, far beyond the longest run, so a run that
        // never ends fails at the assertion below instead of hanging.
        while (!task.IsCompleted() && texts.size() < 400) {
            harness_.Frame();
            texts.push_back(Text(bar));
        }
        ASSERT_TRUE(task.IsCompleted());
        const double took = harness_.clock().Now() - start;
        // The pause is added to the duration: 0.3 to 0.75 s on top of 1 s. The two extra frames in
        // the upper bound allow for pause and end being noticed only on a frame.
        EXPECT_GE(took, 1.0 + 0.3 - 1e-6);
        EXPECT_LE(took, 1.0 + 0.75 + 2 * Harness::kFrame);
        EXPECT_EQ(texts.back(), "100%");
        EXPECT_EQ(calls, 1);

        // One stretch of at least 0.3 s in which the text stands still: the pause, somewhere
        // between 25 % and 89 %.
        int longest = 0, run = 1;
        std::string paused;
        // Measures the longest stretch of equal texts: 40, 41, 41, 41 gives runs of 1, 1, 2, 3 and
        // leaves longest at 3 with "41". While the bar moves, a frame adds 1.67 %, so neighbouring
        // texts differ and only the pause can build a long run.
        for (std::size_t i = 1; i < texts.size(); ++i) {
            run = texts[i] == texts[i - 1] ? run + 1 : 1;
            if (run > longest) longest = run, paused = texts[i];
        }
        // 18 frames are 0.3 s at 60 frames a second.
        EXPECT_GE(longest, 18);
        // stoi stops at the percent sign, so "41%" gives 41.
        const int pausedAt = std::stoi(paused);
        // The frame that reaches the pause point is not shown until the pause ends, so the text
        // stands at the frame before: 25 - 1.67 = 23.33, shown as 23.
        EXPECT_GE(pausedAt, 23);
        EXPECT_LE(pausedAt, 89);
        // The fill is left where the last step put it, which can be up to a frame (0.0167) away
        // from 1.
        EXPECT_NEAR(Fill(bar).fillAmount, 1, 0.02f);
        harness_.scene().Destroy(bar.sceneObject());
        harness_.Frame();
    }
}

// Long frames, as a slow machine has them: the frame that reaches the pause shows its values only
// once the pause is over, and one that runs past the end never shows more than 100 %.
TEST_F(LoadingBarTest, LongFramesShowTheirValuesAfterThePauseAndNeverPassAHundred) {
    for (int seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE(seed);
        random_.seed(static_cast<unsigned>(seed));
        auto& bar = MakeBar({1, 1, false});
        harness_.Frame();
        auto task = bar.StartLoading([] {});
        ASSERT_EQ(Text(bar), "1%");
        harness_.Frame(0.9);  // past every pause point (25 % to 89 %)
        EXPECT_EQ(Text(bar), "1%");
        harness_.Seconds(0.25);
        EXPECT_EQ(Text(bar), "1%") << "the pause lasts at least 0.3 s";
        EXPECT_LT(Fill(bar).fillAmount, 0.02f);
        // The pause lasts 0.75 s at most and 0.25 s of it has passed, so the text has to change
        // within the next half second or so.
        ASSERT_TRUE(harness_.RunUntil([&] { return Text(bar) != "1%"; }, 60));
        // The frame counted by StartLoading and the long one add up to 1/60 + 0.9 = 0.9167 of the
        // 1 s run. The text drops the fraction, so it shows 91 and not 92.
        EXPECT_EQ(Text(bar), "91%");
        EXPECT_NEAR(Fill(bar).fillAmount, 0.9167f, 1e-3f);
        harness_.Frame(0.5);  // ends at 141 % of the duration
        EXPECT_EQ(Text(bar), "100%");
        EXPECT_LE(Fill(bar).fillAmount, 1.0f);
        ASSERT_TRUE(harness_.RunUntil([&] { return task.IsCompleted(); }, 5));
        EXPECT_EQ(Text(bar), "100%");
        harness_.scene().Destroy(bar.sceneObject());
        harness_.Frame();
    }
}

TEST_F(LoadingBarTest, TheStoredActionOfTheLaterRunEndsEveryRun) {
    auto& bar = MakeBar({0.5f, 0.5f, false});
    std::vector<char> calls;
    auto first = bar.StartLoading([&] { calls.push_back('a'); });
    auto second = bar.StartLoading([&] { calls.push_back('b'); });
    ASSERT_TRUE(harness_.RunUntil([&] { return first.IsCompleted() && second.IsCompleted(); }, 200));
    // The second call replaces the action stored in the bar, and each run calls whatever is stored
    // when it ends. Two runs therefore give 'b' twice, and 'a' is never called.
    EXPECT_EQ(calls, (std::vector<char>{'b', 'b'}));
}

TEST_F(LoadingBarTest, AppOpenAdIsAskedForOnlyInsideItsWindowUntilWatched) {
    struct Case {
        const char* name;
        content::LoadingBarLook look;
        AdsResult answer;
        int minRequests, maxRequests;
    };
    // A 6 s run leaves 1 s of window after the 5 s mark, which is 60 frames and so about 60
    // requests; two either way allow for rounding at both ends.
    const Case cases[] = {
        {"watched at once: asked once", {6, 6, true}, AdsResult::Watched, 1, 1},
        // Any other answer clears the flag: asked again every frame from 5 s to the end of the run.
        {"never ready: asked every frame of the window", {6, 6, true}, AdsResult::NotReady, 58, 62},
        {"closed early: asked again too", {6, 6, true}, AdsResult::NotWatched, 58, 62},
        {"not configured", {6, 6, false}, AdsResult::Watched, 0, 0},
        {"default durations never reach the window", {1.5f, 2, true}, AdsResult::Watched, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        network_->appOpen.loaded = true;
        network_->appOpen.answer = c.answer;
        // The network is shared by all cases and its counter keeps growing, so each case counts
        // from its own start.
        const int before = network_->appOpen.shows;
        auto& bar = MakeBar(c.look);
        // An empty action is allowed: the run completes without calling anything.
        auto task = bar.StartLoading({});
        ASSERT_TRUE(harness_.RunUntil([&] { return task.IsCompleted(); }, 1000));
        const int requests = network_->appOpen.shows - before;
        EXPECT_GE(requests, c.minRequests);
        EXPECT_LE(requests, c.maxRequests);
        // A minimum of 1 occurs only in the watched row, so the comparison stands for "this case
        // was watched"; the other rows have 58 or 0.
        EXPECT_EQ(bar.isAppOpenAdShowed(), c.minRequests == 1) << "set only by a watched ad";
        harness_.scene().Destroy(bar.sceneObject());
        harness_.Frame();
    }
}

TEST_F(LoadingBarTest, ErrorStateReadsZeroAndTurnsFullAndRedWithinASecond) {
    auto& bar = MakeBar({});
    bar.SetErrorState();
    EXPECT_EQ(Text(bar), "0%");
    harness_.Seconds(0.5);
    EXPECT_GT(Fill(bar).fillAmount, 0.1f);
    EXPECT_LT(Fill(bar).fillAmount, 1);
    // Together with the first half second this makes 1.05 s, just past the one-second animation.
    harness_.Seconds(0.55);
    EXPECT_FLOAT_EQ(Fill(bar).fillAmount, 1);
    ExpectNear(Fill(bar).color, content::palette::kError);
    ExpectNear(bar.sceneObject().Find("PercentText")->GetComponent<engine::ui::Text>()->color,
               content::palette::kError);
    EXPECT_EQ(Text(bar), "0%");
}

TEST_F(LoadingBarTest, ARunOutlivesItsPageQuietly) {
    auto& bar = MakeBar({1, 1, false});
    int calls = 0;
    auto task = bar.StartLoading([&] { ++calls; });
    // Ten frames are about 0.17 s, so the page is destroyed in the middle of the run.
    harness_.Frames(10);
    harness_.scene().Destroy(*page_);
    ASSERT_TRUE(harness_.RunUntil([&] { return task.IsCompleted(); }, 200));
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_EQ(calls, 0) << "a bar destroyed with its page invokes nothing";
    // The harness also records exceptions in its log, so one that never reached the task would
    // still show here.
    EXPECT_EQ(harness_.log().Count("exception"), 0u) << harness_.log().Dump();
}

}  // namespace
