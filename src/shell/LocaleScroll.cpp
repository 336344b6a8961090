/*
 * Keeps the carousel's state in one index, _currentLocaleId, which addresses the locale list and
 * the flag list alike. Construct has to supply the localization before Awake, which fetches the
 * locales; Start then checks both lists and puts the index on the selected locale. After that,
 * each accepted press goes through Step, which moves the index, starts SetLocale and redraws the
 * flags.
 */
#include "shell/LocaleScroll.h"

#include "engine/DiContainer.h"
#include "engine/Errors.h"
#include "engine/SceneObject.h"

namespace shell {

void LocaleScroll::Construct(engine::DiContainer& container) {
    _localization = &container.Resolve<platform::Localization>();
}

void LocaleScroll::Awake() {
    if (!_localization)
        throw engine::NullReferenceError("LocaleScroll was not injected: build the pop-up through the DI container");
    if (auto* button = _previousButton.get()) button->AddClickHandler([this] { Previous(); });
    if (auto* button = _nextButton.get()) button->AddClickHandler([this] { Next(); });
    _locales = _localization->Locales();
}

void LocaleScroll::Start() {
    // Equal sizes let SetFlags use a locale index on the flags without a check, and a non-empty
    // list keeps `last` in LoopNumber from becoming -1.
    if (_locales.empty() || _localeFlags.size() != _locales.size())
        throw engine::ArgumentError("LocaleScroll on '" + sceneObject().name() + "' has " +
                                    std::to_string(_localeFlags.size()) + " flags for " +
                                    std::to_string(_locales.size()) + " locales");
    const auto& selected = _localization->SelectedLocale();
    // If no code matches, the index keeps its initial 0.
    for (std::size_t i = 0; i < _locales.size(); ++i)
        if (_locales[i].code == selected.code) _currentLocaleId = static_cast<int>(i);
    SetFlags();
}

int LocaleScroll::LoopNumber(int number) const {
    const int last = static_cast<int>(_locales.size()) - 1;
    // With four locales `last` is 3, so -1 becomes 3 and 4 becomes 0. It wraps by one step only:
    // -2 would also give 3. With a single locale, both neighbours are that locale itself.
    if (number < 0) return last;
    if (number > last) return 0;
    return number;
}

void LocaleScroll::SetFlags() {
    const auto flag = [this](int id) { return _localeFlags[static_cast<std::size_t>(id)]; };
    if (auto* image = _currentLocaleFlag.get()) image->sprite = flag(_currentLocaleId);
    if (auto* image = _previousLocaleFlag.get()) image->sprite = flag(LoopNumber(_currentLocaleId - 1));
    if (auto* image = _nextLocaleFlag.get()) image->sprite = flag(LoopNumber(_currentLocaleId + 1));
}

void LocaleScroll::Previous() { Step(-1); }
void LocaleScroll::Next() { Step(+1); }

void LocaleScroll::Step(int direction) {
    if (!_canChange) return;
    _currentLocaleId = LoopNumber(_currentLocaleId + direction);
    SetLocale().Forget();
    SetFlags();
}

engine::Task<> LocaleScroll::SetLocale() {
    _canChange = false;
    // The change lands in a later frame even when the localization is ready, so that a second
    // press in the same frame finds the carousel busy.
    co_await NextFrame();
    co_await WaitUntil([this] { return _localization->IsInitialized(); });
    // The index is read only after the waits; it is still the one Step set, since _canChange has
    // turned other presses away meanwhile.
    _localization->SelectLocale(_locales[static_cast<std::size_t>(_currentLocaleId)].code);
    _canChange = true;
}

}  // namespace shell
