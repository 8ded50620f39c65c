#pragma once
// The app-launch flag `WelComeOn`: set while the current launch has not yet shown its first
// gameplay level. It starts set with the process (the launch screen sets it again whenever it
// becomes active); the level manager's first frame reads it for the welcome-back rule and
// clears it, so the welcome-back panel opens at most once per launch.
namespace zelvo::game {

class AppLaunch {
public:
    static inline bool WelComeOn = true;
};

}  // namespace zelvo::game
