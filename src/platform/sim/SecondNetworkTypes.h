/*
 * Defines the outcomes that initializing, loading and showing can report, and the callbacks that
 * carry them. Each listener interface is purely abstract, so an implementer has to handle failure
 * as well as success. Load and show callbacks name the placement, which lets one listener serve
 * several; banner loading uses two function objects instead of an interface.
 */
#pragma once
// The enumerations and listener interfaces of the simulated second network.
#include <functional>
#include <string>
#include <string_view>

namespace platform::sim {

enum class InitializationError { Unknown, InternalError, InvalidArgument };
// The order agrees with the codes of LoadErrorFromCode, but that function maps by name, so
// reordering would not change its results.
enum class LoadError { InitializeFailed, InternalError, InvalidArgument, NoFill, Timeout };
enum class ShowError { NotInitialized, NotReady, VideoPlayerError, InvalidArgument, AlreadyShowing, InternalError };
enum class ShowCompletionState { Skipped, Completed, Unknown };
enum class BannerPosition { TopCenter, BottomCenter };
enum class BannerHide { Keep, Destroy };

std::string_view ToString(InitializationError e);
std::string_view ToString(ShowError e);
// The load error of a load error code (3 = no fill); unknown codes read as an internal error.
LoadError LoadErrorFromCode(int code);

class IInitializationListener {
public:
    virtual ~IInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(InitializationError error, const std::string& message) = 0;
};

class ILoadListener {
public:
    virtual ~ILoadListener() = default;
    virtual void OnAdLoaded(const std::string& placementId) = 0;
    virtual void OnAdFailedToLoad(const std::string& placementId, LoadError error, const std::string& message) = 0;
};

class IShowListener {
public:
    virtual ~IShowListener() = default;
    virtual void OnShowStart(const std::string& placementId) = 0;
    virtual void OnShowClick(const std::string& placementId) = 0;
    // A skipped ad also ends here and not in OnShowFailure, so read `state` before treating the ad
    // as watched.
    virtual void OnShowComplete(const std::string& placementId, ShowCompletionState state) = 0;
    virtual void OnShowFailure(const std::string& placementId, ShowError error, const std::string& message) = 0;
};

struct BannerLoadOptions {
    // Either function may be left empty, and calling an empty std::function throws
    // std::bad_function_call, so test it first.
    std::function<void()> loadCallback;
    std::function<void(const std::string& message)> errorCallback;
};

}  // namespace platform::sim
