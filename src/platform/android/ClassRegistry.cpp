#include "platform/android/ClassRegistry.h"

namespace platform::android {

ClassRegistry& ClassRegistry::Shared() {
    // Never destroyed: handles held in static storage (the opener keeps its class handle for the
    // whole run) are released while the process ends, after any function-local static is gone.
    static ClassRegistry* const registry = new ClassRegistry;
    return *registry;
}

void ClassRegistry::Register(std::string fullName, std::shared_ptr<PlatformClass> implementation) {
    classes_[std::move(fullName)] = std::move(implementation);
}

void ClassRegistry::Unregister(std::string_view fullName) {
    if (auto it = classes_.find(fullName); it != classes_.end()) classes_.erase(it);
}

std::shared_ptr<PlatformClass> ClassRegistry::Find(std::string_view fullName) const {
    auto it = classes_.find(fullName);
    return it == classes_.end() ? nullptr : it->second;
}

ClassRegistry::HandleCounts ClassRegistry::Counts(std::string_view fullName) const {
    auto it = counts_.find(fullName);
    return it == counts_.end() ? HandleCounts{} : it->second;
}

void ClassRegistry::CountMade(std::string_view fullName) {
    auto it = counts_.find(fullName);
    if (it == counts_.end()) it = counts_.emplace(std::string(fullName), HandleCounts{}).first;
    ++it->second.made;
}

void ClassRegistry::CountReleased(std::string_view fullName) {
    auto it = counts_.find(fullName);
    if (it == counts_.end()) it = counts_.emplace(std::string(fullName), HandleCounts{}).first;
    ++it->second.released;
}

}  // namespace platform::android
