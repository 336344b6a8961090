#include "ads/native/NativeAdController.h"

#include <algorithm>

#include "ads/first_network/AdmobController.h"
#include "engine/Errors.h"
#include "engine/Logger.h"
#include "engine/Scene.h"
#include "engine/ThreadCheck.h"

namespace ads::native {

using platform::sim::LoadAdError;

NativeAdController::NativeAdController(std::string adId, first_network::AdmobController& admobController)
    : _retryDelayer(3, admobController.scene().scheduler()),
      _adId(std::move(adId)),
      _admobController(admobController) {}

// Cancels a back-off still waiting in OnFailedToLoad, which then returns without asking for
// another load.
NativeAdController::~NativeAdController() { stop_.request_stop(); }

std::size_t NativeAdController::freeLoadedNativeCount() const {
    engine::MutexLock lock(shared_->mutex);
    return shared_->loaded.size();
}

bool NativeAdController::HasFreeLoadedNativeAd() const { return freeLoadedNativeCount() > 0; }

void NativeAdController::LoadAd() {
    engine::AssertMainThread("NativeAdController::LoadAd");
    if (_adId.empty() || !_admobController.IsInitialized()) return;
    if (static_cast<long long>(freeLoadedNativeCount()) >= _admobController.Parameters().NativePoolSize) return;
    if (shared_->isLoading.load() || _isRecieveNoFill) return;
    // Offline: asked again when the network is back.
    if (!_admobController.requestGate().Pass(weak_.GetLifetime(), [this] { LoadAd(); })) return;
    shared_->isLoading = true;
    auto& sdk = _admobController.sdk();
    const engine::Lifetime life = weak_.GetLifetime();
    // On the SDK's thread: only the shared block, the SDK and the hand-off are touched.
    sdk.LoadNative(
        _adId, platform::sim::AdRequest{},
        [this, shared = shared_, sdk = &sdk, life](std::shared_ptr<platform::sim::NativeAd> ad) {
            shared->isLoading = false;
            {
                engine::MutexLock lock(shared->mutex);
                shared->loaded.push_back(std::move(ad));
            }
            sdk->RunOnMainThread(life, [this] { OnLoaded(); });
        },
        [this, sdk = &sdk, life](LoadAdError error) {
            sdk->RunOnMainThread(
                life, [this, error = std::move(error)]() mutable { OnFailedToLoad(std::move(error)).Forget(); });
        });
}

void NativeAdController::OnLoaded() {
    _retryDelayer.Reset();
    SetFreeFillToFreeContainer();
}

void NativeAdController::SetFreeFillToFreeContainer() {
    if (_freeContainers.empty()) return;
    std::shared_ptr<platform::sim::NativeAd> ad;
    {
        engine::MutexLock lock(shared_->mutex);
        if (shared_->loaded.empty()) return;
        ad = std::move(shared_->loaded.front());
        shared_->loaded.pop_front();
    }
    INativeAdView* container = _freeContainers.back();
    _freeContainers.pop_back();
    _freeAt.erase(container);
    container->SetFill(std::move(ad));
    LoadAd();
}

void NativeAdController::AddFreeContainer(INativeAdView* container) {
    engine::AssertMainThread("NativeAdController::AddFreeContainer");
    if (!container || _freeAt.contains(container)) return;
    // The map keeps the list position that insert returns. Positions in a std::list stay valid
    // while other entries come and go, which is what lets RemoveFreeContainer erase without a
    // search.
    _freeAt.emplace(container, _freeContainers.insert(_freeContainers.end(), container));
    SetFreeFillToFreeContainer();
}

void NativeAdController::RemoveFreeContainer(INativeAdView* container) {
    engine::AssertMainThread("NativeAdController::RemoveFreeContainer");
    if (auto it = _freeAt.find(container); it != _freeAt.end()) {
        // The list entry goes first, because its position is read from the map entry.
        _freeContainers.erase(it->second);
        _freeAt.erase(it);
    }
}

engine::Task<> NativeAdController::OnFailedToLoad(LoadAdError error) {
    shared_->isLoading = false;
    _admobController.log().Info("Admob native ad LoadAdError message is " + error.message);
    if (error.code == platform::sim::kNoFillCode) {
        _isRecieveNoFill = true;
        co_return;
    }
    // The lifetime and the SDK are fetched before the wait, so that nothing of the pool has to be
    // read after it. The error is a by-value parameter for a like reason: the coroutine owns its
    // copy.
    const engine::Lifetime life = weak_.GetLifetime();
    auto& sdk = _admobController.sdk();
    try {
        co_await _retryDelayer.Wait(stop_.get_token());
    } catch (const engine::OperationCanceled&) {
        co_return;  // the pool or its scene is gone
    }
    sdk.RunOnMainThread(life, [this] { LoadAd(); });
}

}  // namespace ads::native
