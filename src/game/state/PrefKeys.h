#pragma once
// Every key of the game's preference store, with the absent values that differ from 0, and the
// builders of the composed keys (a prefix followed directly by the decimal index; a negative
// index keeps its minus sign, nothing is padded). The keys are the file format of a player's
// progress: never rename one.
#include <string>
#include <string_view>

namespace zelvo::game {

struct PrefKeys {
    // Level play.
    static constexpr const char* kCurrentLevel = "CurrentLevel";      // int: course index
    static constexpr const char* kSkip = "Skip";                      // flag: skip pending
    static constexpr const char* kChance = "chance";                  // int 0..5
    static constexpr const char* kWelcomeback = "welcomeback";        // flag
    static constexpr const char* kUnlockedLevels = "unlockedLevels";  // int

    // Shop.
    static constexpr const char* kSelectedskybox = "selectedskybox";        // int
    static constexpr const char* kParticles = "particles";                  // int: 0 = no trail
    static constexpr const char* kSelectedBallIndex = "SelectedBallIndex";  // int
    static constexpr const char* kSelectedball = "selectedball";            // int; never written
    static constexpr const char* kBallSelectionOneTime = "BallSelectionOneTime";  // flag

    // Wallet and rewards.
    static constexpr const char* kCoins = "coins";            // int: coin balance
    static constexpr const char* kSkips = "skips";            // int: skip balance
    static constexpr const char* kReward = "reward";          // int or float: amount being counted
    static constexpr const char* kFillamount = "fillamount";  // float 0..1: gift box
    static constexpr const char* kDropBallTotalPercent = "DropBallTotalPercent";  // int
    static constexpr const char* kLastRewardTime = "LastRewardTime";  // string, form "O"
    static constexpr const char* kMyRewardKey = "MY_REWARD_KEY";      // int
    static constexpr const char* kMoney = "money";                    // int: spin wheel
    static constexpr int kMoneyAbsent = 300;
    // "Coins" with a capital C: the idle-interstitial counter, not the balance.
    static constexpr const char* kIdleAdCoins = "Coins";
    static constexpr const char* kLoadReward = "LoadReward";  // flag; only ever written 0

    // Start-up and settings.
    static constexpr const char* kOnStartFirstTime = "onStartFirstTime";  // flag
    static constexpr const char* kGDPRConsentAd = "GDPRConsentAd";        // flag
    static constexpr const char* kMusic = "music";                        // int: 0 on, 1 off
    static constexpr const char* kSfx = "sfx";                            // int: 0 on, else off
    static constexpr const char* kSounds = "sounds";    // float 1.0 written by consent; unread
    static constexpr const char* kHaptics = "haptics";  // int

    // Composed keys.
    static constexpr const char* kUnlockedSkyboxPrefix = "unlockedSkybox";
    static constexpr const char* kUnlockedParticlesPrefix = "unlockedparticles";
    static constexpr const char* kUnlockBallPrefix = "UnlockBall_";
    static constexpr const char* kTRoasPrefix = "tROAS";
    static constexpr const char* kTRoasAbsent = "0";

    static std::string Composed(std::string_view prefix, int index) {
        return std::string(prefix) + std::to_string(index);
    }
    static std::string UnlockedSkybox(int index) { return Composed(kUnlockedSkyboxPrefix, index); }
    static std::string UnlockedParticles(int index) {
        return Composed(kUnlockedParticlesPrefix, index);
    }
    static std::string UnlockBall(int ballId) { return Composed(kUnlockBallPrefix, ballId); }
    static std::string TRoas(std::string_view name) { return kTRoasPrefix + std::string(name); }
};

}  // namespace zelvo::game
