#pragma once
// Starts the app: fixes the frame rate, reads the sound preference into the app-wide flag and
// asks the navigator for the first page.
#include "engine/Component.h"
#include "engine/Ref.h"

namespace platform {
class PreferenceStore;
}

namespace app {

class PageOpener;

class ApplicationStartPoint final : public engine::Component {
public:
    static inline bool IsSoundEnabled = true;  // the app-wide sound flag
    static constexpr const char* VolumeValue = "VolumeValue";

    void Construct(engine::DiContainer& container) override;
    void Awake() override;
    void Start() override;

private:
    engine::Ref<PageOpener> _pageOpener;
    platform::PreferenceStore* _preferences = nullptr;
};

}  // namespace app
