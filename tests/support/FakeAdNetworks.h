#pragma once
// Fake ad networks for tests that drive the real ads controller: adapters that implement the
// contracts and record what they were asked ("first.inter.show", ...), and a factory that hands
// them to the controller. How they answer is one policy, set per test:
// - held (the default): a show stays on screen until the test calls Answer(), the consent flow
//   until EndConsent(), and the banner loads when the test raises it;
// - AnsweringAtOnce(): every show of a loaded ad is answered at once, consent ends at once and
//   the first network's banner loads as the network starts.
// Everything answers on the calling thread unless the test takes a callback elsewhere.
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdsController.h"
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

namespace testing_support {

// What the fakes were asked to do, in order, across all of them.
using CallLog = std::vector<std::string>;

class FakeFirstNetwork;

struct FakeAdPolicy {
    // A loaded ad's show is answered at once with this; without it the show is held.
    std::optional<ads::AdsResult> answer;
    bool consentEndsAtOnce = false;
    bool bannerLoadsOnInitialize = false;                   // the first network's banner
    bool secondNetwork = true;                              // false: the factory makes none
    std::string firstName = "first";                        // what the first network's calls begin with ("" for none)
    std::function<void(FakeFirstNetwork&)> onFirstNetwork;  // set-up of each new first network
};

// Shows answered as closed early (no cooldown starts), consent at once, the banner loaded at start.
inline FakeAdPolicy AnsweringAtOnce() {
    FakeAdPolicy policy;
    policy.answer = ads::AdsResult::NotWatched;
    policy.consentEndsAtOnce = true;
    policy.bannerLoadsOnInitialize = true;
    return policy;
}

// "first" + "inter" -> "first.inter"; a nameless network's adapters go by their own names.
inline std::string CallName(const std::string& network, const std::string& adapter) {
    return network.empty() ? adapter : network + "." + adapter;
}

template <class TContract>
class FakeFullScreenAd final : public TContract {
public:
    FakeFullScreenAd(std::string name, CallLog* calls, std::optional<ads::AdsResult> answer = std::nullopt)
        : answer(answer), name_(std::move(name)), calls_(calls) {}

    void ShowAd(ads::AdsCallback callback) override {
        ++shows;
        Record("show");
        if (!loaded) {  // as the real adapters: nothing ready, answered at once
            std::move(callback).Run(ads::AdsResult::NotReady);
            return;
        }
        if (answer) {
            std::move(callback).Run(*answer);
            return;
        }
        showing_ = true;
        callback_ = std::move(callback);
    }
    bool IsLoaded() override { return loaded; }
    void LoadAd() override { Record("load"); }

    // Ends the show on screen with `result`, as the network would.
    void Answer(ads::AdsResult result) {
        showing_ = false;
        auto callback = std::move(callback_);
        callback_ = nullptr;
        std::move(callback).Run(result);
    }
    // The callback of the show on screen, to answer from elsewhere (another thread, twice).
    ads::AdsCallback TakeCallback() {
        showing_ = false;
        return std::exchange(callback_, nullptr);
    }
    bool showing() const { return showing_; }

    bool loaded = false;
    std::optional<ads::AdsResult> answer;  // see FakeAdPolicy::answer
    int shows = 0;                         // requests that reached this adapter

private:
    void Record(const char* what) {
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
    void Show() override {
        ++shows;
        Record("show");
        visible = true;
    }
    void Hide() override {
        ++hides;
        Record("hide");
        visible = false;
    }
    void RaiseLoaded() { loaded_.Invoke(*this); }
    std::size_t subscriberCount() const { return loaded_.subscriberCount(); }

    bool visible = false;
    int shows = 0, hides = 0;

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
    std::string name_;

public:
    FakeFirstNetwork(ads::AdmobParameters parameters, ads::TestAds testAds, CallLog* calls, const FakeAdPolicy& policy)
        : calls_(calls),
          name_(policy.firstName),
          testAds(testAds),
          appOpen{CallName(name_, "appOpen"), calls_, policy.answer},
          banner{CallName(name_, "banner"), calls_},
          inter{CallName(name_, "inter"), calls_, policy.answer},
          reward{CallName(name_, "reward"), calls_, policy.answer},
          bannerLoadsOnInitialize_(policy.bannerLoadsOnInitialize),
          parameters_(std::move(parameters)) {}

    ads::IAppOpenAd& appOpenAd() override { return appOpen; }
    ads::IBannerAd& bannerAd() override { return banner; }
    ads::IInterAd& interAd() override { return inter; }
    ads::IRewardAd& rewardAd() override { return reward; }
    void Initialize() override {
        calls_->push_back(CallName(name_, "initialize"));
        if (bannerLoadsOnInitialize_) banner.RaiseLoaded();
    }
    const ads::AdmobParameters& parameters() const override { return parameters_; }
    ads::IAppStateNotifier& appStateNotifier() override { return external ? *external : notifier; }

    const ads::TestAds testAds;
    FakeAppOpenAd appOpen;
    FakeBannerAd banner;
    FakeInterAd inter;
    FakeRewardAd reward;
    FakeAppStateNotifier notifier;
    FakeAppStateNotifier* external = nullptr;  // a notifier that outlives the network, when set

private:
    bool bannerLoadsOnInitialize_;
    ads::AdmobParameters parameters_;
};

class FakeSecondNetwork final : public ads::ISecondNetwork {
    CallLog* calls_;  // first: the adapters below record into it

public:
    FakeSecondNetwork(ads::UnityAdsParameters parameters, ads::TestAds testAds, CallLog* calls,
                      const FakeAdPolicy& policy)
        : calls_(calls),
          testAds(testAds),
          banner{"second.banner", calls_},
          inter{"second.inter", calls_, policy.answer},
          reward{"second.reward", calls_, policy.answer},
          parameters_(std::move(parameters)) {}

    ads::IBannerAd& bannerAd() override { return banner; }
    ads::IInterAd& interAd() override { return inter; }
    ads::IRewardAd& rewardAd() override { return reward; }
    void StartLoadingAds() override { calls_->push_back("second.start"); }
    const ads::UnityAdsParameters& parameters() const override { return parameters_; }

    const ads::TestAds testAds;
    FakeBannerAd banner;
    FakeInterAd inter;
    FakeRewardAd reward;

private:
    ads::UnityAdsParameters parameters_;
};

class FakeNetworkFactory final : public ads::NetworkFactory {
public:
    // Records into `calls`, or into a log of its own when there is none.
    explicit FakeNetworkFactory(CallLog* calls = nullptr, FakeAdPolicy policy = {})
        : calls_(calls ? calls : &ownCalls_), policy_(std::move(policy)) {}

    std::unique_ptr<ads::IFirstNetwork> CreateFirstNetwork(const ads::AdmobParameters& parameters, ads::TestAds testAds,
                                                           const ads::NetworkContext&) override {
        calls_->push_back("create.first");
        auto network = std::make_unique<FakeFirstNetwork>(parameters, testAds, calls_, policy_);
        network->external = externalNotifier;
        if (policy_.onFirstNetwork) policy_.onFirstNetwork(*network);
        first = network.get();
        return network;
    }
    std::unique_ptr<ads::ISecondNetwork> CreateSecondNetwork(const ads::UnityAdsParameters& parameters,
                                                             ads::TestAds testAds,
                                                             const ads::NetworkContext&) override {
        calls_->push_back("create.second");
        if (!policy_.secondNetwork) return nullptr;
        auto network = std::make_unique<FakeSecondNetwork>(parameters, testAds, calls_, policy_);
        second = network.get();
        return network;
    }
    void RequestConsent(const ads::NetworkContext&, std::function<void()> onEnded) override {
        calls_->push_back("consent");
        if (policy_.consentEndsAtOnce) {
            onEnded();
            return;
        }
        consentEnded_ = std::move(onEnded);
    }

    // The privacy choices answer at once: shown and answered.
    void ShowPrivacyOptions(const ads::NetworkContext&,
                            std::function<void(std::optional<std::string> error)> onDismissed) override {
        calls_->push_back("privacyOptions");
        if (onDismissed) onDismissed(std::nullopt);
    }

    // The consent flow ends; a faulty flow may end twice.
    void EndConsent() {
        if (consentEnded_) consentEnded_();
    }

    FakeFirstNetwork* first = nullptr;
    FakeSecondNetwork* second = nullptr;
    FakeAppStateNotifier* externalNotifier = nullptr;

private:
    CallLog ownCalls_;
    CallLog* calls_;
    FakeAdPolicy policy_;
    std::function<void()> consentEnded_;
};

// Adds a controller without cooldown over fake networks to `object`; the factory it gives back
// stays owned by the controller and shows the networks it made.
inline FakeNetworkFactory& AddFakeAdsController(engine::SceneObject& object, FakeAdPolicy policy,
                                                CallLog* calls = nullptr) {
    auto& controller = object.AddComponent<ads::AdsController>();
    controller._adSettings.AdCoolDown = 0;
    auto factory = std::make_unique<FakeNetworkFactory>(calls, std::move(policy));
    auto& view = *factory;
    controller._networkFactory = std::move(factory);
    return view;
}

}  // namespace testing_support
