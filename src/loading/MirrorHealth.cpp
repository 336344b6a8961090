#include "loading/MirrorHealth.h"

#include <algorithm>

namespace loading {

std::string MirrorHealth::MirrorOf(const std::string& url) {
    const auto scheme = url.find("://");
    if (scheme == std::string::npos) return url;
    const auto path = url.find('/', scheme + 3);
    return path == std::string::npos ? url : url.substr(0, path);
}

std::vector<std::string> MirrorHealth::Order(std::vector<std::string> urls) const {
    std::stable_sort(urls.begin(), urls.end(),
                     [&](const std::string& a, const std::string& b) { return failures(a) < failures(b); });
    return urls;
}

void MirrorHealth::Failed(const std::string& url) { ++failures_[MirrorOf(url)]; }

void MirrorHealth::Succeeded(const std::string& url) {
    if (auto it = failures_.find(MirrorOf(url)); it != failures_.end()) it->second /= 2;
}

int MirrorHealth::failures(const std::string& url) const {
    const auto it = failures_.find(MirrorOf(url));
    return it == failures_.end() ? 0 : it->second;
}

}  // namespace loading
