#pragma once
// The native ad pool of a first-network controller on the simulated SDK, with views that record
// what they were filled with.
#include <memory>
#include <string>
#include <vector>

#include "ads/first_network/AdmobWorld.h"
#include "ads/native/INativeAdView.h"

namespace testing_support {

// Registers with the pool when created and leaves it when destroyed, as a list entry does.
class RecordingView final : public ads::native::INativeAdView {
public:
    RecordingView(ads::native::NativeAdController& pool, int id, std::vector<int>* fillOrder)
        : pool_(pool), id_(id), fillOrder_(fillOrder) {
        pool_.AddFreeContainer(this);
    }
    ~RecordingView() override { pool_.RemoveFreeContainer(this); }
    RecordingView(const RecordingView&) = delete;
    RecordingView& operator=(const RecordingView&) = delete;

    void SetFill(std::shared_ptr<platform::sim::NativeAd> nativeAd) override {
        ++fills;
        ad = std::move(nativeAd);
        if (fillOrder_) fillOrder_->push_back(id_);
    }

    int fills = 0;
    std::shared_ptr<platform::sim::NativeAd> ad;

private:
    ads::native::NativeAdController& pool_;
    int id_;
    std::vector<int>* fillOrder_;
};

inline ads::AdmobParameters WithPoolSize(int size) {
    ads::AdmobParameters p = Configured();
    p.NativePoolSize = size;
    return p;
}

struct NativePoolWorld : AdmobWorld {
    explicit NativePoolWorld(int poolSize = 1, platform::sim::AdSimulationSettings settings = QuietSettings())
        : AdmobWorld(std::move(settings), TestAds::No, WithPoolSize(poolSize)) {}

    ads::native::NativeAdController& pool() { return admob->NativeAdController(); }
    std::unique_ptr<RecordingView> View(int id) { return std::make_unique<RecordingView>(pool(), id, &fillOrder); }
    std::size_t Requests() { return RequestCount(AdKind::Native); }
    // Waits until no native request is under way.
    bool Settled() {
        return w.Until([&] { return !pool().isLoading(); });
    }

    std::vector<int> fillOrder;
};

}  // namespace testing_support
