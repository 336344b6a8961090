#pragma once
// Finding add-ons in the list: the header's "SearchButton" opens a search field ("SearchField",
// with "SearchFieldText" and "SearchClearButton") and the "VersionFilter" row below it, one toggle
// per game version the catalog's add-ons list. The list (AddonListLoader) then shows only the
// add-ons that match what is typed (AddonSearchIndex: every word of the query starts a word of
// the localized name or description) and, with a version chosen, that support it; the native ad
// slots keep their places among the results, and no result shows "NoAddonMatchesText".
//
// The field takes typing while it is open (the text focus of engine::Input), so keyboard layouts,
// the input method and pasting give what the user meant; each change filters at once. The clear
// button empties the field. The back key first empties a field that holds text, then closes the
// field (the whole list comes back); only then does it leave the page. A pop-up opened over the
// list takes the back key before the field, being newer.
//
// An add-on whose versions are empty works in all of them, so it stays whichever is chosen.
//
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "catalog/AddonDataList.h"
#include "catalog/AddonSearch.h"
#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace platform {
class Localization;
}

namespace catalog {

class AddonListLoader;

class AddonListSearch final : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::ui::Button> _searchButton;
    engine::Ref<engine::SceneObject> _searchField;  // the search panel: field and version row
    engine::Ref<engine::ui::Text> _searchFieldText;
    engine::Ref<engine::ui::Button> _searchClearButton;
    engine::Ref<engine::SceneObject> _versionFilter;  // receives one toggle per version
    engine::Template _versionTogglePrefab;            // a Button with a Text in its children
    engine::Ref<engine::SceneObject> _noMatchesText;
    engine::Ref<AddonListLoader> _addonList;
    // The list's viewport, whose top moves down under the open panel by `_panelHeight`.
    engine::Ref<engine::RectTransform> _listViewport;
    float _panelHeight = 0;
    // The looks of the field's text (typed, and the hint while empty) and of the version toggles.
    engine::Color _textColor{1, 1, 1, 1}, _hintColor{0.6f, 0.6f, 0.6f, 1};
    engine::Color _toggleColor{0.3f, 0.3f, 0.3f, 1}, _chosenColor{0.3f, 0.7f, 0.3f, 1};

    // Longest query kept, in bytes; more typing is dropped (no name or description is longer).
    static constexpr std::size_t kMaxQueryBytes = 400;

    void Construct(engine::DiContainer& container) override;
    void Start() override;
    void Update() override;

    bool isOpen() const { return open_; }
    const std::string& query() const { return query_; }
    const std::vector<std::string>& versions() const { return versions_; }
    // The version chosen in the filter; empty for all.
    const std::string& chosenVersion() const { return chosenVersion_; }

    // The versions an add-on lists: its Versions text split at line breaks and commas, trimmed.
    static std::vector<std::string> VersionsOf(const AddonData& addon);

private:
    void Open();
    void Close();
    void SetQuery(std::string query);
    void ChooseVersion(const std::string& version);
    // Shows the add-ons that match the query and the chosen version.
    void Apply();
    void ShowText();
    void BuildIndex();
    void BuildVersionToggles();

    platform::Localization* _localization = nullptr;
    const AddonDataList* _addonsData = nullptr;

    bool open_ = false;
    std::string query_;
    std::string composition_;
    std::string chosenVersion_;
    std::vector<std::string> versions_;
    std::vector<std::vector<std::string>> addonVersions_;  // by catalog index
    std::vector<engine::Ref<engine::ui::Button>> toggles_;
    AddonSearchIndex index_;
    bool indexed_ = false;
    engine::Lifetime fieldLife_;  // the text focus and the back key's handler, while open
    float authoredViewportTop_ = 0;
};

}  // namespace catalog
