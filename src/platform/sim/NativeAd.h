#pragma once
// NativeAd: one loaded native ad of the simulated first network. Its assets are a headline, body,
// call to action and advertiser text, an icon, an ad-choices logo and a list of images; any of them
// may be missing (an empty text, a null picture, an empty list).
//
// The elements an ad's view registers are its click areas: the network takes a tap inside an
// element's box collider (see NativeAdClicks).
//
// Threading: created on the SDK's thread and handed over whole; after that it is read and
// registered with on the main thread only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Texture.h"

namespace platform::sim {

class NativeAdClicks;

struct NativeAdContent {
    std::string headline;
    std::string body;
    std::string callToAction;
    std::string advertiser;
    std::shared_ptr<const engine::Texture> icon;
    std::shared_ptr<const engine::Texture> adChoicesLogo;
    std::vector<std::shared_ptr<const engine::Texture>> images;

    // The network's sample ad: every asset set, pictures drawn in code.
    static NativeAdContent Sample(int number);
};

class NativeAd : public std::enable_shared_from_this<NativeAd> {
public:
    // `clicks` (the network's, outliving the scene) learns of the ad when it registers an element;
    // null: the ad's elements take no taps.
    NativeAd(std::string adUnitId, NativeAdContent content, NativeAdClicks* clicks = nullptr)
        : adUnitId_(std::move(adUnitId)), content_(std::move(content)), clicks_(clicks) {}

    const std::string& adUnitId() const { return adUnitId_; }
    const std::string& GetHeadlineText() const { return content_.headline; }
    const std::string& GetBodyText() const { return content_.body; }
    const std::string& GetCallToActionText() const { return content_.callToAction; }
    const std::string& GetAdvertiserText() const { return content_.advertiser; }
    const std::shared_ptr<const engine::Texture>& GetIconTexture() const { return content_.icon; }
    const std::shared_ptr<const engine::Texture>& GetAdChoicesLogoTexture() const { return content_.adChoicesLogo; }
    const std::vector<std::shared_ptr<const engine::Texture>>& GetImageTextures() const { return content_.images; }

    // The scene objects that are this ad's click areas, one per asset kind (a list for images).
    void RegisterAdChoicesLogoGameObject(engine::SceneObject& o) { Register("adChoicesLogo", {&o}); }
    void RegisterHeadlineTextGameObject(engine::SceneObject& o) { Register("headline", {&o}); }
    void RegisterIconImageGameObject(engine::SceneObject& o) { Register("icon", {&o}); }
    void RegisterCallToActionGameObject(engine::SceneObject& o) { Register("callToAction", {&o}); }
    void RegisterAdvertiserTextGameObject(engine::SceneObject& o) { Register("advertiser", {&o}); }
    void RegisterBodyTextGameObject(engine::SceneObject& o) { Register("body", {&o}); }
    void RegisterImageGameObjects(const std::vector<engine::SceneObject*>& objects);
    using Registered = std::map<std::string, std::vector<engine::Ref<engine::SceneObject>>>;
    const Registered& registered() const { return registered_; }

private:
    void Register(const std::string& asset, const std::vector<engine::SceneObject*>& objects);

    Registered registered_;
    std::string adUnitId_;
    NativeAdContent content_;
    NativeAdClicks* clicks_;
    bool joined_ = false;
};

}  // namespace platform::sim
