/*
 * Translates the network's results in two directions: initialization and show errors become
 * upper-case names looked up in constant tables, and integer load codes become LoadError values
 * through a switch. Both ToString overloads pass "UNKNOWN" as the fallback, so a new enumerator
 * needs its own table row to get a distinct name.
 */
#include "platform/sim/SecondNetworkTypes.h"

#include "engine/EnumNames.h"

namespace platform::sim {

namespace {
constexpr engine::EnumName<InitializationError> kInitializationErrors[] = {
    {InitializationError::Unknown, "UNKNOWN"},
    {InitializationError::InternalError, "INTERNAL_ERROR"},
    {InitializationError::InvalidArgument, "INVALID_ARGUMENT"},
};
constexpr engine::EnumName<ShowError> kShowErrors[] = {
    {ShowError::NotInitialized, "NOT_INITIALIZED"},      {ShowError::NotReady, "NOT_READY"},
    {ShowError::VideoPlayerError, "VIDEO_PLAYER_ERROR"}, {ShowError::InvalidArgument, "INVALID_ARGUMENT"},
    {ShowError::AlreadyShowing, "ALREADY_SHOWING"},      {ShowError::InternalError, "INTERNAL_ERROR"},
};
}  // namespace

std::string_view ToString(InitializationError e) { return engine::NameIn(kInitializationErrors, e, "UNKNOWN"); }

std::string_view ToString(ShowError e) { return engine::NameIn(kShowErrors, e, "UNKNOWN"); }

LoadError LoadErrorFromCode(int code) {
    // Codes 0 to 4 give the enumerator of the same ordinal; 1 gets there through the default,
    // along with negative and larger codes, so the result is always a declared enumerator, which a
    // plain cast would not ensure.
    switch (code) {
        case 0:
            return LoadError::InitializeFailed;
        case 2:
            return LoadError::InvalidArgument;
        case 3:
            return LoadError::NoFill;
        case 4:
            return LoadError::Timeout;
        default:
            return LoadError::InternalError;
    }
}

}  // namespace platform::sim
