#include "catalog/AddonListLoader.h"

#include <algorithm>
#include <numeric>

#include "ads/native/NativeComponentsContainer.h"
#include "app/PageAnimator.h"
#include "catalog/AddonDataView.h"
#include "catalog/CatalogUpdates.h"
#include "catalog/NativeAdSpawnerOnAddonsList.h"
#include "engine/DiContainer.h"
#include "engine/Errors.h"
#include "engine/Logger.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"

namespace catalog {

namespace {
// The list stays put while the rows made reach a screen's height beyond what shows, either way;
// when they no longer do (or reach more than three screens beyond), it makes those within two.
constexpr float kNeededScreens = 1, kMadeScreens = 2, kMostScreens = 3;

bool IsFilled(const engine::SceneObject& ad) {
    auto* view = ad.GetComponent<ads::native::NativeComponentsContainer>();
    return view && view->nativeAd();
}
}  // namespace

AddonListLoader::AddonListLoader() {
    // The page is leaving: what is made stays where it is and goes with the page.
    RegisterMethod(app::PageAnimator::kPageClosingMessage, [this] { closing_ = true; });
}

void AddonListLoader::Construct(engine::DiContainer& container) {
    _diContainer = &container;
    // A catalog synced while the app ran takes the old one's place now, as the page opens, and
    // never while its entries are on screen.
    if (container.HasBinding<CatalogUpdates>()) container.Resolve<CatalogUpdates>().ApplyPending();
    if (!_addonsData) _addonsData = &container.Resolve<AddonDataList>();
}

void AddonListLoader::Awake() {
    _nativeSpawner = GetComponent<NativeAdSpawnerOnAddonsList>();
    if (!_nativeSpawner)
        scene().log().Error("AddonListLoader on '" + sceneObject().name() +
                            "' has no NativeAdSpawnerOnAddonsList beside it: the list gets no ads");
}

void AddonListLoader::Start() { Load(); }

void AddonListLoader::Update() {
    if (!started_ || closing_) return;  // Load failed, or the page is leaving
    NoteFills();
    FollowScroll(false);
}

void AddonListLoader::Load() {
    if (!_diContainer)
        throw engine::NullReferenceError("AddonListLoader on '" + sceneObject().name() +
                                         "' was not injected: build the list page through the DI container");
    if (!_addonsData) throw engine::NullReferenceError("AddonListLoader has no catalog");
    group_ = GetComponent<engine::ui::VerticalLayoutGroup>();
    if (!group_)
        throw engine::NullReferenceError("AddonListLoader on '" + sceneObject().name() +
                                         "' has no VerticalLayoutGroup to stack its rows");
    authoredPadding_ = group_->padding();
    if (auto* spawner = _nativeSpawner.get()) spawner->SetAdPositionsInList(static_cast<int>(addonCount()));
    if (!shownSet_) {
        shown_.resize(addonCount());
        std::iota(shown_.begin(), shown_.end(), std::size_t{0});
    }
    started_ = true;
    // The first entry gives the height every entry takes.
    if (!shown_.empty()) MakeRows(0, 1);
    FollowScroll(true);
}

void AddonListLoader::ShowAddons(std::vector<std::size_t> addonIndices) {
    for (std::size_t i = 0; i < addonIndices.size(); ++i)
        if (addonIndices[i] >= addonCount())
            throw engine::ArgumentError("AddonListLoader.ShowAddons: index " + std::to_string(addonIndices[i]) +
                                        " (at " + std::to_string(i) + ") is past the catalog's " +
                                        std::to_string(addonCount()) + " add-ons");
    shown_ = std::move(addonIndices);
    shownSet_ = true;
    if (!started_) return;  // Load shows these instead of the whole catalog
    NoteFills();
    // The content keeps its position as far as the shorter list reaches.
    auto* rt = sceneObject().rectTransform();
    const engine::SceneObject* viewport = sceneObject().parent();
    if (rt && viewport && viewport->rectTransform()) {
        const float total = authoredPadding_.top + authoredPadding_.bottom +
                            std::max(0.0f, RoomBefore(shown_.size()) - group_->spacing());
        const float most = std::max(0.0f, total - viewport->rectTransform()->size().y);
        const engine::Vec2 p = rt->anchoredPosition();
        if (p.y > most) rt->SetAnchoredPosition({p.x, most});
    }
    if (!shown_.empty() && !measuredEntry_) MakeRows(0, 1);
    FollowScroll(true);
}

void AddonListLoader::NoteFills() {
    for (auto& [number, ref] : adViews_) {
        const engine::SceneObject* ad = ref.get();
        if (!ad || std::binary_search(filledSlots_.begin(), filledSlots_.end(), number) || !IsFilled(*ad)) continue;
        filledSlots_.insert(std::upper_bound(filledSlots_.begin(), filledSlots_.end(), number), number);
    }
}

float AddonListLoader::RoomBefore(std::size_t k) const {
    const int upTo = static_cast<int>(k);
    const auto filled = static_cast<std::size_t>(std::upper_bound(filledSlots_.begin(), filledSlots_.end(), upTo) -
                                                 filledSlots_.begin());
    std::size_t ads = filled;
    if (unfilledAdTakesRoom_)
        if (auto* spawner = _nativeSpawner.get()) ads = spawner->AdPositionsUpTo(upTo);
    return static_cast<float>(k) * entryRoom_ + static_cast<float>(ads) * adRoom_;
}

std::size_t AddonListLoader::EntryAt(float y) const {
    if (shown_.empty()) return 0;
    std::size_t lo = 0, hi = shown_.size();
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (RoomBefore(mid + 1) <= y)
            lo = mid + 1;
        else
            hi = mid;
    }
    return std::min(lo, shown_.size() - 1);
}

void AddonListLoader::FollowScroll(bool force) {
    auto* rt = sceneObject().rectTransform();
    const engine::SceneObject* viewport = sceneObject().parent();
    if (!rt || !viewport || !viewport->rectTransform()) return;
    const float scroll = rt->anchoredPosition().y;
    const float screen = std::max(1.0f, viewport->rectTransform()->size().y);
    if (!force && scroll == lastScroll_ && screen == lastViewHeight_) return;
    lastScroll_ = scroll;
    lastViewHeight_ = screen;
    const std::size_t count = shown_.size();
    // From the top of the first row.
    const float top = scroll - authoredPadding_.top, bottom = top + screen;
    const auto endAt = [&](float y) { return count == 0 ? 0 : std::min(count, EntryAt(y) + 1); };
    const std::size_t needFirst = EntryAt(top - kNeededScreens * screen);
    const std::size_t needEnd = endAt(bottom + kNeededScreens * screen);
    const bool covers = first_ <= needFirst && madeRowEnd() >= needEnd;
    const bool tooMany =
        first_ < EntryAt(top - kMostScreens * screen) || madeRowEnd() > endAt(bottom + kMostScreens * screen);
    if (!force && covers && !tooMany) return;
    MakeRows(EntryAt(top - kMadeScreens * screen), endAt(bottom + kMadeScreens * screen));
}

void AddonListLoader::Measure(engine::SceneObject* entry, engine::SceneObject* ad) {
    const float spacing = group_->spacing();
    if (entry && !measuredEntry_) {
        measuredEntry_ = true;
        entryRoom_ = engine::ui::PreferredSize(*entry).y + spacing;
        if (!measuredAd_) adRoom_ = entryRoom_;  // until an ad view tells its own
    }
    if (ad && !measuredAd_) {
        measuredAd_ = true;
        adRoom_ = engine::ui::PreferredSize(*ad).y + spacing;
        auto* view = ad->GetComponent<ads::native::NativeComponentsContainer>();
        unfilledAdTakesRoom_ = view && view->loadingOption() == ads::native::NativeAdLoadingOption::SetVisibility;
    }
}

void AddonListLoader::MakeRows(std::size_t first, std::size_t end) {
    end = std::min(end, shown_.size());
    first = std::min(first, end);
    auto& list = sceneObject();
    auto& scene = this->scene();
    auto* spawner = _nativeSpawner.get();
    const std::size_t oldFirst = first_, oldEnd = madeRowEnd();

    // What stays made keeps its object; entries leaving wait to be filled again.
    std::vector<engine::Ref<engine::SceneObject>> entries(end - first);
    for (std::size_t k = oldFirst; k < oldEnd; ++k) {
        auto& ref = entries_[k - oldFirst];
        if (k >= first && k < end)
            entries[k - first] = ref;
        else if (ref)
            spareEntries_.push_back(ref);
    }
    // Ad views leaving: a filled one is switched off and kept for its slot, an empty one goes (and
    // leaves the pool).
    for (auto it = adViews_.begin(); it != adViews_.end();) {
        const std::size_t follows = static_cast<std::size_t>(it->first) - 1;
        engine::SceneObject* ad = it->second.get();
        if (ad && follows >= first && follows < end) {
            ++it;
        } else if (ad && std::binary_search(filledSlots_.begin(), filledSlots_.end(), it->first)) {
            ad->SetActive(false);
            ++it;
        } else {
            if (ad) scene.Destroy(*ad);
            it = adViews_.erase(it);
        }
    }

    std::vector<engine::SceneObject*> order;
    order.reserve(2 * entries.size());
    try {
        for (std::size_t k = first; k < end; ++k) {
            const auto& addon = _addonsData->Addons[shown_[k]];
            auto& ref = entries[k - first];
            engine::SceneObject* entry = ref.get();
            bool fill = !entry;
            if (!entry) {
                while (!spareEntries_.empty() && !entry) {
                    entry = spareEntries_.back().get();
                    spareEntries_.pop_back();
                }
                if (entry) entry->SetActive(true);
                if (!entry) entry = &_diContainer->Instantiate(_addonViewPrefab, list);
                ref = *entry;
            }
            auto* view = entry->GetComponentInChildren<AddonDataView>(engine::IncludeInactive::Yes);
            if (!view)
                throw engine::NullReferenceError("the add-on entry template '" + _addonViewPrefab.name +
                                                 "' has no AddonDataView");
            if (fill || view->addonData() != addon) view->Initalize(addon, [this] { ShowChoosenAddonPopUp(); });
            Measure(entry, nullptr);
            order.push_back(entry);

            const int number = static_cast<int>(k + 1);
            if (!spawner || !spawner->IsAdPosition(number)) continue;
            engine::SceneObject* ad = nullptr;
            if (auto found = adViews_.find(number); found != adViews_.end()) ad = found->second.get();
            if (ad) {
                if (!ad->activeSelf() && IsFilled(*ad)) ad->SetActive(true);
            } else {
                ad = spawner->AddAdToList(number);
                if (!ad) continue;
                adViews_[number] = *ad;
                Measure(nullptr, ad);
            }
            order.push_back(ad);
        }
    } catch (...) {
        // A failure stops the list where it happened: it no longer follows the scroll.
        started_ = false;
        first_ = first;
        entries_ = std::move(entries);
        throw;
    }

    // In list order, first among the children; what waits or goes comes after them.
    for (std::size_t i = 0; i < order.size(); ++i)
        if (&list.child(i) != order[i]) order[i]->SetSiblingIndex(i);
    while (spareEntries_.size() > kSpareEntries) {
        if (auto* extra = spareEntries_.back().get()) scene.Destroy(*extra);
        spareEntries_.pop_back();
    }
    for (auto& spare : spareEntries_)
        if (auto* o = spare.get(); o && o->activeSelf()) o->SetActive(false);

    first_ = first;
    entries_ = std::move(entries);
    // The rows not made take their room as padding above and below the made ones.
    engine::ui::Padding padding = authoredPadding_;
    padding.top += RoomBefore(first);
    padding.bottom += RoomBefore(shown_.size()) - RoomBefore(end);
    group_->SetPadding(padding);
}

void AddonListLoader::ShowChoosenAddonPopUp() {
    if (_instantiatedPopUp) return;
    auto* parent = _popUpParent.get();
    if (!parent) throw engine::NullReferenceError("AddonListLoader has no parent for the chosen-add-on pop-up");
    _instantiatedPopUp = &_diContainer->Instantiate(_choosenAddonPopUp, *parent);
}

}  // namespace catalog
