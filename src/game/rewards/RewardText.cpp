/*
 * Converts floats to text and back with the charconv functions, which ignore the locale, so the
 * decimal separator is a point on each device.
 */
#include "game/rewards/RewardText.h"

#include <charconv>
#include <cmath>

namespace zelvo::game {

std::string RewardText::Shortest(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::optional<float> RewardText::Parse(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // from_chars does not accept a leading plus sign.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0.0f;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects trailing characters, as in "2x"; the finite check is needed because
    // from_chars also reads "inf" and "nan".
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace zelvo::game
