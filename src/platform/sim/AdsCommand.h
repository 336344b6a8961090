#pragma once
// The automation command that scripts the simulated networks: {"cmd":"ads","action":A,...}.
//
//   {"action":"failLoad","network":"first"|"second","kind":K,"code":N}  next load of K fails with
//                                                        code N (default 2; 3 = no fill)
//   {"action":"failShow","network":...,"kind":K}        next show of K fails to display
//   {"action":"close"}                                   close the full-screen ad on screen
//   {"action":"earnReward"}                              end the countdown (grants a reward)
//   {"action":"background"} / {"action":"foreground"}    the app leaves / returns
//   {"action":"expire","kind":K}                         the first network's loaded K ads expire
//   {"action":"consent","required":B,"failUpdate":"msg","failForm":"msg"}   (each key optional)
//   {"action":"nativeAd","headline":"..","body":"..","callToAction":"..","advertiser":"..",
//    "icon":B,"adChoicesLogo":B,"images":N}              the assets of the next native ad that
//                                                        fills: a text left out is absent, as is
//                                                        a picture set to false; N images (default 1)
//   {"action":"state"}                                   what is on screen and started;
//                                                        "requests": the loads each network was
//                                                        asked for, by kind; the taps on native
//                                                        ads ("nativeClicks", "lastNativeClick",
//                                                        "advertiserPageShown")
//
// K is "banner", "interstitial", "rewarded", "appOpen" or "native". The answer is {"ok":true,...}; a bad
// command raises engine::ArgumentError saying what is wrong. Main thread only.
#include <nlohmann/json_fwd.hpp>

namespace platform::sim {

class AdSimulation;

nlohmann::json HandleAdsCommand(AdSimulation& simulation, const nlohmann::json& command);

}  // namespace platform::sim
