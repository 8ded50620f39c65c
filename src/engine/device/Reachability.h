#pragma once
// The device's internet reachability report (never a network request). On the desktop the
// internet counts as reachable when an interface other than loopback is up and running and
// carries the default route; `--offline` forces "not reachable"; tests set an override.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zelvo::engine {

class Reachability {
public:
    enum Status { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

    // The report for the current engine: its override, else --offline, else its route table
    // and interface flags (the engine options "route_table" and "net_dir", by default
    // /proc/net/route and /sys/class/net).
    static Status Current();
    // Switches the current engine's report (nullopt: back to the real one).
    static void SetOverride(std::optional<Status> status);

    // Reads a route table (the /proc/net/route layout) and the interfaces' flags under
    // /sys/class/net; a table that cannot be read means not reachable.
    static Status Probe(const std::string& routeTable = kRouteTable,
                        const std::string& netDir = kNetDir);
    static constexpr const char* kRouteTable = "/proc/net/route";
    static constexpr const char* kNetDir = "/sys/class/net";
    // The decision itself, on the text of a route table (the /proc/net/route layout) and the
    // kernel flags (IFF_*) of an interface by name (0 when the interface is unknown).
    static Status FromRouteTable(std::string_view routeTable,
                                 const std::function<unsigned(std::string_view)>& flagsOf);

    static const char* Name(Status status);
};

}  // namespace zelvo::engine
