#include "ads/native/NativeComponentsContainer.h"

#include <string>

#include "ads/native/NativeAdBoxColliderDisabler.h"
#include "ads/native/NativeAdController.h"
#include "engine/Errors.h"
#include "engine/Logger.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace ads::native {

namespace {

void Hide(engine::Component* element) {
    if (element) element->sceneObject().SetActive(false);
}

// A picture element: shown with the ad's picture and registered, or hidden when the ad has none.
template <class Register>
void SetPicture(engine::ui::Image* element, const std::shared_ptr<const engine::Texture>& picture, Register reg) {
    if (!element) return;
    if (!picture) return Hide(element);
    element->sprite = engine::Sprite::Over(picture);
    reg(element->sceneObject());
}

}  // namespace

NativeComponentsContainer::NativeComponentsContainer(NativeAdController* pool, std::uint32_t disablerLayerMask,
                                                     NativeAdLoadingOption loadingOption, Elements elements)
    : _loadingOption(loadingOption), e_(elements), pool_(pool), disablerLayerMask_(disablerLayerMask) {}

void NativeComponentsContainer::Awake() {
    _canvasGroup = sceneObject().GetComponent<engine::ui::CanvasGroup>();
    for (engine::Component* element : std::initializer_list<engine::Component*>{
             e_.adChoicesLogo, e_.advertiserText, e_.bodyText, e_.headlineText, e_.callToActionText, e_.icon, e_.image})
        if (element) _disablers.push_back(&CreateDisabler(element->sceneObject()));
    CheckForEmptyFields();
    // The loading look and the pool from the moment the view exists, not from its first frame: a
    // list that makes a view in the middle of its rows (as it scrolls) would otherwise give it
    // room for a frame and move every row below it.
    SetLoadingState(true);
    if (pool_) pool_->AddFreeContainer(this);
}

void NativeComponentsContainer::CheckForEmptyFields() {
    const std::pair<const void*, const char*> required[] = {{e_.adChoicesLogo, "_adChoicesLogo"},
                                                            {e_.headlineText, "_headlineText"},
                                                            {e_.icon, "_icon"},
                                                            {e_.callToActionText, "_callToActionText"}};
    // A missing element is logged, not thrown, so the entry carries on with the others; SetFill
    // tests each element for null before using it.
    for (auto [element, name] : required)
        if (!element)
            scene().log().Exception(std::make_exception_ptr(engine::NullReferenceError(name)),
                                    "NativeComponentsContainer");
}

NativeAdBoxColliderDisabler& NativeComponentsContainer::CreateDisabler(engine::SceneObject& nativeElement) const {
    engine::SceneObject* parent = nativeElement.parent();
    auto& companion = parent ? parent->AddChild(nativeElement.name() + " BoxColliderDisabler")
                             : nativeElement.scene().CreateRoot(nativeElement.name() + " BoxColliderDisabler");
    companion.layer = 0;
    auto& rect = companion.AddComponent<engine::RectTransform>();
    if (auto* from = nativeElement.GetComponent<engine::RectTransform>()) engine::CopySizeAndPosition(rect, *from);
    auto& disabler = companion.AddComponent<NativeAdBoxColliderDisabler>(disablerLayerMask_);
    disabler.DependentCollider = nativeElement.GetComponent<engine::physics::BoxCollider>();
    return disabler;
}

void NativeComponentsContainer::OnDestroy() {
    // The pool holds a plain pointer to this view, so it must be dropped before the view is gone.
    // For a view already filled the call does nothing.
    if (pool_) pool_->RemoveFreeContainer(this);
}

void NativeComponentsContainer::SetLoadingState(bool isLoading) {
    switch (_loadingOption) {
        case NativeAdLoadingOption::SetVisibility:
            // Without a canvas group on the entry this option changes nothing.
            if (_canvasGroup) _canvasGroup->alpha = isLoading ? 0.0f : 1.0f;
            return;
        case NativeAdLoadingOption::SetActive:
            sceneObject().SetActive(!isLoading);
            return;
    }
    // Both options return above, so only a value outside the enum gets here; the error text is its
    // number.
    throw engine::ArgumentError(std::to_string(static_cast<int>(_loadingOption)));
}

void NativeComponentsContainer::SetFill(std::shared_ptr<platform::sim::NativeAd> nativeAd) {
    // The entry keeps a share of the ad, so the reference below stays valid. The ad is used at
    // once, so it must not be null.
    nativeAd_ = std::move(nativeAd);
    auto& ad = *nativeAd_;
    SetLoadingState(false);
    // Required elements.
    SetPicture(e_.adChoicesLogo, ad.GetAdChoicesLogoTexture(),
               [&](engine::SceneObject& o) { ad.RegisterAdChoicesLogoGameObject(o); });
    if (e_.headlineText) {
        e_.headlineText->SetText(ad.GetHeadlineText());
        ad.RegisterHeadlineTextGameObject(e_.headlineText->sceneObject());
    }
    SetPicture(e_.icon, ad.GetIconTexture(), [&](engine::SceneObject& o) { ad.RegisterIconImageGameObject(o); });
    // An empty call to action is neither hidden nor registered: the element keeps the text it had.
    if (e_.callToActionText && !ad.GetCallToActionText().empty()) {
        e_.callToActionText->SetText(ad.GetCallToActionText());
        ad.RegisterCallToActionGameObject(e_.callToActionText->sceneObject());
    }
    // Recommended elements.
    if (e_.image) {
        // Only the first picture is used, even when the ad brings several.
        const auto& images = ad.GetImageTextures();
        if (images.empty()) {
            Hide(e_.image);
        } else {
            e_.image->sprite = engine::Sprite::Over(images.front());
            ad.RegisterImageGameObjects({&e_.image->sceneObject()});
        }
    }
    // Both texts take the same steps, so each row pairs an element with its text and the ad's
    // member function that registers it. An empty text hides its element and skips the
    // registration.
    for (auto [element, text, reg] :
         {std::tuple{e_.advertiserText, &ad.GetAdvertiserText(),
                     &platform::sim::NativeAd::RegisterAdvertiserTextGameObject},
          std::tuple{e_.bodyText, &ad.GetBodyText(), &platform::sim::NativeAd::RegisterBodyTextGameObject}}) {
        if (!element) continue;
        if (text->empty()) {
            Hide(element);
            continue;
        }
        element->SetText(*text);
        (ad.*reg)(element->sceneObject());
    }
}

}  // namespace ads::native
