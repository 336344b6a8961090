#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "PlatformTestHelpers.h"
#include "platform/SystemReachability.h"

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing_support::TempDir;
using testing_support::WriteFile;

// As the kernel writes it: a default route through eth0 and the route of its own network.
constexpr const char* kIpv4Table =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
    "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"
    "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";

// A default route has an all-zero destination and prefix length 00. The first row has prefix 40,
// hexadecimal for 64 bits, so it is a network route; the second is the real default; the third
// looks like one but belongs to loopback.
constexpr const char* kIpv6Table =
    "fd000000000000000000000000000000 40 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 00000100 00000001 00000000 00000001     eth0\n"
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "fd000000000000000000000000000001 00000400 00000002 00000000 00000003     wlan0\n"
    // The kernel's "unreachable" default route on loopback.
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n";

// The parser reads from a stream, so table text can be tested without a file.
std::vector<std::string> Ipv4(const std::string& text) {
    std::istringstream in(text);
    return SystemReachability::ParseIpv4DefaultRoutes(in);
}

std::vector<std::string> Ipv6(const std::string& text) {
    std::istringstream in(text);
    return SystemReachability::ParseIpv6DefaultRoutes(in);
}

TEST(SystemReachabilityTest, OverrideDecidesUntilItIsLifted) {
    TempDir dir;
    // Neither path is ever created, so whatever makes this object reachable below can only be the
    // override.
    SystemReachability reachability({dir / "none4", dir / "none6"});
    EXPECT_EQ(reachability.overrideValue(), std::nullopt);

    reachability.SetOverride(true);
    EXPECT_TRUE(reachability.IsReachable());
    EXPECT_EQ(reachability.overrideValue(), true);

    // An override of false is a value of its own, unlike nullopt, which means that no override is
    // set.
    reachability.SetOverride(false);
    EXPECT_FALSE(reachability.IsReachable());

    // Without route tables there is no default route, so the real check says offline.
    reachability.SetOverride(std::nullopt);
    EXPECT_EQ(reachability.overrideValue(), std::nullopt);
    EXPECT_FALSE(reachability.IsReachable());
}

TEST(SystemReachabilityTest, OfflineOverrideWinsOverARealRoute) {
    TempDir dir;
    // The table does hold a usable default route through eth0, so the parser alone would list one
    // here.
    WriteFile(dir / "route", kIpv4Table);
    SystemReachability reachability({dir / "route", dir / "none6"});
    reachability.SetOverride(false);
    EXPECT_FALSE(reachability.IsReachable());
}

TEST(SystemReachabilityTest, Ipv4DefaultRouteIsFound) { EXPECT_THAT(Ipv4(kIpv4Table), ElementsAre("eth0")); }

TEST(SystemReachabilityTest, Ipv4RoutesThatAreNotUsableDefaultsAreSkipped) {
    // Flags is a hexadecimal bit mask in which 1 means up and 0200 means reject. So 0002 fails for
    // lack of the up bit, 0201 is up but rejects, and 0003 on the last row passes. Bad rows come
    // before the good one to show that a row that cannot be read is skipped and does not end the
    // parse.
    const std::string table =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
        "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n"  // not a default route
        "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n"    // through loopback
        "eth1\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n"  // not up
        "eth2\t00000000\t00000000\t0201\t0\t0\t0\t00000000\t0\t0\t0\n"  // a reject route
        "garbage line\n"
        "eth3\tzz\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n"  // not hexadecimal
        "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n";
    EXPECT_THAT(Ipv4(table), ElementsAre("wlan0"));
}

TEST(SystemReachabilityTest, Ipv4HeaderAloneHasNoRoute) {
    EXPECT_THAT(Ipv4("Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"),
                IsEmpty());
    // An empty stream has not even the header line, and must give an empty list too.
    EXPECT_THAT(Ipv4(""), IsEmpty());
}

TEST(SystemReachabilityTest, Ipv6DefaultRouteIsFoundAndLoopbackRejectIsNot) {
    EXPECT_THAT(Ipv6(kIpv6Table), ElementsAre("wlan0"));
    EXPECT_THAT(Ipv6("not a route table\n"), IsEmpty());
}

TEST(SystemReachabilityTest, DefaultRouteInterfacesReadsBothTablesOnce) {
    TempDir dir;
    WriteFile(dir / "route", kIpv4Table);
    WriteFile(dir / "ipv6_route",
              "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
              "fd000000000000000000000000000001 00000400 00000002 00000000 00000003     eth0\n");
    // Both tables name eth0, and ElementsAre accepts exactly one element, so an interface found in
    // both must be listed once.
    SystemReachability reachability({dir / "route", dir / "ipv6_route"});
    EXPECT_THAT(reachability.DefaultRouteInterfaces(), ElementsAre("eth0"));
}

TEST(SystemReachabilityTest, MissingTablesListNoRoutes) {
    TempDir dir;
    SystemReachability reachability({dir / "none4", dir / "none6"});
    // A table that cannot be opened counts as one without routes, not as an error.
    EXPECT_THAT(reachability.DefaultRouteInterfaces(), IsEmpty());
}

TEST(SystemReachabilityTest, RouteThroughAnInterfaceThatDoesNotExistIsNotReachable) {
    TempDir dir;
    WriteFile(dir / "route",
              "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
              "nosuchif9\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n");
    // The row itself is a valid default route with flags 0003. The answer is false because the
    // interface must also exist on the machine, so the route table alone never proves a
    // connection.
    SystemReachability reachability({dir / "route", dir / "none6"});
    EXPECT_FALSE(reachability.IsReachable());
}

// The names come from the machine that runs the test, so no particular one can be expected, only
// that loopback is left out.
TEST(SystemReachabilityTest, UsableInterfacesNeverListLoopback) {
    for (const auto& name : SystemReachability::UsableInterfaces()) EXPECT_NE(name, "lo");
}

}  // namespace
}  // namespace platform
