#pragma once

namespace ads {

// Whether the networks serve test ads (sample ad unit ids, test mode), from GeneralAdSettings.IsTestAds.
enum class TestAds { No, Yes };

inline TestAds ToTestAds(bool isTestAds) { return isTestAds ? TestAds::Yes : TestAds::No; }

}  // namespace ads
