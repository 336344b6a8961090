// The same seed and commands give the same answers however the frames between them are batched:
// the simulated ad networks run on a thread of their own, and a headless frame must not depend on
// how far that thread has got.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AppProcess.h"

namespace {

using namespace testing_support;
using nlohmann::json;

constexpr int kStepFrames = 600;

// Drops what a frame costs on this machine's clock: the only real-time fields of an answer.
json WithoutRealTime(json answer) {
    for (const char* field : {"longestFrameMs", "totalFrameMs"}) answer.erase(field);
    return answer;
}

// Runs a walk through the start (consent form, app-open ad), the menu and the list, advancing
// each step's frames in batches of `batch`; every answer in order.
std::vector<json> Answers(int batch) {
    AppProcess app({"--seed", "11"});
    std::vector<json> answers;
    auto send = [&](const json& cmd) { answers.push_back(WithoutRealTime(app.Send(cmd))); };
    const std::vector<json> steps = {
        {{"cmd", "dump"}},
        {{"cmd", "tap"}, {"name", "ConsentAcceptButton"}},
        {{"cmd", "tap"}, {"name", "AdCloseButton"}},
        {{"cmd", "tap"}, {"name", "AddonsButton"}},
        {{"cmd", "drag"}, {"from", {540, 1400}}, {"to", {540, 600}}},
        {{"cmd", "key"}, {"key", "back"}},
        {{"cmd", "tap"}, {"name", "AdCloseButton"}},
    };
    for (const json& step : steps) {
        send(step);
        for (int done = 0; done < kStepFrames; done += batch) send({{"cmd", "frames"}, {"n", batch}});
        send({{"cmd", "dump"}});
        send({{"cmd", "ads"}, {"action", "state"}});
    }
    return answers;
}

TEST(DeterminismE2e, TheAnswersDoNotDependOnHowFramesAreBatched) {
    const std::vector<json> one = Answers(1);
    for (int batch : {15, kStepFrames}) {
        const std::vector<json> other = Answers(batch);
        // Frame answers come once per batch; the dumps and ad states after each step must agree.
        auto observed = [](const std::vector<json>& all) {
            std::vector<json> kept;
            for (const json& a : all)
                if (!a.contains("frame") || a.contains("page") || a.contains("consent")) kept.push_back(a);
            return kept;
        };
        const auto expected = observed(one), actual = observed(other);
        ASSERT_EQ(expected.size(), actual.size()) << "batch " << batch;
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(expected[i], actual[i]) << "batch " << batch << ", answer " << i;
    }
}

}  // namespace
