#pragma once
// The platform's notice of the app moving to the background and back to the foreground. The
// first network's SDK provides it; it may raise on any thread (the ads controller hands the
// notice to the main thread itself).
#include "ads/Event.h"

namespace ads {

enum class AppState { Background, Foreground };

class IAppStateNotifier {
public:
    virtual ~IAppStateNotifier() = default;
    virtual Event<AppState>& AppStateChanged() = 0;
};

}  // namespace ads
