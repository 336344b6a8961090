/*
 * Indexes the authored rows by page on Awake, so lookups work only after that.
 */
#include "app/PageProvider.h"

#include <fmt/format.h>

#include "engine/Errors.h"

namespace app {

void PageProvider::CreateDictionaryFromList() {
    _pagePrefabDictionary = {};
    _pagePrefabDictionary.reserve(_pagePrefabMap.size());
    for (const auto& row : _pagePrefabMap) {
        if (_pagePrefabDictionary.contains(row.page))
            throw engine::ArgumentError(fmt::format("Ключ {0} уже существует в словаре", PageName(row.page)));
        // The index stores addresses inside the row vector, not copies: adding or removing rows
        // afterwards can leave them dangling until the index is rebuilt.
        _pagePrefabDictionary.emplace(row.page, &row.pagePrefab);
    }
}

const engine::Template& PageProvider::GetPagePrefab(Page page) const {
    auto it = _pagePrefabDictionary.find(page);
    if (it == _pagePrefabDictionary.end())
        throw engine::KeyNotFoundError(fmt::format("The given key '{}' was not present in the dictionary.", PageName(page)));
    return *it->second;
}

}  // namespace app
