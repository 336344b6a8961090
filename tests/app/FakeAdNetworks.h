#pragma once
// Ad networks that record what the ads controller asks of them, for tests that drive the real
// controller. The consent flow ends at once; every adapter answers on the main thread.
#include <memory>
#include <vector>

#include "ads/AdsController.h"
#include "ads/NetworkFactory.h"

namespace adtest {

template <class Contract>
class FakeFullScreenAd : public Contract {
public:
    bool loaded = false;
    ads::AdsResult answer = ads::AdsResult::NotWatched;  // not Watched: no cooldown between shows
    int shows = 0;                                       // requests that reached this adapter

    void ShowAd(ads::AdsCallback callback) override {
        ++shows;
        const ads::AdsResult result = loaded ? answer : ads::AdsResult::NotReady;
        if (callback) callback(result);
    }
    bool IsLoaded() override { return loaded; }
    void LoadAd() override {}
};

class FakeBanner : public ads::IBannerAd {
public:
    int shows = 0, hides = 0;
    bool visible = false;
    ads::Event<ads::IBannerAd&>& OnLoadedEvent() override { return loaded_; }
    void Show() override { ++shows, visible = true; }
    void Hide() override { ++hides, visible = false; }
    void RaiseLoaded() { loaded_.Invoke(*this); }

private:
    ads::Event<ads::IBannerAd&> loaded_;
};

class FakeAppState : public ads::IAppStateNotifier {
public:
    ads::Event<ads::AppState>& AppStateChanged() override { return event_; }

private:
    ads::Event<ads::AppState> event_;
};

// Its inter and app-open adapters are loaded and its banner loads as soon as it starts.
class FakeFirstNetwork : public ads::IFirstNetwork {
public:
    FakeFirstNetwork() { inter.loaded = true; }
    ads::IAppOpenAd& appOpenAd() override { return appOpen; }
    ads::IBannerAd& bannerAd() override { return banner; }
    ads::IInterAd& interAd() override { return inter; }
    ads::IRewardAd& rewardAd() override { return reward; }
    void Initialize() override { banner.RaiseLoaded(); }
    const ads::AdmobParameters& parameters() const override { return parameters_; }
    ads::IAppStateNotifier& appStateNotifier() override { return appState_; }

    FakeFullScreenAd<ads::IAppOpenAd> appOpen;
    FakeFullScreenAd<ads::IInterAd> inter;
    FakeFullScreenAd<ads::IRewardAd> reward;
    FakeBanner banner;

private:
    ads::AdmobParameters parameters_;
    FakeAppState appState_;
};

class FakeSecondNetwork : public ads::ISecondNetwork {
public:
    ads::IBannerAd& bannerAd() override { return banner; }
    ads::IInterAd& interAd() override { return inter; }
    ads::IRewardAd& rewardAd() override { return reward; }
    void StartLoadingAds() override {}
    const ads::UnityAdsParameters& parameters() const override { return parameters_; }

    FakeFullScreenAd<ads::IInterAd> inter;
    FakeFullScreenAd<ads::IRewardAd> reward;
    FakeBanner banner;

private:
    ads::UnityAdsParameters parameters_;
};

// Hands the networks to the controller and keeps a view of the first one for the test.
class FakeNetworkFactory : public ads::NetworkFactory {
public:
    explicit FakeNetworkFactory(FakeFirstNetwork*& first) : first_(first) {}
    std::unique_ptr<ads::IFirstNetwork> CreateFirstNetwork(const ads::AdmobParameters&, ads::TestAds,
                                                           const ads::NetworkContext&) override {
        auto network = std::make_unique<FakeFirstNetwork>();
        first_ = network.get();
        return network;
    }
    std::unique_ptr<ads::ISecondNetwork> CreateSecondNetwork(const ads::UnityAdsParameters&, ads::TestAds,
                                                             const ads::NetworkContext&) override {
        return std::make_unique<FakeSecondNetwork>();
    }
    void RequestConsent(const ads::NetworkContext&, std::function<void()> onEnded) override { onEnded(); }

private:
    FakeFirstNetwork*& first_;
};

// Adds a controller over fake networks to `object`; `first` then points at its first network.
inline ads::AdsController& AddFakeAdsController(engine::SceneObject& object, FakeFirstNetwork*& first) {
    auto& controller = object.AddComponent<ads::AdsController>();
    controller._adSettings.AdCoolDown = 0;
    controller._networkFactory = std::make_unique<FakeNetworkFactory>(first);
    return controller;
}

}  // namespace adtest
