/*
 * Checks how the network state is derived from a Linux route table and interface flags. The first
 * test feeds table text and a flag lookup straight to the parser, without an engine. The others go
 * through Reachability::Current on a running engine, with the offline setting, with an override,
 * and with route and interface files written to a temporary directory and named in the engine's
 * options.
 */
#include <gtest/gtest.h>
#include <net/if.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/device/Reachability.h"

namespace zelvo::engine::test {
namespace {

// The column titles of the kernel's route table; both tests that build tables put this line before
// their rows.
constexpr const char* kHeader =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

// Builds one tab-separated row in the header's column order. The parameters are the columns that
// vary between cases; gateway, metric and the counters stay fixed.
std::string Route(const char* iface, const char* dest, const char* flags, const char* mask) {
    return std::string(iface) + "\t" + dest + "\t0101A8C0\t" + flags + "\t0\t0\t100\t" + mask +
           "\t0\t0\t0\n";
}

TEST(Reachability, DefaultRouteOnARunningInterfaceMeansReachable) {
    constexpr unsigned kUp = IFF_UP | IFF_RUNNING;
    // The transparent comparator lets find take a string_view without building a string.
    const std::map<std::string, unsigned, std::less<>> flags = {
        {"eth0", kUp},    {"wlan0", kUp}, {"wwan0", kUp}, {"lo", kUp | IFF_LOOPBACK},
        {"eth1", IFF_UP}, {"eth2", 0}};
    auto flagsOf = [&](std::string_view name) {
        auto it = flags.find(name);
        // An interface that is not listed gets no flags, the same as one that is down, so the eth9
        // row does not count.
        return it == flags.end() ? 0u : it->second;
    };
    using R = Reachability;
    struct Case {
        std::string table;
        R::Status expected;
        const char* why;
    };
    // A default route has zero destination and zero mask. It counts when the route's own lowest
    // flag bit is set, as in 0003 but not 0002, and its interface is up, running and not loopback.
    // In the case with two default routes the mobile row comes first, so taking the first match
    // would give the wrong answer.
    const Case cases[] = {
        {kHeader + Route("eth0", "00000000", "0003", "00000000"), R::ReachableViaLocalAreaNetwork,
         "default route on ethernet"},
        {kHeader + Route("eth0", "0000A8C0", "0001", "00FFFFFF"), R::NotReachable,
         "only a local subnet"},
        {kHeader + Route("lo", "00000000", "0003", "00000000"), R::NotReachable, "loopback"},
        {kHeader + Route("eth1", "00000000", "0003", "00000000"), R::NotReachable,
         "interface up without a link"},
        {kHeader + Route("eth2", "00000000", "0003", "00000000"), R::NotReachable,
         "interface down"},
        {kHeader + Route("eth9", "00000000", "0003", "00000000"), R::NotReachable,
         "unknown interface"},
        {kHeader + Route("eth0", "00000000", "0002", "00000000"), R::NotReachable, "route not up"},
        {kHeader + Route("wwan0", "00000000", "0003", "00000000"),
         R::ReachableViaCarrierDataNetwork, "mobile data"},
        {kHeader + Route("wwan0", "00000000", "0003", "00000000") +
             Route("wlan0", "00000000", "0003", "00000000"),
         R::ReachableViaLocalAreaNetwork, "a local network wins over mobile data"},
        {kHeader, R::NotReachable, "empty table"},
        {"", R::NotReachable, "no table"},
        {std::string(kHeader) + "eth0 zz 00 0003\n" + "garbage\n", R::NotReachable,
         "unreadable lines"},
    };
    // The table is passed as text, so no file or real interface is involved.
    for (const Case& c : cases) EXPECT_EQ(R::FromRouteTable(c.table, flagsOf), c.expected) << c.why;
}

TEST(Reachability, OfflineAndTheOverrideDecideTheReport) {
    EngineConfig config;
    config.offline = true;
    Engine engine(config);
    EXPECT_EQ(Reachability::Current(), Reachability::NotReachable);
    Reachability::SetOverride(Reachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(Reachability::Current(), Reachability::ReachableViaCarrierDataNetwork);
    // The override has to outlast a frame, in which the engine may refresh its own state.
    engine.Frame();
    EXPECT_EQ(Reachability::Current(), Reachability::ReachableViaCarrierDataNetwork);
    // Without the override the offline setting decides again, so it was hidden and not replaced.
    Reachability::SetOverride(std::nullopt);
    EXPECT_EQ(Reachability::Current(), Reachability::NotReachable);
}

// Without an override or --offline the report follows the engine's own route table and
// interface flags, not the machine's.
TEST(Reachability, WithoutOverrideTheEngineReadsItsRouteTableAndInterfaces) {
    const std::string dir = testing::TempDir() + "reachability_net/";
    // As sysfs has it: the configured flags, and the link's state in "carrier".
    auto iface = [&](const std::string& name, unsigned flags, bool carrier) {
        // This creates the shared parent directory too, which the table files below need, so the
        // interfaces have to be written first.
        std::filesystem::create_directories(dir + name);
        // sysfs gives the flags as hexadecimal text with a 0x prefix.
        std::ofstream(dir + name + "/flags") << "0x" << std::hex << flags << "\n";
        std::ofstream(dir + name + "/carrier") << (carrier ? 1 : 0) << "\n";
    };
    iface("eth0", IFF_UP | IFF_BROADCAST, true);
    iface("wwan0", IFF_UP, true);
    iface("eth1", IFF_UP, false);  // up but no link
    // Writes the rows to a file under the shared directory and returns its path. It runs while the
    // case array is being built, so the files exist before the first engine starts.
    auto table = [&](const std::string& file, const std::string& rows) {
        std::ofstream(dir + file) << kHeader << rows;
        return dir + file;
    };
    struct Case {
        std::string table;
        Reachability::Status expected;
        const char* why;
    };
    const Case cases[] = {
        {table("lan.txt", Route("eth0", "00000000", "0003", "00000000")),
         Reachability::ReachableViaLocalAreaNetwork, "default route on a live LAN interface"},
        {table("carrier.txt", Route("wwan0", "00000000", "0003", "00000000")),
         Reachability::ReachableViaCarrierDataNetwork, "default route on a carrier link"},
        {table("nolink.txt", Route("eth1", "00000000", "0003", "00000000")),
         Reachability::NotReachable, "the default route's interface has no link"},
        {table("none.txt", Route("eth0", "0002A8C0", "0001", "00FFFFFF")),
         Reachability::NotReachable, "no default route"},
        {dir + "missing.txt", Reachability::NotReachable, "no table"},
    };
    for (const Case& c : cases) {
        // The paths are engine options, so each case gets an engine of its own.
        EngineConfig config;
        config.options["route_table"] = c.table;
        config.options["net_dir"] = dir;
        Engine engine(config);
        EXPECT_EQ(Reachability::Current(), c.expected) << c.why;
    }
}

}  // namespace
}  // namespace zelvo::engine::test
