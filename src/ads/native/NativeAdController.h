#pragma once
// NativeAdController: loads native ads of the first network one request at a time and hands each
// to a view that waits for one. Loaded ads wait first-in first-out; free views are served
// last-registered first. A view is filled once.
//
// A request starts only when the network is initialized, fewer than NativePoolSize ads wait, none
// is under way and the network has not answered "no fill" (which stops native loading for the
// run). Failures retry after the back-off of a RequestRetryDelayer with MaxRetryAttempt 3. While the
// network cannot be reached a request waits at the app's AdRequestGate instead of going out.
//
// Threading:
// 1. LoadAd, AddFreeContainer, RemoveFreeContainer and the fill run on the main thread.
// 2. A loaded ad arrives on the SDK's thread: it clears the loading flag and joins the queue
//    there (both shared with the main thread: an atomic and a locked queue), and hands the fill
//    to the main thread. A failure is handed to the main thread whole (the back-off waits there).
// 3. What the SDK's thread touches lives in a shared block, so an answer arriving after the pool
//    is gone touches nothing of it.
#include <atomic>
#include <deque>
#include <list>
#include <memory>
#include <stop_token>
#include <string>
#include <unordered_map>

#include "ads/RequestRetryDelayer.h"
#include "ads/native/INativeAdView.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/ThreadAnnotations.h"
#include "engine/WeakFactory.h"
#include "platform/sim/FirstNetworkTypes.h"

namespace ads::first_network {
class AdmobController;
}

namespace ads::native {

class NativeAdController {
public:
    NativeAdController(std::string adId, first_network::AdmobController& admobController);
    ~NativeAdController();
    NativeAdController(const NativeAdController&) = delete;
    NativeAdController& operator=(const NativeAdController&) = delete;

    void LoadAd();
    // Registers an empty view; it is filled at once when an ad waits.
    void AddFreeContainer(INativeAdView* container);
    // Unregisters a view; one that is not free (filled, or never registered) is ignored.
    void RemoveFreeContainer(INativeAdView* container);
    bool HasFreeLoadedNativeAd() const;

    // Inspection.
    bool isLoading() const { return shared_->isLoading.load(); }
    bool isRecieveNoFill() const { return _isRecieveNoFill; }
    std::size_t freeContainerCount() const { return _freeContainers.size(); }
    std::size_t freeLoadedNativeCount() const;
    const RequestRetryDelayer& retryDelayer() const { return _retryDelayer; }

private:
    // Shared with the SDK's thread.
    struct Shared {
        mutable engine::Mutex mutex;
        std::deque<std::shared_ptr<platform::sim::NativeAd>> loaded GUARDED_BY(mutex);
        std::atomic<bool> isLoading{false};
    };

    void SetFreeFillToFreeContainer();
    void OnLoaded();
    engine::Task<> OnFailedToLoad(platform::sim::LoadAdError error);

    RequestRetryDelayer _retryDelayer;
    std::list<INativeAdView*> _freeContainers;
    // Where each free view sits in _freeContainers: a list page of thousands of views leaves, and
    // unregisters them one by one, without a walk of the list for each.
    std::unordered_map<INativeAdView*, std::list<INativeAdView*>::iterator> _freeAt;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();  // _freeLoadedNative and _isLoading
    const std::string _adId;
    first_network::AdmobController& _admobController;
    bool _isRecieveNoFill = false;
    std::stop_source stop_;
    engine::WeakFactory weak_;  // last: see WeakFactory.h
};

}  // namespace ads::native
