#include "platform/sim/SecondNetworkTypes.h"

namespace platform::sim {

std::string_view ToString(InitializationError e) {
    switch (e) {
        case InitializationError::Unknown:
            return "UNKNOWN";
        case InitializationError::InternalError:
            return "INTERNAL_ERROR";
        case InitializationError::InvalidArgument:
            return "INVALID_ARGUMENT";
    }
    return "UNKNOWN";
}

std::string_view ToString(LoadError e) {
    switch (e) {
        case LoadError::InitializeFailed:
            return "INITIALIZE_FAILED";
        case LoadError::InternalError:
            return "INTERNAL_ERROR";
        case LoadError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case LoadError::NoFill:
            return "NO_FILL";
        case LoadError::Timeout:
            return "TIMEOUT";
    }
    return "UNKNOWN";
}

std::string_view ToString(ShowError e) {
    switch (e) {
        case ShowError::NotInitialized:
            return "NOT_INITIALIZED";
        case ShowError::NotReady:
            return "NOT_READY";
        case ShowError::VideoPlayerError:
            return "VIDEO_PLAYER_ERROR";
        case ShowError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case ShowError::AlreadyShowing:
            return "ALREADY_SHOWING";
        case ShowError::InternalError:
            return "INTERNAL_ERROR";
    }
    return "UNKNOWN";
}

std::string_view ToString(ShowCompletionState s) {
    switch (s) {
        case ShowCompletionState::Skipped:
            return "SKIPPED";
        case ShowCompletionState::Completed:
            return "COMPLETED";
        case ShowCompletionState::Unknown:
            return "UNKNOWN";
    }
    return "UNKNOWN";
}

LoadError LoadErrorFromCode(int code) {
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
