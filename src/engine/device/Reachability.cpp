/*
 * Decides whether and how the device is online from the kernel's routing table and interface
 * state. Current picks the source: an override, then the offline switch, then Probe on the
 * configured paths. Probe loads the table and passes it to FromRouteTable with a lookup that reads
 * sysfs, so the decision itself opens no files and can run on any text and flags.
 */
#include "engine/device/Reachability.h"

#include <net/if.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/device/DeviceModule.h"

namespace zelvo::engine {
namespace {

constexpr unsigned kRouteUp = 0x1;  // RTF_UP

// The returned views point into the caller's line and are valid only as long as that text. Runs of
// blanks count as one separator and give no empty columns.
std::vector<std::string_view> Columns(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

bool ParseHex(std::string_view text, unsigned long& out) {
    // Sixteen hex digits are the most that fit in 64 bits.
    if (text.empty() || text.size() > 16) return false;
    std::string s(text);
    char* end = nullptr;
    out = std::strtoul(s.c_str(), &end, 16);
    // The whole text must be consumed, so "00G0" is refused although it starts with digits.
    return end && *end == '\0';
}

// Mobile data links on Linux devices: wwan modems, point-to-point and Qualcomm rmnet ports.
bool IsCarrierInterface(std::string_view name) {
    return name.starts_with("wwan") || name.starts_with("ppp") || name.starts_with("rmnet") ||
           name.starts_with("ccmni");
}

unsigned SysInterfaceFlags(const std::string& netDir, std::string_view name) {
    const std::string dir = netDir + "/" + std::string(name);
    std::ifstream in(dir + "/flags");
    std::string text;
    // Zero flags lack IFF_UP, so an interface whose flags cannot be read is skipped by
    // FromRouteTable.
    if (!(in >> text)) return 0;
    if (text.starts_with("0x")) text = text.substr(2);
    unsigned long flags = 0;
    if (!ParseHex(text, flags)) return 0;
    // sysfs gives the configured flags only; "running" (a link with carrier) is the kernel's
    // own state, which it reports as the carrier file.
    std::ifstream carrier(dir + "/carrier");
    int hasCarrier = 0;
    if (carrier >> hasCarrier && hasCarrier == 1) flags |= IFF_RUNNING;
    return static_cast<unsigned>(flags);
}

}  // namespace

Reachability::Status Reachability::FromRouteTable(
    std::string_view routeTable, const std::function<unsigned(std::string_view)>& flagsOf) {
    Status best = NotReachable;
    bool header = true;
    while (!routeTable.empty()) {
        std::size_t nl = routeTable.find('\n');
        std::string_view line = routeTable.substr(0, nl);
        // The last line may lack a newline. npos + 1 wraps to 0, so without this case substr would
        // return the same text again and the loop would never end.
        routeTable = nl == std::string_view::npos ? std::string_view() : routeTable.substr(nl + 1);
        if (header) {  // "Iface Destination Gateway Flags ..."
            header = false;
            continue;
        }
        auto cols = Columns(line);
        // The mask is the eighth column, index 7, so shorter lines cannot be judged.
        if (cols.size() < 8) continue;
        unsigned long destination = 0, routeFlags = 0, mask = 0;
        if (!ParseHex(cols[1], destination) || !ParseHex(cols[3], routeFlags) ||
            !ParseHex(cols[7], mask))
            continue;
        // Only a default route counts: destination and mask both 0. With those, flags 0003 pass
        // because bit 0x1 is set, while 0002 is skipped.
        if (destination != 0 || mask != 0 || !(routeFlags & kRouteUp)) continue;
        const unsigned ifFlags = flagsOf(cols[0]);
        if (!(ifFlags & IFF_UP) || !(ifFlags & IFF_RUNNING) || (ifFlags & IFF_LOOPBACK)) continue;
        // A local network outranks mobile data, so it ends the search at once. A carrier link is
        // only remembered, since a later line may still name a better one.
        if (!IsCarrierInterface(cols[0])) return ReachableViaLocalAreaNetwork;
        best = ReachableViaCarrierDataNetwork;
    }
    return best;
}

Reachability::Status Reachability::Probe(const std::string& routeTable, const std::string& netDir) {
    std::ifstream in(routeTable);
    if (!in) return NotReachable;
    std::stringstream text;
    text << in.rdbuf();
    // The temporary string lives until the call returns, which keeps the views into it valid.
    return FromRouteTable(
        text.str(), [&netDir](std::string_view name) { return SysInterfaceFlags(netDir, name); });
}

Reachability::Status Reachability::Current() {
    if (DeviceModule* device = DeviceModule::Current()) {
        // Tests whether an override is present, not its value, so an override of NotReachable also
        // takes effect.
        if (device->reachabilityOverride()) return *device->reachabilityOverride();
        if (device->offline()) return NotReachable;
        return Probe(device->routeTable(), device->netDir());
    }
    return Probe();
}

void Reachability::SetOverride(std::optional<Status> status) {
    if (DeviceModule* device = DeviceModule::Current()) device->SetReachabilityOverride(status);
}

const char* Reachability::Name(Status status) {
    switch (status) {
        case NotReachable:
            return "NotReachable";
        case ReachableViaCarrierDataNetwork:
            return "ReachableViaCarrierDataNetwork";
        case ReachableViaLocalAreaNetwork:
            return "ReachableViaLocalAreaNetwork";
    }
    return "?";
}

}  // namespace zelvo::engine
