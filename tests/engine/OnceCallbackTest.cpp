// A one-shot callback: one holder at a time, used up by running it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/OnceCallback.h"

namespace {

using engine::OnceCallback;

static_assert(!std::is_copy_constructible_v<OnceCallback<void()>> &&
              std::is_nothrow_move_constructible_v<OnceCallback<void()>>);
// The signature is checked where the callback is made: a callable of another shape is refused.
static_assert(std::is_constructible_v<OnceCallback<void(int)>, void (*)(int)>);
static_assert(!std::is_constructible_v<OnceCallback<void(int)>, void (*)(std::string)>);
static_assert(!std::is_constructible_v<OnceCallback<int()>, void (*)()>);

TEST(OnceCallback, RunsOnceAndIsEmptyAfterwardsEvenWhenItThrows) {
    int runs = 0;
    OnceCallback<void()> callback([&runs, owned = std::make_unique<int>(1)] { runs += *owned; });
    OnceCallback<void()> moved = std::move(callback);
    EXPECT_FALSE(callback);
    std::move(moved).Run();
    std::move(moved).Run();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(moved);

    OnceCallback<void()> failing([] { throw std::runtime_error("boom"); });
    EXPECT_THROW(std::move(failing).Run(), std::runtime_error);
    EXPECT_FALSE(failing);
}

TEST(OnceCallback, PassesItsArgumentsAndResultThrough) {
    std::string seen;
    OnceCallback<void(std::unique_ptr<std::string>)> answer(
        [&seen](std::unique_ptr<std::string> text) { seen = *text; });
    std::move(answer).Run(std::make_unique<std::string>("shown"));
    EXPECT_EQ(seen, "shown");
    std::move(answer).Run(std::make_unique<std::string>("again"));  // used up: nothing runs
    EXPECT_EQ(seen, "shown");

    OnceCallback<int(int)> twice([](int value) { return 2 * value; });
    EXPECT_EQ(std::move(twice).Run(21), 42);
    EXPECT_EQ(std::move(twice).Run(21), 0);
}

TEST(OnceCallback, AnEmptyFunctionMakesAnEmptyCallback) {
    OnceCallback<void()> fromEmpty{std::function<void()>{}};
    EXPECT_FALSE(fromEmpty);
    std::move(fromEmpty).Run();  // nothing to run, no failure
    EXPECT_FALSE(OnceCallback<void()>(nullptr));
    EXPECT_FALSE(OnceCallback<void(int)>(std::function<void(int)>{}));
}

}  // namespace
