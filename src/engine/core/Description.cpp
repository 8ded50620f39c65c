/*
 * Cuts asset descriptions into trimmed strings and reads strict numbers from them. Split takes the
 * kind up to the first ':' and then walks the comma-separated rest; Number is for callers that
 * expect a value to be numeric.
 */
#include "engine/core/Description.h"

#include <charconv>
#include <cmath>

namespace zelvo::engine {

std::string Description::Trim(std::string_view s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(" \t");
    return std::string(s.substr(b, e - b + 1));
}

void Description::Split(std::string_view text, std::string& kind, std::vector<Item>& items) {
    const auto colon = text.find(':');
    // Without a colon the whole text is the kind and items stays empty.
    kind = Trim(text.substr(0, colon));
    items.clear();
    if (colon == std::string_view::npos) return;
    std::string_view rest = text.substr(colon + 1);
    while (!rest.empty()) {
        const auto comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        if (Trim(item).empty()) continue;
        // Only the first '=' divides, so "a=b=c" gives key "a" and value "b=c".
        const auto eq = item.find('=');
        Item out;
        out.key = Trim(item.substr(0, eq));
        out.hasValue = eq != std::string_view::npos;
        if (out.hasValue) out.value = Trim(item.substr(eq + 1));
        items.push_back(std::move(out));
    }
}

bool Description::Number(std::string_view text, float& out) {
    float v = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // "1.5x" stops early and "inf" parses but isn't finite; both return false and leave out
    // untouched.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(v)) {
        return false;
    }
    out = v;
    return true;
}

}  // namespace zelvo::engine
