#pragma once
// The device's internet reachability report (never a network request). On the desktop the
// internet counts as reachable when an interface other than loopback is up and running and
// carries the default route; `--offline` forces "not reachable"; tests set an override.
#include <functional>
#include <optional>
#include <string_view>

namespace zelvo::engine {

class Reachability {
public:
    enum Status { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

    // The report for the current engine: its override, else --offline, else the route table.
    static Status Current();
    // Switches the current engine's report (nullopt: back to the real one).
    static void SetOverride(std::optional<Status> status);

    // Reads /proc/net/route and the interfaces' flags under /sys/class/net.
    static Status Probe();
    // The decision itself, on the text of a route table (the /proc/net/route layout) and the
    // kernel flags (IFF_*) of an interface by name (0 when the interface is unknown).
    static Status FromRouteTable(std::string_view routeTable,
                                 const std::function<unsigned(std::string_view)>& flagsOf);

    static const char* Name(Status status);
};

}  // namespace zelvo::engine
