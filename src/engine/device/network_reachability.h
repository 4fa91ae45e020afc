#pragma once
// Whether the network can be reached, and how. On the desktop a local area network is any
// interface other than loopback that is up and running with an IPv4 or IPv6 address; mobile
// broadband interfaces (wwan*, rmnet*, ppp*, wwp*, ccmni*) count as the carrier's data network.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace facet::engine {

enum class NetworkReachability {
    NotReachable,
    ViaCarrierDataNetwork,
    ViaLocalAreaNetwork,
};

std::string_view ReachabilityName(NetworkReachability reachability);

struct NetworkInterface {
    std::string name;
    bool up = false;
    bool running = false;
    bool loopback = false;
    bool hasAddress = false;  // an IPv4 or IPv6 address
};

// The classification itself, apart from the system so tests can hand it any interface list.
NetworkReachability ClassifyReachability(const std::vector<NetworkInterface>& interfaces);
bool IsCarrierInterfaceName(std::string_view name);

class Network {
  public:
    using InterfaceSource = std::function<std::vector<NetworkInterface>()>;

    // Read afresh on every call (cheap enough for a call now and then; not every frame).
    static NetworkReachability Reachability();

    // The interfaces of the system (getifaddrs), one entry per interface name.
    static std::vector<NetworkInterface> SystemInterfaces();
    // Replaces where the interfaces come from; empty goes back to the system's.
    static void SetInterfaceSource(InterfaceSource source);
};

}  // namespace facet::engine
