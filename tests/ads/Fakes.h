/*
 * The ad fakes write their name and the request into one shared log, so a test can check order
 * across adapters, networks and the factory. Nothing moves on by itself: a loaded ad's show stays
 * open until the test answers it, and consent stays pending until the test ends it. The factory
 * hands ownership of each network to its caller and keeps plain pointers, through which tests
 * reach the adapters inside.
 */
#pragma once
// Fake ad networks for the ads tests: adapters that implement the contracts and are loaded,
// shown and answered by the test, and a factory that hands them to the ads controller.
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ads/AppStateNotifier.h"
#include "ads/FirstNetwork.h"
#include "ads/IAppOpenAd.h"
#include "ads/IBannerAd.h"
#include "ads/IInterAd.h"
#include "ads/IRewardAd.h"
#include "ads/NetworkFactory.h"
#include "ads/SecondNetwork.h"

namespace ads {
// Readable result names in test output.
inline void PrintTo(AdsResult result, std::ostream* out) { *out << ToString(result); }
}  // namespace ads

namespace ads_test {

// What the fakes were asked to do, in order, across all of them ("first.inter.show", ...).
using CallLog = std::vector<std::string>;

// One template serves the three full-screen contracts, and the aliases below pick the base. ShowAd
// stores the callback, and Answer or TakeCallback gives it up, so the fake itself answers a show
// at most once.
template <class TContract>
class FakeFullScreenAd final : public TContract {
public:
    FakeFullScreenAd(std::string name, CallLog* calls) : name_(std::move(name)), calls_(calls) {}

    // The request is logged before the loaded check, so a show refused with NotReady still appears
    // in the log. Showing does not clear the loaded flag, so the same ad can be shown again. A
    // second show before an answer replaces the stored callback.
    void ShowAd(ads::AdsCallback callback) override {
        Record("show");
        if (!loaded) {  // as the real adapters: nothing ready, answered at once
            if (callback) callback(ads::AdsResult::NotReady);
            return;
        }
        showing_ = true;
        callback_ = std::move(callback);
    }
    bool IsLoaded() override { return loaded; }
    // Only logs the request; the ad becomes loaded when the test sets the flag.
    void LoadAd() override { Record("load"); }

    // Ends the show on screen with `result`, as the network would.
    void Answer(ads::AdsResult result) {
        // The state is cleared before the callback runs, so a callback that asks for another show
        // starts a fresh one that is not wiped afterwards. The explicit null is there because a
        // move need not leave its source empty.
        showing_ = false;
        auto callback = std::move(callback_);
        callback_ = nullptr;
        if (callback) callback(result);
    }
    // The callback of the show on screen, to answer from elsewhere (another thread, twice).
    ads::AdsCallback TakeCallback() {
        // The show counts as over from here, and a later Answer calls nothing. The caller decides
        // when, where and how often the returned callback runs.
        showing_ = false;
        return std::exchange(callback_, nullptr);
    }
    bool showing() const { return showing_; }

    bool loaded = false;

private:
    void Record(const char* what) {
        // A null log turns recording off for tests that do not look at the calls.
        if (calls_) calls_->push_back(name_ + "." + what);
    }
    std::string name_;
    CallLog* calls_;
    ads::AdsCallback callback_;
    bool showing_ = false;
};

using FakeInterAd = FakeFullScreenAd<ads::IInterAd>;
using FakeRewardAd = FakeFullScreenAd<ads::IRewardAd>;
using FakeAppOpenAd = FakeFullScreenAd<ads::IAppOpenAd>;

class FakeBannerAd final : public ads::IBannerAd {
public:
    FakeBannerAd(std::string name, CallLog* calls) : name_(std::move(name)), calls_(calls) {}

    ads::Event<ads::IBannerAd&>& OnLoadedEvent() override { return loaded_; }
    // Logged even when the banner is already visible, so repeated requests can be counted.
    void Show() override {
        Record("show");
        visible = true;
    }
    void Hide() override {
        Record("hide");
        visible = false;
    }
    void RaiseLoaded() { loaded_.Invoke(*this); }
    std::size_t subscriberCount() const { return loaded_.subscriberCount(); }

    bool visible = false;

private:
    void Record(const char* what) {
        if (calls_) calls_->push_back(name_ + "." + what);
    }
    std::string name_;
    CallLog* calls_;
    ads::Event<ads::IBannerAd&> loaded_;
};

class FakeAppStateNotifier final : public ads::IAppStateNotifier {
public:
    ads::Event<ads::AppState>& AppStateChanged() override { return event; }
    ads::Event<ads::AppState> event;
};

class FakeFirstNetwork final : public ads::IFirstNetwork {
    CallLog* calls_;  // first: the adapters below record into it

public:
    FakeFirstNetwork(ads::AdmobParameters parameters, ads::TestAds testAds, CallLog* calls)
        : calls_(calls), testAds(testAds), parameters_(std::move(parameters)) {}

    ads::IAppOpenAd& appOpenAd() override { return appOpen; }
    ads::IBannerAd& bannerAd() override { return banner; }
    ads::IInterAd& interAd() override { return inter; }
    ads::IRewardAd& rewardAd() override { return reward; }
    // Writes to the log without a null check, so a network needs a real log even though its
    // adapters can do without one.
    void Initialize() override { calls_->push_back("first.initialize"); }
    const ads::AdmobParameters& parameters() const override { return parameters_; }
    // Chosen anew on each call. The factory sets the external notifier before it returns the
    // network, so its caller gets the same notifier from the start.
    ads::IAppStateNotifier& appStateNotifier() override { return external ? *external : notifier; }

    const ads::TestAds testAds;
    FakeAppOpenAd appOpen{"first.appOpen", calls_};
    FakeBannerAd banner{"first.banner", calls_};
    FakeInterAd inter{"first.inter", calls_};
    FakeRewardAd reward{"first.reward", calls_};
    FakeAppStateNotifier notifier;
    FakeAppStateNotifier* external = nullptr;  // a notifier that outlives the network, when set

private:
    ads::AdmobParameters parameters_;
};

class FakeSecondNetwork final : public ads::ISecondNetwork {
    CallLog* calls_;  // first: the adapters below record into it

public:
    FakeSecondNetwork(ads::UnityAdsParameters parameters, ads::TestAds testAds, CallLog* calls)
        : calls_(calls), testAds(testAds), parameters_(std::move(parameters)) {}

    ads::IBannerAd& bannerAd() override { return banner; }
    ads::IInterAd& interAd() override { return inter; }
    ads::IRewardAd& rewardAd() override { return reward; }
    void StartLoadingAds() override { calls_->push_back("second.start"); }
    const ads::UnityAdsParameters& parameters() const override { return parameters_; }

    const ads::TestAds testAds;
    FakeBannerAd banner{"second.banner", calls_};
    FakeInterAd inter{"second.inter", calls_};
    FakeRewardAd reward{"second.reward", calls_};

private:
    ads::UnityAdsParameters parameters_;
};

class FakeNetworkFactory final : public ads::NetworkFactory {
public:
    explicit FakeNetworkFactory(CallLog* calls) : calls_(calls) {}

    std::unique_ptr<ads::IFirstNetwork> CreateFirstNetwork(const ads::AdmobParameters& parameters, ads::TestAds testAds,
                                                           const ads::NetworkContext&) override {
        calls_->push_back("create.first");
        auto network = std::make_unique<FakeFirstNetwork>(parameters, testAds, calls_);
        // Copied from the factory at this moment; changing the factory's pointer later does not
        // affect a network already created.
        network->external = externalNotifier;
        // Taken before ownership leaves with the return. It does not keep the network alive, and a
        // second create call overwrites it.
        first = network.get();
        return network;
    }
    std::unique_ptr<ads::ISecondNetwork> CreateSecondNetwork(const ads::UnityAdsParameters& parameters,
                                                             ads::TestAds testAds,
                                                             const ads::NetworkContext&) override {
        calls_->push_back("create.second");
        auto network = std::make_unique<FakeSecondNetwork>(parameters, testAds, calls_);
        second = network.get();
        return network;
    }
    void RequestConsent(const ads::NetworkContext&, std::function<void()> onEnded) override {
        calls_->push_back("consent");
        // Stored instead of run, so the caller stays in the waiting state until EndConsent. A
        // second request replaces the earlier handler.
        consentEnded_ = std::move(onEnded);
    }

    // The consent flow ends; a faulty flow may end twice.
    void EndConsent() {
        // The handler is not cleared, so a second call runs it again; before any request this does
        // nothing.
        if (consentEnded_) consentEnded_();
    }

    // Null until the matching create call, and usable only while the network's owner keeps it
    // alive.
    FakeFirstNetwork* first = nullptr;
    FakeSecondNetwork* second = nullptr;
    // To take effect it must be set before CreateFirstNetwork; when null, the network uses its own
    // notifier.
    FakeAppStateNotifier* externalNotifier = nullptr;

private:
    CallLog* calls_;
    std::function<void()> consentEnded_;
};

}  // namespace ads_test
