/*
 * Puts simulated ads, banners, the advertiser page and the consent form into the attached scene.
 * Attach must come first: without a scene the show calls return false and CreateBanner returns an
 * empty ref. Each view is built from a template by BuildRoot and remembered in a member, which
 * blocks a second one of its kind. The full-screen views also register a modal key handler bound
 * to their root's lifetime.
 */
#include "platform/sim/AdPresenter.h"

#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ThreadCheck.h"

namespace platform::sim {

namespace {
engine::SceneObject& BuildRoot(engine::Scene& scene, const engine::Template& templ) {
    engine::SceneObject* root = nullptr;
    // Built as one piece, so that the components wake only when the whole tree exists.
    scene.Compose(
        [&](engine::Scene& s) {
            // The result leaves the callback through the captured pointer, which is dereferenced
            // right after Compose, so this relies on Compose running the callback before it
            // returns.
            root = &s.CreateRoot(templ.name);
            templ.build(*root);
        },
        nullptr);
    return *root;
}
}  // namespace

void AdPresenter::Attach(engine::Scene& scene) {
    engine::AssertMainThread("AdPresenter::Attach");
    scene_ = &scene;
}

void AdPresenter::Detach(engine::Scene& scene) {
    // A scene that is no longer the current one is ignored, so when a new scene attaches before
    // the old one detaches, the new scene's views are kept.
    if (scene_ != &scene) return;
    scene_ = nullptr;
    overlay_ = nullptr;
    bannerCanvas_ = nullptr;
    consentForm_ = nullptr;
    advertiserPage_ = nullptr;
}

bool AdPresenter::ShowFullScreen(OverlayLook look, std::function<void()> onCountdownEnded,
                                 std::function<void(CountdownState)> onClosed) {
    engine::AssertMainThread("AdPresenter::ShowFullScreen");
    // Only Detach clears overlay_ explicitly, so showing another ad in the same scene relies on it
    // testing false once the closed overlay is gone.
    if (!scene_ || overlay_) return false;
    auto& root =
        BuildRoot(*scene_, AdOverlayTemplate(std::move(look), std::move(onCountdownEnded), std::move(onClosed)));
    overlay_ = root.GetComponent<AdOverlayView>();
    // Modal like the consent form: the page below must not act on the back key while the ad is up.
    scene_->input().AddModalKeyHandler(root.lifetime(), [](engine::Key) { return true; });
    return true;
}

engine::Ref<engine::SceneObject> AdPresenter::CreateBanner(const std::string& headline, TestMode testMode,
                                                           Visibility visibility) {
    engine::AssertMainThread("AdPresenter::CreateBanner");
    if (!scene_) return {};
    // The canvas is built on first use and shared by later banners. Detach forgets it, so the next
    // scene gets its own.
    if (!bannerCanvas_) bannerCanvas_ = &BuildRoot(*scene_, BannerCanvasTemplate());
    auto& banner = engine::Instantiate(BannerTemplate(headline, testMode), *bannerCanvas_);
    banner.SetActive(visibility == Visibility::Visible);
    return banner;
}

void AdPresenter::SetBannerVisibility(const engine::Ref<engine::SceneObject>& banner, Visibility visibility) {
    engine::AssertMainThread("AdPresenter::SetBannerVisibility");
    if (auto* b = banner.get()) b->SetActive(visibility == Visibility::Visible);
}

void AdPresenter::RemoveBanner(const engine::Ref<engine::SceneObject>& banner) {
    engine::AssertMainThread("AdPresenter::RemoveBanner");
    if (auto* b = banner.get()) b->scene().Destroy(*b);
}

bool AdPresenter::ShowAdvertiserPage(AdvertiserPageLook look) {
    engine::AssertMainThread("AdPresenter::ShowAdvertiserPage");
    if (!scene_ || advertiserPage_) return false;
    // Looks the page up through the member at the time of the call, so a call with no page left
    // does nothing. The presenter is captured by pointer and must outlive the page.
    auto close = [self = this] {
        if (auto* page = self->advertiserPage_.get()) page->scene().Destroy(*page);
    };
    auto& root = BuildRoot(*scene_, AdvertiserPageTemplate(std::move(look), close));
    advertiserPage_ = &root;
    scene_->input().AddModalKeyHandler(root.lifetime(), [close](engine::Key key) {
        // Back closes the page; other keys are swallowed too, since the handler returns true for
        // each of them.
        if (key == engine::Key::Back) close();
        return true;
    });
    return true;
}

bool AdPresenter::ShowConsentForm(ConsentTexts texts, std::function<void(ConsentChoice)> onAnswer) {
    engine::AssertMainThread("AdPresenter::ShowConsentForm");
    if (!scene_ || consentForm_) return false;
    // The answer function is copied into the template and the key handler. The flag is shared so
    // that all copies see the first answer; a plain captured bool would give each copy its own.
    auto answered = std::make_shared<bool>(false);
    engine::Scene* scene = scene_;
    auto* self = this;
    auto answer = [answered, onAnswer = std::move(onAnswer), self](ConsentChoice choice) {
        // One answer per form, however often the buttons are pressed in the frame it closes.
        if (*answered) return;
        *answered = true;
        // The form is told to go before onAnswer runs, so the receiver is called after the form's
        // destruction has been requested.
        if (auto* form = self->consentForm_.get()) form->scene().Destroy(*form);
        onAnswer(choice);
    };
    auto& root = BuildRoot(*scene, ConsentFormTemplate(std::move(texts), answer));
    consentForm_ = &root;
    // The form is modal: no key press reaches the page below it.
    scene->input().AddModalKeyHandler(root.lifetime(), [answer](engine::Key key) {
        // The keys take the same path as the buttons, so Enter followed by Back in the closing
        // frame still reports only Accepted.
        if (key == engine::Key::Enter) answer(ConsentChoice::Accepted);
        if (key == engine::Key::Back) answer(ConsentChoice::Declined);
        return true;
    });
    return true;
}

}  // namespace platform::sim
