#pragma once
// Keeps the text of its scene object in the selected locale: the entry `_key` of `_table`, set
// when created and again whenever the locale changes, so a page that stays on screen while the
// language changes follows at once.
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "platform/Localization.h"

namespace shell {

class LocalizedText final : public engine::Component {
public:
    // Authored.
    std::string _table;
    std::string _key;

    void Construct(engine::DiContainer& container) override;
    void Awake() override;
    void OnDestroy() override;

private:
    void Refresh();

    platform::Localization* _localization = nullptr;
    platform::Localization::HandlerId handler_ = 0;
};

}  // namespace shell
