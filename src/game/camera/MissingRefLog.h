#pragma once
// Reports a missing required scene reference of a camera component once: the first failed
// check of a field logs one error naming the object, the component and the field; later
// checks stay quiet until the field has been seen set again.
#include <cstdint>
#include <string_view>

namespace zelvo::engine {
class Component;
}

namespace zelvo::game {

class MissingRefLog {
public:
    // True when `present`; otherwise logs (once) and returns false so the caller skips its step.
    // `bit` names the field within its component (one bit per field, up to 32).
    bool Check(bool present, int bit, const engine::Component& owner, std::string_view component,
               std::string_view field);

private:
    std::uint32_t reported_ = 0;
};

}  // namespace zelvo::game
