#pragma once
// How reward amounts read on screen: the shortest decimal form of a number (300 shows as
// 300, 2.5 as 2.5), the form the needle writes and the reward counter reads back.
#include <optional>
#include <string>
#include <string_view>

namespace zelvo::game {

class RewardText {
public:
    static std::string Shortest(float value);
    // The number a text shows, or nothing when it is not a decimal number.
    static std::optional<float> Parse(std::string_view text);
};

}  // namespace zelvo::game
