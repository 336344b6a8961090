#pragma once
// ContractAdapter: gives a network's full-screen adapter the contract of one ad kind. A network
// writes its full-screen behaviour once (`Impl`, with ShowAd, IsLoaded and LoadAd of its own); its
// interstitial, rewarded and app-open adapters are this template over that behaviour, so that each
// stays a type of its own and cannot end up in the waterfall of another kind.
//
// Threading: that of `Impl`.
#include <utility>

#include "ads/AdsResult.h"

namespace ads {

template <class Contract, class Impl>
class ContractAdapter : public Contract, public Impl {
public:
    using Impl::Impl;

    void ShowAd(AdsCallback callback) final { Impl::ShowAd(std::move(callback)); }
    bool IsLoaded() final { return Impl::IsLoaded(); }
    void LoadAd() final { Impl::LoadAd(); }
};

}  // namespace ads
