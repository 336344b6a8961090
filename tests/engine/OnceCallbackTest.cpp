// A one-shot callback: one holder at a time, used up by running it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "engine/OnceCallback.h"

namespace {

using engine::OnceCallback;

// Copying is ruled out because two holders could each run the callback; a move that cannot throw
// lets standard containers relocate it without copying.
static_assert(!std::is_copy_constructible_v<OnceCallback> && std::is_nothrow_move_constructible_v<OnceCallback>);

TEST(OnceCallback, RunsOnceAndIsEmptyAfterwardsEvenWhenItThrows) {
    int runs = 0;
    // The unique_ptr makes the lambda move-only, which std::function could not store.
    OnceCallback callback([&runs, owned = std::make_unique<int>(1)] { runs += *owned; });
    OnceCallback moved = std::move(callback);
    EXPECT_FALSE(callback);
    std::move(moved).Run();
    // The first run emptied the callback, so this one does nothing and runs stays at 1.
    std::move(moved).Run();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(moved);

    OnceCallback failing([] { throw std::runtime_error("boom"); });
    EXPECT_THROW(std::move(failing).Run(), std::runtime_error);
    EXPECT_FALSE(failing);
}

TEST(OnceCallback, AnEmptyFunctionMakesAnEmptyCallback) {
    // Wrapped as it is, an empty std::function would throw bad_function_call when run; it has to
    // count as no callback at all.
    OnceCallback fromEmpty{std::function<void()>{}};
    EXPECT_FALSE(fromEmpty);
    std::move(fromEmpty).Run();  // nothing to run, no failure
    EXPECT_FALSE(OnceCallback(nullptr));
}

}  // namespace
