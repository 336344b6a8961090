#include "engine/InternedName.h"

#include <mutex>
#include <unordered_set>

namespace engine {

const std::string InternedName::kEmpty;

namespace {

struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

}  // namespace

const std::string* InternedName::Intern(std::string_view text) {
    if (text.empty()) return &kEmpty;
    static std::mutex lock;
    // Never destroyed, so that names held by objects torn down at exit stay readable.
    static auto* pool = new std::unordered_set<std::string, Hash, std::equal_to<>>();
    std::lock_guard guard(lock);
    auto it = pool->find(text);
    if (it == pool->end()) it = pool->emplace(text).first;
    return &*it;
}

}  // namespace engine
