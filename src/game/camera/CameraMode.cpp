#include "game/camera/CameraMode.h"

#include <typeindex>

#include "engine/core/Reflection.h"

namespace zelvo::game {
namespace {

// Scene files and shop bindings may name the framing instead of giving its number.
[[maybe_unused]] const bool kNamesRegistered = [] {
    engine::EnumNames::Register(
        std::type_index(typeid(mode)),
        {{"GamePlay", 0}, {"BallSelection", 1}, {"WorldSelection", 2}, {"ParticlesSelection", 3}});
    return true;
}();

}  // namespace
}  // namespace zelvo::game
