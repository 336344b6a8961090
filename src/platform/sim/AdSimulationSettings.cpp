/*
 * Turns a JSON document into the settings of the simulated networks. Load reads and parses the
 * file, then Parse walks the document through a Reader, one section at a time. Each read writes
 * into a struct that already holds its defaults, so an absent key changes nothing, while a wrong
 * type, an unknown key or a value out of range raises ArgumentError with the source and the key's
 * dotted path. A refused document therefore yields no settings at all.
 */
#include "platform/sim/AdSimulationSettings.h"

#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Errors.h"

namespace platform::sim {

using Json = nlohmann::json;

namespace {

// Keeps only a view of the source name, so the string behind it must outlive the reader.
class Reader {
public:
    explicit Reader(std::string_view source) : source_(source) {}

    [[noreturn]] void Fail(const std::string& key, const std::string& what) const {
        throw engine::ArgumentError(std::string(source_) + ": '" + key + "' " + what);
    }

    // Returns the section under key once every name in it has proved allowed; an empty key means
    // parent itself. A missing section comes back as an empty object, so the reads that follow
    // find nothing and keep their defaults. A misspelt fillRat in the first network's banner
    // section is refused as 'first.banner.fillRat'.
    const Json& Object(const Json& parent, const std::string& key, const std::string& path,
                       std::initializer_list<const char*> allowed) const {
        static const Json empty = Json::object();
        const Json* node = &parent;
        if (!key.empty()) {
            auto it = parent.find(key);
            if (it == parent.end()) return empty;
            node = &*it;
        }
        if (!node->is_object()) Fail(path.empty() ? "the document" : path, "must be an object");
        for (auto& [name, value] : node->items()) {
            bool known = false;
            for (const char* a : allowed) known = known || name == a;
            if (!known) Fail(path.empty() ? name : path + "." + name, "is not a known setting");
        }
        return *node;
    }

    void Number(const Json& o, const char* key, const std::string& path, double& out, double min, double max) const {
        auto it = o.find(key);
        if (it == o.end()) return;
        const std::string name = path.empty() ? key : path + "." + key;
        if (!it->is_number()) Fail(name, "must be a number");
        const double v = it->get<double>();
        // Negated so that NaN, which fails both comparisons, is refused too. The limits themselves
        // are allowed: a fillRate of 0 or 1 passes, 1.5 does not.
        if (!(v >= min && v <= max)) {
            std::ostringstream range;
            range << "must lie between " << min << " and " << max;
            Fail(name, range.str());
        }
        out = v;
    }

    void Integer(const Json& o, const char* key, const std::string& path, int& out) const {
        auto it = o.find(key);
        if (it == o.end()) return;
        // A number written as 2.0 is not an integer to the JSON library and is refused. An
        // unsigned value too large for long long turns negative in the conversion, so the lower
        // bound catches it.
        if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 1000)
            Fail(path + "." + key, "must be a whole number from 0 to 1000");
        out = it->get<int>();
    }

    void Boolean(const Json& o, const char* key, const std::string& path, bool& out) const {
        auto it = o.find(key);
        if (it == o.end()) return;
        if (!it->is_boolean()) Fail(path + "." + key, "must be true or false");
        out = it->get<bool>();
    }

    void String(const Json& o, const char* key, const std::string& path, std::string& out) const {
        auto it = o.find(key);
        if (it == o.end()) return;
        if (!it->is_string()) Fail(path + "." + key, "must be a string");
        out = it->get<std::string>();
    }

private:
    std::string_view source_;
};

constexpr double kMaxSeconds = 3600;

void ReadNetwork(const Reader& r, const Json& root, Network network, NetworkSettings& out) {
    const std::string name(ToString(network));
    // All five kinds pass the name check for either network, so that an unserved one reaches the
    // more exact refusal in the loop.
    const Json& n = r.Object(
        root, name, name,
        {"initLatency", "initError", "bannerRefresh", "banner", "interstitial", "rewarded", "appOpen", "native"});
    r.Number(n, "initLatency", name, out.initLatency, 0, kMaxSeconds);
    r.String(n, "initError", name, out.initError);
    r.Number(n, "bannerRefresh", name, out.bannerRefresh, 0, kMaxSeconds);
    for (AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded, AdKind::AppOpen, AdKind::Native}) {
        const std::string kindName(ToString(kind));
        const std::string path = name + "." + kindName;
        if (!Serves(network, kind)) {
            if (n.contains(kindName)) r.Fail(path, "is not served by this network");
            continue;
        }
        KindSettings& k = out.kinds[kind];
        const Json& o = r.Object(n, kindName, path, {"fillRate", "latency", "errorCode", "noFill"});
        r.Number(o, "fillRate", path, k.fillRate, 0, 1);
        r.Number(o, "latency", path, k.latency, 0, kMaxSeconds);
        r.Integer(o, "errorCode", path, k.errorCode);
        r.Boolean(o, "noFill", path, k.noFill);
    }
}

}  // namespace

const KindSettings& NetworkSettings::Kind(AdKind kind) const {
    // Parse makes an entry for each served kind, even for an absent section, so this covers the
    // remaining kinds and settings built by hand. Static because the caller gets a reference.
    static const KindSettings defaults;
    auto it = kinds.find(kind);
    return it == kinds.end() ? defaults : it->second;
}

AdSimulationSettings AdSimulationSettings::Parse(const Json& document, std::string_view source) {
    const Reader r(source);
    AdSimulationSettings s;
    const Json& root = r.Object(document, "", "", {"closeCountdown", "consent", "first", "second"});
    r.Number(root, "closeCountdown", "", s.closeCountdown, 0, kMaxSeconds);
    const Json& c = r.Object(root, "consent", "consent", {"formRequired", "latency", "updateError", "formError"});
    r.Boolean(c, "formRequired", "consent", s.consent.formRequired);
    r.Number(c, "latency", "consent", s.consent.latency, 0, kMaxSeconds);
    r.String(c, "updateError", "consent", s.consent.updateError);
    r.String(c, "formError", "consent", s.consent.formError);
    ReadNetwork(r, root, Network::First, s.first);
    ReadNetwork(r, root, Network::Second, s.second);
    return s;
}

AdSimulationSettings AdSimulationSettings::Load(const std::filesystem::path& file) {
    std::error_code ec;
    // With an error code the check returns false instead of throwing, so a directory or an
    // unreachable path is reported like a missing file.
    if (!std::filesystem::is_regular_file(file, ec))
        throw engine::FileNotFoundError("the ad simulation settings file " + file.string() + " does not exist");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw engine::IoError("the ad simulation settings file " + file.string() + " cannot be read");
    // Exceptions are switched off: a syntax error or an empty file gives a discarded value, which
    // is then turned into an error naming the file.
    Json document = Json::parse(in, nullptr, false);
    if (document.is_discarded())
        throw engine::ArgumentError(file.string() + ": the ad simulation settings are not valid JSON");
    return Parse(document, file.string());
}

}  // namespace platform::sim
