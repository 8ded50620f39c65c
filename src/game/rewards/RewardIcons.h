#pragma once
// The reward panels' own pictures in the UI sprite atlas: the spin wheel's pointer and hub,
// the daily calendar, the opened gift and the quest lock. Registered once per process.
namespace zelvo::game {

class RewardIcons {
public:
    static constexpr const char* kPointer = "wheel_pointer";
    static constexpr const char* kHub = "wheel_hub";
    static constexpr const char* kCalendar = "calendar";
    static constexpr const char* kGiftOpen = "gift_open";
    static constexpr const char* kWheel = "wheel_icon";
};

}  // namespace zelvo::game
