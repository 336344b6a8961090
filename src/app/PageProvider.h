#pragma once
// The page registry: which template builds each page.
#include <unordered_map>
#include <vector>

#include "app/Page.h"
#include "engine/Component.h"
#include "engine/Template.h"

namespace app {

struct PagePrefabMapping {
    engine::Template pagePrefab;
    Page page = Page::Null;
};

class PageProvider final : public engine::Component {
public:
    // Authored rows, in authoring order.
    std::vector<PagePrefabMapping> _pagePrefabMap;

    // The template of `page`; KeyNotFoundError when no row names it.
    const engine::Template& GetPagePrefab(Page page) const;

    void Awake() override { CreateDictionaryFromList(); }

private:
    // Stops at the first duplicate with an ArgumentError; the rows before it stay.
    void CreateDictionaryFromList();

    std::unordered_map<Page, const engine::Template*> _pagePrefabDictionary;
};

}  // namespace app
