#pragma once
// NativeAd: one loaded native ad of the simulated first network. Its assets are a headline, body,
// call to action and advertiser text, an icon, an ad-choices logo and a list of images; any of them
// may be missing (an empty text, a null picture, an empty list).
//
// Threading: created on the SDK's thread and handed over whole; after that it is read and
// registered with on the main thread only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Texture.h"

namespace engine {
class SceneObject;
}

namespace platform::sim {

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

class NativeAd {
public:
    NativeAd(std::string adUnitId, NativeAdContent content)
        : adUnitId_(std::move(adUnitId)), content_(std::move(content)) {}

    const std::string& adUnitId() const { return adUnitId_; }
    const std::string& GetHeadlineText() const { return content_.headline; }
    const std::string& GetBodyText() const { return content_.body; }
    const std::string& GetCallToActionText() const { return content_.callToAction; }
    const std::string& GetAdvertiserText() const { return content_.advertiser; }
    const std::shared_ptr<const engine::Texture>& GetIconTexture() const { return content_.icon; }
    const std::shared_ptr<const engine::Texture>& GetAdChoicesLogoTexture() const { return content_.adChoicesLogo; }
    const std::vector<std::shared_ptr<const engine::Texture>>& GetImageTextures() const { return content_.images; }

    // The scene objects that are this ad's click areas, one per asset kind (a list for images).
    void RegisterAdChoicesLogoGameObject(engine::SceneObject& o) { registered_["adChoicesLogo"] = {&o}; }
    void RegisterHeadlineTextGameObject(engine::SceneObject& o) { registered_["headline"] = {&o}; }
    void RegisterIconImageGameObject(engine::SceneObject& o) { registered_["icon"] = {&o}; }
    void RegisterCallToActionGameObject(engine::SceneObject& o) { registered_["callToAction"] = {&o}; }
    void RegisterAdvertiserTextGameObject(engine::SceneObject& o) { registered_["advertiser"] = {&o}; }
    void RegisterBodyTextGameObject(engine::SceneObject& o) { registered_["body"] = {&o}; }
    void RegisterImageGameObjects(std::vector<engine::SceneObject*> objects) {
        registered_["image"] = std::move(objects);
    }
    const std::map<std::string, std::vector<engine::SceneObject*>>& registered() const { return registered_; }

private:
    std::map<std::string, std::vector<engine::SceneObject*>> registered_;
    std::string adUnitId_;
    NativeAdContent content_;
};

}  // namespace platform::sim
