#pragma once
// The language carousel of the language pop-up: the selected language's flag in the middle, its
// neighbours in the locale list beside it, and two arrows that step through the list as a ring.
// A step moves the flags at once and makes the new language the app's locale as soon as the
// localization is ready; presses while a change is under way are dropped.
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/Localization.h"

namespace shell {

class LocaleScroll final : public engine::Component {
public:
    // Authored: one flag per locale, in the order of the localization's locale list.
    std::vector<engine::Sprite> _localeFlags;
    engine::Ref<engine::ui::Button> _previousButton;
    engine::Ref<engine::ui::Button> _nextButton;
    engine::Ref<engine::ui::Image> _currentLocaleFlag;
    engine::Ref<engine::ui::Image> _previousLocaleFlag;
    engine::Ref<engine::ui::Image> _nextLocaleFlag;

    void Construct(engine::DiContainer& container) override;
    void Awake() override;
    void Start() override;

    bool canChange() const { return _canChange; }

private:
    void Previous();
    void Next();
    void Step(int direction);
    void SetFlags();
    int LoopNumber(int number) const;
    engine::Task<> SetLocale();

    platform::Localization* _localization = nullptr;
    int _currentLocaleId = 0;
    std::vector<platform::LocaleInfo> _locales;
    bool _canChange = true;
};

}  // namespace shell
