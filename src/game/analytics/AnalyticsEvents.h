#pragma once
// The game's analytics events: a base name followed directly by a decimal number
// ("Level_Start" + 3 = "Level_Start3"), no parameters. An event goes out only when the ad
// manager exists, its analytics-ready flag is set and the device reports the internet as
// reachable; otherwise it is dropped (never queued) and the game goes on.
#include <string>
#include <string_view>

namespace zelvo::game {

class AnalyticsEvents {
public:
    static std::string EventName(std::string_view baseName, int number);
    // Whether an event would be sent now.
    static bool CanSend();
    // Sends "baseName + number" when CanSend(); returns whether it was sent. A dropped event
    // is noted at debug level ("Analytics event <name> dropped").
    static bool LogEvent(std::string_view baseName, int number);
};

}  // namespace zelvo::game
