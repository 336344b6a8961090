#include "catalog/AddonListSearch.h"

#include <algorithm>

#include "catalog/AddonListLoader.h"
#include "catalog/AddonLocalizationKeys.h"
#include "engine/DiContainer.h"
#include "engine/Errors.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "platform/Localization.h"

namespace catalog {
namespace {

std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

// Orders "1.9" before "1.20": runs of digits compare as numbers.
bool VersionBefore(const std::string& a, const std::string& b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const bool da = std::isdigit(static_cast<unsigned char>(a[i])) != 0;
        const bool db = std::isdigit(static_cast<unsigned char>(b[j])) != 0;
        if (da && db) {
            std::size_t ei = i, ej = j;
            while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
            while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
            const auto na = a.substr(i, ei - i), nb = b.substr(j, ej - j);
            const auto sa = na.find_first_not_of('0'), sb = nb.find_first_not_of('0');
            const std::string va = sa == std::string::npos ? "" : na.substr(sa),
                              vb = sb == std::string::npos ? "" : nb.substr(sb);
            if (va.size() != vb.size()) return va.size() < vb.size();
            if (va != vb) return va < vb;
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j]) return a[i] < b[j];
        ++i;
        ++j;
    }
    return a.size() - i < b.size() - j;
}

// Typed or pasted text as the query takes it: line breaks and tabs become spaces, other control
// characters go.
std::string Typable(std::string_view text) {
    std::string out;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\n' || c == '\r' || c == '\t')
            out += ' ';
        else if (u >= 0x20 && u != 0x7F)
            out += c;
    }
    return out;
}

// The query without its last character (a UTF-8 sequence, with the combining marks after it).
void EraseLastCharacter(std::string& text) {
    while (!text.empty()) {
        std::size_t start = text.size() - 1;
        while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
        const auto lead = static_cast<unsigned char>(text[start]);
        const bool combining = lead == 0xCC || (lead == 0xCD && start + 1 < text.size() &&
                                                static_cast<unsigned char>(text[start + 1]) <= 0xAF);
        text.erase(start);
        if (!combining) return;
    }
}

// Moves the top edge of a rectangle down by `by` units (up when negative), its bottom kept.
void LowerTop(engine::RectTransform& rt, float by) {
    const engine::Vec2 size = rt.sizeDelta(), at = rt.anchoredPosition();
    rt.SetSizeDelta({size.x, size.y - by});
    rt.SetAnchoredPosition({at.x, at.y - by * (1 - rt.pivot().y)});
}

}  // namespace

std::vector<std::string> AddonListSearch::VersionsOf(const AddonData& addon) {
    std::vector<std::string> versions;
    std::size_t start = 0;
    const std::string& text = addon.Versions;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\n' && text[i] != ',') continue;
        std::string version = Trimmed(std::string_view(text).substr(start, i - start));
        if (!version.empty() && std::find(versions.begin(), versions.end(), version) == versions.end())
            versions.push_back(std::move(version));
        start = i + 1;
    }
    return versions;
}

void AddonListSearch::Construct(engine::DiContainer& container) {
    _localization = &container.Resolve<platform::Localization>();
    _addonsData = &container.Resolve<AddonDataList>();
}

void AddonListSearch::Start() {
    if (auto* button = _searchButton.get())
        button->AddClickHandler([this] {
            if (open_)
                Close();
            else
                Open();
        });
    if (auto* clear = _searchClearButton.get()) clear->AddClickHandler([this] { SetQuery({}); });
    if (auto* field = _searchField.get()) field->SetActive(false);
    if (auto* none = _noMatchesText.get()) none->SetActive(false);
    BuildVersionToggles();
}

void AddonListSearch::BuildVersionToggles() {
    addonVersions_.clear();
    versions_.clear();
    if (_addonsData) {
        for (const auto& addon : _addonsData->Addons) {
            addonVersions_.push_back(addon ? VersionsOf(*addon) : std::vector<std::string>{});
            for (const auto& v : addonVersions_.back())
                if (std::find(versions_.begin(), versions_.end(), v) == versions_.end()) versions_.push_back(v);
        }
    }
    std::sort(versions_.begin(), versions_.end(), VersionBefore);
    auto* row = _versionFilter.get();
    if (!row) return;
    for (const auto& version : versions_) {
        auto& toggle = engine::Instantiate(_versionTogglePrefab, *row);
        toggle.SetName("VersionToggle_" + version);
        if (auto* label = toggle.GetComponentInChildren<engine::ui::Text>(engine::IncludeInactive::Yes))
            label->SetText(version);
        auto* button = toggle.GetComponent<engine::ui::Button>();
        if (!button)
            throw engine::NullReferenceError("the version toggle template '" + _versionTogglePrefab.name +
                                             "' has no Button");
        button->AddClickHandler(
            [this, version] { ChooseVersion(chosenVersion_ == version ? std::string() : version); });
        toggles_.push_back(button);
    }
}

void AddonListSearch::BuildIndex() {
    if (indexed_ || !_addonsData || !_localization) return;
    indexed_ = true;
    for (const auto& addon : _addonsData->Addons) {
        if (!addon) {
            index_.Add({}, {});
            continue;
        }
        index_.Add(_localization->GetString(AddonLocalizationKeys::AddonDataTable,
                                            AddonLocalizationKeys::NameEntry(addon->Key)),
                   _localization->GetString(AddonLocalizationKeys::AddonDataTable,
                                            AddonLocalizationKeys::DescriptionEntry(addon->Key)));
    }
}

void AddonListSearch::Open() {
    if (open_) return;
    open_ = true;
    BuildIndex();
    if (auto* field = _searchField.get()) field->SetActive(true);
    if (auto* viewport = _listViewport.get()) LowerTop(*viewport, _panelHeight);
    fieldLife_ = engine::Lifetime::Make();
    input().BeginTextInput(fieldLife_);
    input().AddModalKeyHandler(fieldLife_, [self = engine::Ref<AddonListSearch>(this)](engine::Key key) {
        auto* search = self.get();
        if (key != engine::Key::Back || !search || !search->open_) return false;
        if (!search->query_.empty() || !search->composition_.empty())
            search->SetQuery({});
        else
            search->Close();
        return true;
    });
    ShowText();
}

void AddonListSearch::Close() {
    if (!open_) return;
    open_ = false;
    input().EndTextInput(fieldLife_);
    fieldLife_.MarkDead();
    composition_.clear();
    if (auto* field = _searchField.get()) field->SetActive(false);
    if (auto* viewport = _listViewport.get()) LowerTop(*viewport, -_panelHeight);
    // Closed, the search shows the whole catalog again; a chosen version goes with it.
    query_.clear();
    chosenVersion_.clear();
    Apply();
}

void AddonListSearch::Update() {
    if (!open_) return;
    bool changed = false;
    std::string query = query_;
    for (const auto& edit : input().textEdits()) {
        if (edit.kind == engine::TextEdit::Kind::Erase) {
            EraseLastCharacter(query);
        } else {
            query += Typable(edit.text);
            if (query.size() > kMaxQueryBytes) {
                query.resize(kMaxQueryBytes);
                // A cut through a character would leave bytes that are no UTF-8.
                while (!query.empty() && (static_cast<unsigned char>(query.back()) & 0xC0) == 0x80) query.pop_back();
                if (!query.empty() && static_cast<unsigned char>(query.back()) >= 0xC0) query.pop_back();
            }
        }
        changed = true;
    }
    const std::string& composing = input().composition();
    if (composing != composition_) {
        composition_ = composing;
        ShowText();
    }
    if (changed) SetQuery(std::move(query));
}

void AddonListSearch::SetQuery(std::string query) {
    const bool same = query == query_;
    query_ = std::move(query);
    ShowText();
    if (!same) Apply();
}

void AddonListSearch::ChooseVersion(const std::string& version) {
    chosenVersion_ = version;
    for (std::size_t i = 0; i < toggles_.size() && i < versions_.size(); ++i) {
        auto* button = toggles_[i].get();
        if (!button) continue;
        if (auto* image = button->GetComponent<engine::ui::Image>())
            image->color = versions_[i] == chosenVersion_ ? _chosenColor : _toggleColor;
    }
    Apply();
}

void AddonListSearch::ShowText() {
    auto* text = _searchFieldText.get();
    if (!text) return;
    const std::string shown = query_ + composition_;
    if (shown.empty() && _localization) {
        text->SetText(_localization->GetString("UI", "SearchHint"));
        text->color = _hintColor;
    } else {
        // The caret after the text says where typing goes.
        text->SetText(shown + "|");
        text->color = _textColor;
    }
}

void AddonListSearch::Apply() {
    auto* list = _addonList.get();
    if (!list) return;
    std::vector<std::size_t> shown;
    if (query_.empty() && chosenVersion_.empty()) {
        shown.resize(_addonsData ? _addonsData->Addons.size() : 0);
        for (std::size_t i = 0; i < shown.size(); ++i) shown[i] = i;
    } else {
        BuildIndex();
        shown = index_.Match(query_);
        if (!chosenVersion_.empty())
            std::erase_if(shown, [&](std::size_t i) {
                const auto& listed = addonVersions_[i];
                return !listed.empty() && std::find(listed.begin(), listed.end(), chosenVersion_) == listed.end();
            });
    }
    // Results start from the top of the list.
    if (auto* rt = list->sceneObject().rectTransform()) rt->SetAnchoredPosition({rt->anchoredPosition().x, 0});
    const bool none = shown.empty();
    list->ShowAddons(std::move(shown));
    if (auto* text = _noMatchesText.get()) text->SetActive(none);
}

}  // namespace catalog
