#pragma once
// Builds the add-on list once: one entry per add-on of the catalog, in catalog order, each
// followed by the native ad its running number calls for. The first entries, more than a screen
// shows, are built before the page's first frame; the rest follow in list order, a batch a frame,
// so that a catalog of thousands does not stall the frame that opens the page. Pressing an entry
// opens the chosen-add-on pop-up; at most one exists at a time.
//
// When its page starts to slide out, the list takes itself down a batch a frame: the entries and
// ad views away from what the list shows (more than a screen's height beyond it) are destroyed,
// those below first, then those above, while the others keep their places. What is left goes
// with the page when its slide ends, so removing a list of thousands is spread over the slide
// instead of stalling its last frame.
#include "catalog/AddonDataList.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/Template.h"

namespace catalog {

class NativeAdSpawnerOnAddonsList;

class AddonListLoader final : public engine::Component {
public:
    // Authored.
    engine::Template _addonViewPrefab;  // carries an AddonDataView
    // The catalog; when the template leaves it unset, the scene's catalog is taken at injection.
    const AddonDataList* _addonsData = nullptr;
    engine::Template _choosenAddonPopUp;  // carries a ChoosenAddonPopUpView
    engine::Ref<engine::SceneObject> _popUpParent;

    // Entries built before the page's first frame, and in each frame after it.
    static constexpr std::size_t kFirstEntries = 24;
    static constexpr std::size_t kEntriesPerFrame = 100;
    // Entries and ad views destroyed in each frame of the page's slide out: about 5 ms here, and
    // the 13,334 of 10,000 add-ons within the slide's 24 frames.
    static constexpr std::size_t kTakenDownPerFrame = 600;

    AddonListLoader();
    void Construct(engine::DiContainer& container) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    // Whether the list is built as far as it goes: every add-on has its entry, or a failure
    // stopped it.
    bool isComplete() const { return started_ && built_ >= addonCount(); }

    engine::Ref<engine::SceneObject> instantiatedPopUp() const { return _instantiatedPopUp; }

private:
    void Load();
    // Builds the entries up to `end` (at most the catalog's size) after those built so far.
    void BuildUpTo(std::size_t end);
    std::size_t addonCount() const { return _addonsData ? _addonsData->Addons.size() : 0; }
    void ShowChoosenAddonPopUp();
    engine::Task<> TakeDown();
    // Destroys up to `budget` children away from the shown part; how many it destroyed.
    std::size_t TakeDownBatch(std::size_t budget);

    engine::Ref<engine::SceneObject> _instantiatedPopUp;
    engine::DiContainer* _diContainer = nullptr;
    engine::Ref<NativeAdSpawnerOnAddonsList> _nativeSpawner;
    bool started_ = false;
    bool closing_ = false;
    long startFrame_ = 0;
    std::size_t built_ = 0;
};

}  // namespace catalog
