#include <gtest/gtest.h>

#include "app/PositionAnimationParameters.h"
#include "engine/Errors.h"
#include "support/TempDir.h"

namespace {

const char* kValid = R"({"OpenAnimationParameter":{"AnimationStartPosition":[1,0],"AnimationEndPosition":[0,0]},
"CloseAnimationParameter":{"AnimationStartPosition":[0,0],"AnimationEndPosition":[-1,0]},
"ReturnOpenAnimationParameter":{"AnimationStartPosition":[-1,0],"AnimationEndPosition":[0,0]},
"ReturnCloseAnimationParameter":{"AnimationStartPosition":[0,0],"AnimationEndPosition":[1,0.5]},
"AnimationDuration":0.3})";

}  // namespace

TEST(PositionAnimationParameters, ReadsTheAsset) {
    testing_support::TempDir dir("addon-anim");
    auto p = app::PositionAnimationParameters::Load(dir.Write("ok.json", kValid));
    EXPECT_EQ(p.OpenAnimationParameter.AnimationStartPosition, (engine::Vec2{1, 0}));
    EXPECT_EQ(p.ReturnCloseAnimationParameter.AnimationEndPosition, (engine::Vec2{1, 0.5f}));
    EXPECT_FLOAT_EQ(p.AnimationDuration, 0.3f);
}

TEST(PositionAnimationParameters, BadAssetsNameTheFileAndTheProblem) {
    struct Case {
        const char* file;
        std::string text;
        const char* problem;
    };
    std::string noClose = kValid;
    noClose.replace(noClose.find("CloseAnimationParameter"), 5, "Xxxxx");
    const Case cases[] = {
        {"broken.json", "{not json", "not valid JSON"},
        {"array.json", "[1,2]", "top level"},
        {"noclose.json", noClose, "CloseAnimationParameter is missing"},
        {"short.json", std::string(kValid).replace(std::string(kValid).find("[1,0]"), 5, "[1]"), "two numbers"},
    };
    testing_support::TempDir dir("addon-anim");
    for (const auto& c : cases) {
        try {
            app::PositionAnimationParameters::Load(dir.Write(c.file, c.text));
            ADD_FAILURE() << c.file << " was accepted";
        } catch (const engine::ArgumentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(app::PositionAnimationParameters::Load(dir / "missing" / "anim.json"), engine::ArgumentError);
}
