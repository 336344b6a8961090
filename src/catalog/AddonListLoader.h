#pragma once
// The add-on list, made as a virtualised list: it shows a sequence of add-ons with a native ad after
// the 1st, 4th, 7th, ... add-on of that sequence, but makes objects only for the rows within about
// two screens' height of what its viewport shows, and recycles them as the list scrolls. The rest
// of the list is data; the catalog's size costs nothing but its numbers.
//
// The data model:
// - What the list shows is a sequence of indices into the catalog (`ShowAddons`): every add-on in
//   catalog order until something (a search) sets another. Entry k of the sequence (0-based) has
//   the running number k + 1, and the ad slot after it exists when the spawner's positions hold
//   k + 1, so the ads keep their places among the shown entries whatever the sequence.
// - Rows are made for the entries [firstMadeRow, madeRowEnd) of the sequence, each followed by its
//   ad slot's view, as consecutive children of this object in list order, which the container's
//   authored layout stacks as before. The room of the rows above and below them (worked out from
//   the entries' and ad views' heights, and which slots hold a filled ad) is the layout group's
//   padding, so the content keeps the height of the whole list and a made row sits where it
//   would in a list of every row.
// - An entry that scrolls away is filled again (AddonDataView::Initalize) for one coming near. An
//   ad view is made when its slot comes near, and registers with the native ad pool then (so the
//   pool fills the views near the screen, not those of the whole list); leaving unfilled it is
//   destroyed (and leaves the pool); leaving filled it is switched off (it paints nothing and
//   holds no physics body) and kept for its slot, to show again when the slot comes back.
// - A slot takes room as its view would: a filled one always, an unfilled one only when the ad
//   template's loading look keeps its room (SetVisibility).
//
// Pressing an entry opens the chosen-add-on pop-up; at most one exists at a time. When its page
// starts to slide out, the list stops following the scroll; its few objects go with the page.
#include <unordered_map>
#include <vector>

#include "catalog/AddonDataList.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/VirtualRows.h"

namespace catalog {

class NativeAdSpawnerOnAddonsList;

class AddonListLoader final : public engine::Component, public engine::ui::VirtualRows {
public:
    // Authored.
    engine::Template _addonViewPrefab;  // carries an AddonDataView
    // The catalog; when the template leaves it unset, the scene's catalog is taken at injection.
    const AddonDataList* _addonsData = nullptr;
    engine::Template _choosenAddonPopUp;  // carries a ChoosenAddonPopUpView
    engine::Ref<engine::SceneObject> _popUpParent;

    // Entries scrolled away that wait, switched off, to be filled again; more are destroyed.
    static constexpr std::size_t kSpareEntries = 8;

    AddonListLoader();
    void Construct(engine::DiContainer& container) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    // The add-ons to show, as indices into the catalog, in the order shown (an index may not reach
    // past the catalog's end: ArgumentError, and the list keeps what it showed). The rows near the
    // viewport are made again at once; the content keeps its scroll position as far as the new
    // list reaches.
    void ShowAddons(std::vector<std::size_t> addonIndices);
    const std::vector<std::size_t>& shownAddons() const { return shown_; }

    // Rows are the shown entries (each with the ad that may follow it).
    std::size_t rowCount() const override { return shown_.size(); }
    std::size_t firstMadeRow() const override { return first_; }
    std::size_t madeRowEnd() const override { return first_ + entries_.size(); }

    engine::Ref<engine::SceneObject> instantiatedPopUp() const { return _instantiatedPopUp; }

private:
    void Load();
    std::size_t addonCount() const { return _addonsData ? _addonsData->Addons.size() : 0; }
    void ShowChoosenAddonPopUp();
    // Remembers the ad views near the screen that an ad filled since the last look.
    void NoteFills();
    // Makes the rows that should exist for the scroll position now, when those made do not cover
    // what may show soon.
    void FollowScroll(bool force);
    // Makes exactly the entries [first, end) (and their ads), recycling what it can.
    void MakeRows(std::size_t first, std::size_t end);
    // The room of every row above entry k, in canvas units, spacing included.
    float RoomBefore(std::size_t k) const;
    // The entry whose room (with its ad) holds `y`, measured from the top of the first row.
    std::size_t EntryAt(float y) const;
    // Heights of an entry and an ad view, taken from the first of each made.
    void Measure(engine::SceneObject* entry, engine::SceneObject* ad);

    engine::Ref<engine::SceneObject> _instantiatedPopUp;
    engine::DiContainer* _diContainer = nullptr;
    engine::Ref<NativeAdSpawnerOnAddonsList> _nativeSpawner;
    engine::ui::VerticalLayoutGroup* group_ = nullptr;
    engine::ui::Padding authoredPadding_;
    bool started_ = false;
    bool closing_ = false;
    bool shownSet_ = false;  // ShowAddons was called: Load keeps its sequence

    std::vector<std::size_t> shown_;
    std::size_t first_ = 0;
    std::vector<engine::Ref<engine::SceneObject>> entries_;  // the object of entry first_ + i
    std::vector<engine::Ref<engine::SceneObject>> spareEntries_;
    // Ad views by the running number they follow: those near the screen, and the filled ones away.
    std::unordered_map<int, engine::Ref<engine::SceneObject>> adViews_;
    std::vector<int> filledSlots_;  // sorted running numbers whose view an ad filled
    float entryRoom_ = 0, adRoom_ = 0;
    bool measuredEntry_ = false, measuredAd_ = false;
    bool unfilledAdTakesRoom_ = false;
    float lastScroll_ = -1, lastViewHeight_ = -1;
};

}  // namespace catalog
