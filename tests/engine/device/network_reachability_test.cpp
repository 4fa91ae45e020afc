/*
 * Checks how a list of network interfaces is reduced to one of three answers: not reachable,
 * carrier data or local network. A table feeds made-up interfaces straight to the classifier, and
 * a later test goes through the replaceable interface source. The last test reads the real system
 * list.
 */
#include "engine/device/network_reachability.h"

#include <gtest/gtest.h>

namespace facet::engine {
namespace {

// Makes a usable interface, with every flag but loopback set. The helpers further down start from
// this and clear one flag each, so a table row shows the effect of that flag alone.
NetworkInterface Up(std::string name, bool loopback = false) {
    return NetworkInterface{std::move(name), true, true, loopback, true};
}

struct ReachabilityCase {
    const char* name;
    std::vector<NetworkInterface> interfaces;
    NetworkReachability expected;
};

// googletest finds this by argument-dependent lookup and prints the case name in place of raw
// bytes.
void PrintTo(const ReachabilityCase& c, std::ostream* os) {
    *os << c.name;
}

class Reachability : public testing::TestWithParam<ReachabilityCase> {};

TEST_P(Reachability, IsClassifiedFromTheInterfaces) {
    // Names are compared so that a failure prints words and not enum numbers.
    EXPECT_EQ(ReachabilityName(ClassifyReachability(GetParam().interfaces)),
              ReachabilityName(GetParam().expected));
}

NetworkInterface Down(std::string name) {
    auto nic = Up(std::move(name));
    nic.up = false;
    return nic;
}

NetworkInterface NotRunning(std::string name) {
    auto nic = Up(std::move(name));
    nic.running = false;
    return nic;
}

NetworkInterface NoAddress(std::string name) {
    auto nic = Up(std::move(name));
    nic.hasAddress = false;
    return nic;
}

// An interface counts only if it is up, running, has an address and is not loopback. The name
// tells mobile links (wwan0, rmnet0, ppp0) from the rest, and a local network wins over a mobile
// one even when listed second.
INSTANTIATE_TEST_SUITE_P(
    Table, Reachability,
    testing::Values(
        ReachabilityCase{"Nothing", {}, NetworkReachability::NotReachable},
        ReachabilityCase{"OnlyLoopback", {Up("lo", true)}, NetworkReachability::NotReachable},
        ReachabilityCase{
            "Ethernet", {Up("lo", true), Up("eth0")}, NetworkReachability::ViaLocalAreaNetwork},
        ReachabilityCase{"Wifi", {Up("wlp3s0")}, NetworkReachability::ViaLocalAreaNetwork},
        ReachabilityCase{
            "EthernetDown", {Up("lo", true), Down("eth0")}, NetworkReachability::NotReachable},
        ReachabilityCase{"CableUnplugged", {NotRunning("eth0")}, NetworkReachability::NotReachable},
        ReachabilityCase{"NoAddressYet", {NoAddress("eth0")}, NetworkReachability::NotReachable},
        ReachabilityCase{"MobileOnly",
                         {Up("lo", true), Up("wwan0")},
                         NetworkReachability::ViaCarrierDataNetwork},
        ReachabilityCase{
            "MobileAndWifi", {Up("rmnet0"), Up("wlan0")}, NetworkReachability::ViaLocalAreaNetwork},
        ReachabilityCase{"MobileDown", {Down("ppp0")}, NetworkReachability::NotReachable}),
    [](const testing::TestParamInfo<ReachabilityCase>& p) { return p.param.name; });

// The source is asked again on each call, so replacing it changes the next answer.
TEST(Reachability, UsesTheInstalledInterfaceSource) {
    Network::SetInterfaceSource([] { return std::vector<NetworkInterface>{Up("wwan0")}; });
    EXPECT_EQ(Network::Reachability(), NetworkReachability::ViaCarrierDataNetwork);
    Network::SetInterfaceSource([] { return std::vector<NetworkInterface>{}; });
    EXPECT_EQ(Network::Reachability(), NetworkReachability::NotReachable);
    // An empty function removes the replacement, which would otherwise stay for later tests.
    Network::SetInterfaceSource({});
}

TEST(Reachability, TheSystemListHoldsTheLoopbackInterface) {
    bool loopback = false;
    for (const auto& nic : Network::SystemInterfaces())
        loopback = loopback || nic.loopback;
    EXPECT_TRUE(loopback);
}

}  // namespace
}  // namespace facet::engine
