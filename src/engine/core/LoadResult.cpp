/*
 * Builds failed load results with a message that is never empty, escaping control characters on
 * the way in.
 */
#include "engine/core/LoadResult.h"

#include <cstdio>

namespace zelvo::engine {

LoadResult LoadResult::Fail(const std::string& message) {
    LoadResult r;
    r.failed_ = true;
    r.message_ = Printable(message);
    if (r.message_.empty()) r.message_ = "load failed (no reason given)";
    return r;
}

std::string LoadResult::Printable(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace zelvo::engine
