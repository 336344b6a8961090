/*
 * Judges reachability from the machine's own state, without sending anything: some interface must
 * both carry a default route and be up with an address that is not link-local. The routes come
 * from the two table files, the addresses from getifaddrs, and IsReachable matches them by
 * interface name. Nothing is cached, so each call sees the state of that moment. An override, when
 * set, answers before the system is asked.
 */
#include "platform/SystemReachability.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <net/route.h>
#include <netinet/in.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

// Both route parsers share this test. A default route may exist only to reject packets, and one on
// the loopback interface leads nowhere outside, so neither counts.
bool IsUsableRoute(unsigned long flags, const std::string& interfaceName) {
    return (flags & RTF_UP) != 0 && (flags & RTF_REJECT) == 0 && interfaceName != "lo";
}

bool ParseHex(const std::string& text, unsigned long& value) {
    // Sixteen hex digits are 64 bits. A number too large for unsigned long makes stoul throw,
    // which also ends in false.
    if (text.empty() || text.size() > 16) return false;
    std::size_t used = 0;
    try {
        value = std::stoul(text, &used, 16);
    } catch (const std::exception&) {
        return false;
    }
    // stoul stops at the first character it cannot use, so "1G" reads as 1 with one character used
    // and is refused here. The value may be written even then; callers use it only after true.
    return used == text.size();
}

// The caller passes only IPv4 or IPv6 addresses: whatever is not AF_INET is read as sockaddr_in6.
bool IsLinkLocal(const sockaddr* address) {
    if (address->sa_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
        // 169.254.0.0/16
        return (ntohl(v4->sin_addr.s_addr) & 0xffff0000u) == 0xa9fe0000u;
    }
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
    return IN6_IS_ADDR_LINKLOCAL(&v6->sin6_addr) || IN6_IS_ADDR_LOOPBACK(&v6->sin6_addr);
}

template <typename Parse>
void AddRoutesFrom(const std::filesystem::path& file, Parse parse, std::vector<std::string>& out) {
    std::ifstream in(file);
    // A table that cannot be opened adds no routes and is no error, so a system with only one of
    // the two files still gets an answer.
    if (!in) return;
    for (auto& name : parse(in)) {
        // An interface with a default route in both tables is listed once.
        if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(std::move(name));
    }
}

}  // namespace

SystemReachability::SystemReachability(RouteTables tables) : tables_(std::move(tables)) {}

bool SystemReachability::IsReachable() {
    if (const auto forced = overrideValue()) return *forced;
    const auto routes = DefaultRouteInterfaces();
    if (routes.empty()) return false;
    const auto usable = UsableInterfaces();
    // The same interface has to appear in both lists. A default route on eth0 does not count when
    // only wlan0 has a usable address.
    return std::any_of(routes.begin(), routes.end(), [&usable](const std::string& name) {
        return std::find(usable.begin(), usable.end(), name) != usable.end();
    });
}

void SystemReachability::SetOverride(std::optional<bool> reachable) {
    // Three states in one number: -1 for no override, 0 for unreachable and 1 for reachable.
    // overrideValue decodes the same numbers.
    override_.store(reachable ? (*reachable ? 1 : 0) : -1);
}

std::optional<bool> SystemReachability::overrideValue() const {
    const int value = override_.load();
    if (value < 0) return std::nullopt;
    return value == 1;
}

std::vector<std::string> SystemReachability::DefaultRouteInterfaces() const {
    std::vector<std::string> names;
    AddRoutesFrom(tables_.ipv4, &ParseIpv4DefaultRoutes, names);
    AddRoutesFrom(tables_.ipv6, &ParseIpv6DefaultRoutes, names);
    return names;
}

// Iface Destination Gateway Flags RefCnt Use Metric Mask MTU Window IRTT, after one header line;
// numbers in hexadecimal. The default route has destination and mask 0.
std::vector<std::string> SystemReachability::ParseIpv4DefaultRoutes(std::istream& table) {
    std::vector<std::string> names;
    std::string line;
    bool header = true;
    while (std::getline(table, line)) {
        if (header) {
            header = false;
            continue;
        }
        std::istringstream fields(line);
        std::string name, destination, gateway, flagsText, refCount, use, metric, mask;
        // Reading stops at the mask, the last column needed, and a line too short to reach it is
        // skipped.
        if (!(fields >> name >> destination >> gateway >> flagsText >> refCount >> use >> metric >> mask)) continue;
        unsigned long destinationValue = 0, flags = 0, maskValue = 0;
        if (!ParseHex(destination, destinationValue) || !ParseHex(flagsText, flags) || !ParseHex(mask, maskValue)) {
            continue;
        }
        if (destinationValue == 0 && maskValue == 0 && IsUsableRoute(flags, name)) names.push_back(name);
    }
    return names;
}

// Destination, prefix length, source, source prefix length, next hop, metric, reference count,
// use, flags, device; no header. The default route has destination :: with prefix length 0.
std::vector<std::string> SystemReachability::ParseIpv6DefaultRoutes(std::istream& table) {
    std::vector<std::string> names;
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string destination, prefix, source, sourcePrefix, nextHop, metric, refCount, use, flagsText, name;
        if (!(fields >> destination >> prefix >> source >> sourcePrefix >> nextHop >> metric >> refCount >> use >>
              flagsText >> name)) {
            continue;
        }
        unsigned long prefixLength = 0, flags = 0;
        // An IPv6 destination is 32 hex digits, twice what ParseHex accepts, so only its length is
        // checked here and its zeros are tested character by character below.
        if (destination.size() != 32 || !ParseHex(prefix, prefixLength) || !ParseHex(flagsText, flags)) continue;
        const bool allZero = std::all_of(destination.begin(), destination.end(), [](char c) { return c == '0'; });
        if (allZero && prefixLength == 0 && IsUsableRoute(flags, name)) names.push_back(name);
    }
    return names;
}

std::vector<std::string> SystemReachability::UsableInterfaces() {
    std::vector<std::string> names;
    ifaddrs* list = nullptr;
    // On failure the list is empty, which IsReachable turns into false.
    if (::getifaddrs(&list) != 0) return names;
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        // getifaddrs may give an entry without an address, so this test has to come before the
        // family is read.
        if (entry->ifa_addr == nullptr) continue;
        const int family = entry->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = entry->ifa_flags;
        // IFF_UP says the interface is enabled, IFF_RUNNING that it is operational; an enabled
        // port with its cable pulled usually lacks the second.
        if ((flags & IFF_LOOPBACK) != 0 || (flags & IFF_UP) == 0 || (flags & IFF_RUNNING) == 0) continue;
        // Only this entry is skipped, not the interface: there is one entry per address, so an
        // interface with a link-local and a global address is still added through the global one.
        if (IsLinkLocal(entry->ifa_addr)) continue;
        // Copied into a string because ifa_name belongs to the list that freeifaddrs releases.
        const std::string name = entry->ifa_name;
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    ::freeifaddrs(list);
    return names;
}

}  // namespace platform
