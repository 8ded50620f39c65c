/*
 * Keeps one bit per field, so each missing reference is reported separately and a check that fails
 * every frame does not flood the log.
 */
#include "game/camera/MissingRefLog.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"

namespace zelvo::game {

bool MissingRefLog::Check(bool present, int bit, const engine::Component& owner,
                          std::string_view component, std::string_view field) {
    const std::uint32_t mask = 1u << bit;
    if (present) {
        // Seeing the field set clears its bit, so losing it again logs a new error.
        reported_ &= ~mask;
        return true;
    }
    if (!(reported_ & mask)) {
        reported_ |= mask;
        const engine::GameObject* go = owner.gameObject();
        spdlog::error("{} on {}: {} is missing", component, go ? go->Path() : std::string("?"),
                      field);
    }
    return false;
}

}  // namespace zelvo::game
