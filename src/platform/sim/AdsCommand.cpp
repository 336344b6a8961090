#include "platform/sim/AdsCommand.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/EnumNames.h"
#include "engine/Errors.h"
#include "platform/sim/AdSimulation.h"

namespace platform::sim {

using Json = nlohmann::json;

namespace {

// The reference points into the command and is valid only as long as that is. A key holding null
// counts as present, so String refuses it for its type and not as missing.
const Json& Field(const Json& command, const char* key) {
    auto it = command.find(key);
    if (it == command.end()) throw engine::ArgumentError(std::string("ads: '") + key + "' is missing");
    return *it;
}

std::string String(const Json& command, const char* key) {
    const Json& v = Field(command, key);
    if (!v.is_string()) throw engine::ArgumentError(std::string("ads: '") + key + "' must be a string");
    return v.get<std::string>();
}

Network NetworkOf(const Json& command) {
    const std::string name = String(command, "network");
    auto n = ParseNetwork(name);
    if (!n) throw engine::ArgumentError("ads: unknown network '" + name + "' (first, second)");
    return *n;
}

// Checks the word only; whether the chosen network serves that kind is for AdSimulation to decide.
AdKind KindOf(const Json& command) {
    const std::string name = String(command, "kind");
    auto k = ParseAdKind(name);
    if (!k)
        throw engine::ArgumentError("ads: unknown kind '" + name +
                                    "' (banner, interstitial, rewarded, appOpen, native)");
    return *k;
}

constexpr engine::EnumName<ConsentStatus> kConsentStatuses[] = {
    {ConsentStatus::Unknown, "unknown"},
    {ConsentStatus::Obtained, "obtained"},
    {ConsentStatus::Declined, "declined"},
};

// How many loads each network was asked for, by kind (banner refreshes of the networks' own
// included), so scripts can tell what went out.
Json RequestCounts(AdSimulation& sim) {
    Json out = Json::object();
    for (Network network : {Network::First, Network::Second}) {
        Json& counts = out[std::string(ToString(network))];
        // Starting each served kind at 0 lets scripts tell "none yet" from "not served". The
        // additions below rely on it too: operator[] creates a missing entry as null, and get<int>
        // on null throws.
        for (AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded, AdKind::AppOpen, AdKind::Native})
            if (Serves(network, kind)) counts[std::string(ToString(kind))] = 0;
    }
    // Two banner requests and one rewarded request leave banner at 2, rewarded at 1 and the other
    // served kinds at 0.
    for (const auto& r : sim.first().requests()) {
        auto& n = out["first"][std::string(ToString(r.kind))];
        n = n.get<int>() + 1;
    }
    for (const auto& placement : sim.second().loads()) {
        const auto kind = SecondNetworkSdk::KindOf(placement);
        if (!kind) continue;  // a placement the network does not know is no ad request
        auto& n = out["second"][std::string(ToString(*kind))];
        n = n.get<int>() + 1;
    }
    return out;
}

Json State(AdSimulation& sim) {
    Json out = {{"ok", true}};
    out["firstInitialized"] = sim.first().initialized();
    out["secondInitialized"] = sim.second().IsInitialized();
    out["adOnScreen"] = sim.presenter().overlay() != nullptr;
    out["consentFormShown"] = sim.presenter().consentFormShown();
    out["consent"] = std::string(engine::NameIn(kConsentStatuses, sim.consent().status(), "unknown"));
    out["requests"] = RequestCounts(sim);
    const NativeAdClicks& clicks = sim.first().nativeClicks();
    out["nativeClicks"] = clicks.clickCount();
    // The key is left out until there is a click to report, so a script has to test for it.
    if (const auto& last = clicks.lastClick())
        out["lastNativeClick"] = {{"asset", last->asset}, {"headline", last->headline}};
    out["advertiserPageShown"] = sim.presenter().advertiserPageShown();
    return out;
}

// The assets of the next native ad: texts as given (absent: empty), pictures drawn when asked for.
NativeAdContent NativeContentOf(const Json& command) {
    // The sample supplies the pictures. Its four texts are replaced in any case, so a text that is
    // not given ends up empty instead of showing the sample's.
    NativeAdContent c = NativeAdContent::Sample(0);
    for (auto [key, out] : {std::pair{"headline", &c.headline}, std::pair{"body", &c.body},
                            std::pair{"callToAction", &c.callToAction}, std::pair{"advertiser", &c.advertiser}})
        *out = command.contains(key) ? String(command, key) : std::string();
    for (auto [key, out] : {std::pair{"icon", &c.icon}, std::pair{"adChoicesLogo", &c.adChoicesLogo}}) {
        auto it = command.find(key);
        // Absent or true keeps the sample's picture; only false removes it.
        if (it == command.end()) continue;
        if (!it->is_boolean()) throw engine::ArgumentError(std::string("ads: '") + key + "' must be true or false");
        if (!it->get<bool>()) *out = nullptr;
    }
    if (auto it = command.find("images"); it != command.end()) {
        if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 10)
            throw engine::ArgumentError("ads: 'images' must be a whole number from 0 to 10");
        // Needs a sample with at least one image. The shared pointer keeps that texture alive
        // while the list is cleared. Without the images key the sample's list stays as it is.
        const auto sample = c.images.front();
        c.images.clear();
        for (int i = 0; i < it->get<int>(); ++i) {
            // Each image is a texture of its own because its name is changed: 3 images get the
            // endings -1, -2 and -3, and 0 leaves the list empty.
            auto copy = std::make_shared<engine::Texture>(*sample);
            copy->name += "-" + std::to_string(i + 1);
            c.images.push_back(std::move(copy));
        }
    }
    return c;
}

// Runs a control operation; its refusals are bad commands here.
template <class F>
void Control(F&& f) {
    // CloseAd and EarnReward raise InvalidOperationError when no ad is on screen; it is raised
    // again as ArgumentError so that callers see one type for a bad command. Other exceptions pass
    // through unchanged.
    try {
        f();
    } catch (const engine::InvalidOperationError& e) {
        throw engine::ArgumentError(std::string("ads: ") + e.what());
    }
}

}  // namespace

Json HandleAdsCommand(AdSimulation& sim, const Json& command) {
    if (!command.is_object()) throw engine::ArgumentError("ads: the command must be a JSON object");
    const std::string action = String(command, "action");
    if (action == "failLoad") {
        int code = 2;
        if (auto it = command.find("code"); it != command.end()) {
            if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 1000)
                throw engine::ArgumentError("ads: 'code' must be a whole number from 0 to 1000");
            code = it->get<int>();
        }
        // Both names are parsed before the call but in no fixed order, so with two bad names
        // either may be the one reported.
        sim.FailNextLoad(NetworkOf(command), KindOf(command), code);
    } else if (action == "failShow") {
        sim.FailNextShow(NetworkOf(command), KindOf(command));
    } else if (action == "close") {
        Control([&] { sim.CloseAd(); });
    } else if (action == "earnReward") {
        Control([&] { sim.EarnReward(); });
    } else if (action == "background") {
        sim.SendToBackground();
    } else if (action == "foreground") {
        sim.ReturnToForeground();
    } else if (action == "expire") {
        sim.ExpireLoadedAds(KindOf(command));
    } else if (action == "consent") {
        // The keys are handled in turn, reset first, so one command can clear the consent and
        // script what comes next. When a later key is refused, the earlier ones have already taken
        // effect.
        if (auto it = command.find("reset"); it != command.end()) {
            if (!it->is_boolean()) throw engine::ArgumentError("ads: 'reset' must be true or false");
            if (it->get<bool>()) sim.consent().Reset();
        }
        if (auto it = command.find("required"); it != command.end()) {
            if (!it->is_boolean()) throw engine::ArgumentError("ads: 'required' must be true or false");
            sim.consent().SetFormRequirement(it->get<bool>() ? FormRequirement::Required
                                                             : FormRequirement::NotRequired);
        }
        for (const char* key : {"failUpdate", "failForm"}) {
            if (!command.contains(key)) continue;
            std::string message = String(command, key);
            // In the settings an empty error text means no failure, so an empty message is refused
            // here instead of being taken as a scripted error.
            if (message.empty())
                throw engine::ArgumentError(std::string("ads: '") + key + "' needs the error's message");
            // Compared as strings, since comparing the char pointers would test addresses and not
            // text.
            if (std::string(key) == "failUpdate")
                sim.consent().FailNextUpdate(std::move(message));
            else
                sim.consent().FailNextForm(std::move(message));
        }
    } else if (action == "nativeAd") {
        sim.first().ScriptNextNative(NativeContentOf(command));
    } else if (action == "state") {
        return State(sim);
    } else {
        throw engine::ArgumentError(
            "ads: unknown action '" + action +
            "' (failLoad, failShow, close, earnReward, background, foreground, expire, consent, nativeAd, state)");
    }
    return Json{{"ok", true}};
}

}  // namespace platform::sim
