#pragma once
// MirrorHealth: which mirrors of the origin failed lately, so that the next transfer tries the
// ones that worked first. A mirror's count of recent failures rises with each failed attempt and
// is halved by each success; mirrors with as many failures keep the catalog's order.
//
// Main thread only.
#include <map>
#include <string>
#include <vector>

namespace loading {

class MirrorHealth {
public:
    // `urls` sorted by their mirrors' recent failures, fewest first, the order kept among equals.
    std::vector<std::string> Order(std::vector<std::string> urls) const;
    void Failed(const std::string& url);
    void Succeeded(const std::string& url);
    int failures(const std::string& url) const;

private:
    // "http://host:port" of a URL: failures belong to a mirror, not to one of its files.
    static std::string MirrorOf(const std::string& url);

    std::map<std::string, int> failures_;
};

}  // namespace loading
