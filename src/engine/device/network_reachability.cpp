/*
 * Lists the network interfaces, merges them by name and reduces them to one answer: local network,
 * carrier or none. Reachability takes the list from the replaceable source if one is set and
 * otherwise from the system, then hands it to ClassifyReachability. It looks only at interface
 * state and sends nothing, so a positive answer does not prove that a given host responds.
 */
#include "engine/device/network_reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <array>
#include <map>

namespace facet::engine {

namespace {

Network::InterfaceSource& source() {
    static Network::InterfaceSource s;
    return s;
}

}  // namespace

std::string_view ReachabilityName(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable:
            return "NotReachable";
        case NetworkReachability::ViaCarrierDataNetwork:
            return "ViaCarrierDataNetwork";
        case NetworkReachability::ViaLocalAreaNetwork:
            return "ViaLocalAreaNetwork";
    }
    // Reached only by a value outside the enumerators.
    return "NotReachable";
}

bool IsCarrierInterfaceName(std::string_view name) {
    constexpr std::array<std::string_view, 5> kPrefixes{"wwan", "rmnet", "ppp", "wwp", "ccmni"};
    for (const auto prefix : kPrefixes) {
        // Matches the start of the name, so numbered interfaces such as "ppp0" count.
        if (name.starts_with(prefix))
            return true;
    }
    return false;
}

NetworkReachability ClassifyReachability(const std::vector<NetworkInterface>& interfaces) {
    bool carrier = false;
    for (const auto& nic : interfaces) {
        if (!nic.up || !nic.running || nic.loopback || !nic.hasAddress)
            continue;
        // One usable interface that is not a carrier's settles the answer, whatever its place in
        // the list. A carrier is only noted, since a local network may still follow.
        if (!IsCarrierInterfaceName(nic.name))
            return NetworkReachability::ViaLocalAreaNetwork;
        carrier = true;
    }
    return carrier ? NetworkReachability::ViaCarrierDataNetwork : NetworkReachability::NotReachable;
}

std::vector<NetworkInterface> Network::SystemInterfaces() {
    ifaddrs* list = nullptr;
    // A failed query gives an empty list, which classifies as NotReachable.
    if (getifaddrs(&list) != 0)
        return {};
    // getifaddrs gives one entry per address; merge them by interface name.
    std::map<std::string, NetworkInterface> byName;
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        if (entry->ifa_name == nullptr)
            continue;
        // The first entry for a name creates a record with all flags false, and later ones only
        // turn flags on. If eth0 has one entry without an IP address and one with IPv4, the merged
        // record has an address.
        auto& nic = byName[entry->ifa_name];
        nic.name = entry->ifa_name;
        nic.up = nic.up || (entry->ifa_flags & IFF_UP) != 0;
        nic.running = nic.running || (entry->ifa_flags & IFF_RUNNING) != 0;
        nic.loopback = nic.loopback || (entry->ifa_flags & IFF_LOOPBACK) != 0;
        // An entry may carry no address, so the pointer is tested before its family is read.
        if (entry->ifa_addr != nullptr) {
            const int family = entry->ifa_addr->sa_family;
            nic.hasAddress = nic.hasAddress || family == AF_INET || family == AF_INET6;
        }
    }
    // The names were copied into strings, so nothing kept below points into the freed list.
    freeifaddrs(list);
    std::vector<NetworkInterface> interfaces;
    interfaces.reserve(byName.size());
    for (auto& [name, nic] : byName)
        interfaces.push_back(std::move(nic));
    return interfaces;
}

NetworkReachability Network::Reachability() {
    // An empty std::function tests false, which selects the system's interfaces.
    return ClassifyReachability(source() ? source()() : SystemInterfaces());
}

void Network::SetInterfaceSource(InterfaceSource s) {
    source() = std::move(s);
}

}  // namespace facet::engine
