#pragma once
// The desktop's reachability: the machine counts as online when a default route leads through an
// interface (other than loopback) that is up and has an address that is not link-local. `--offline`
// and the automation command put an override on top of that.
//
// Threading:
// 1. Any thread may call IsReachable and SetOverride; the override is an atomic value.
#include <atomic>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/Reachability.h"

namespace platform {

// Where the kernel lists its routes; tests point these at files of their own.
struct RouteTables {
    std::filesystem::path ipv4 = "/proc/net/route";
    std::filesystem::path ipv6 = "/proc/net/ipv6_route";
};

class SystemReachability final : public Reachability {
public:
    explicit SystemReachability(RouteTables tables = {});

    bool IsReachable() override;

    // A value makes IsReachable answer it without looking; none goes back to the real check.
    void SetOverride(std::optional<bool> reachable);
    std::optional<bool> overrideValue() const;

    // Names of the interfaces that carry a usable default route, from both route tables. A table
    // that cannot be read lists none.
    std::vector<std::string> DefaultRouteInterfaces() const;

    // The parsing of the two tables, in the kernel's text formats. Routes through loopback and
    // reject routes ("unreachable") are not usable.
    static std::vector<std::string> ParseIpv4DefaultRoutes(std::istream& table);
    static std::vector<std::string> ParseIpv6DefaultRoutes(std::istream& table);

    // Interfaces, other than loopback, that are up and running and have an address that is not
    // link-local.
    static std::vector<std::string> UsableInterfaces();

private:
    // -1 no override, 0 offline, 1 online.
    std::atomic<int> override_{-1};
    RouteTables tables_;
};

}  // namespace platform
