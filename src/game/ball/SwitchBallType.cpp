#include "game/ball/SwitchBallType.h"

#include <typeindex>

#include "engine/core/Reflection.h"

namespace zelvo::game {
namespace {

// Scene files may name the form instead of giving its number.
[[maybe_unused]] const bool kNamesRegistered = [] {
    engine::EnumNames::Register(std::type_index(typeid(SwitchBallType)),
                                {{"Origional", 0}, {"MetalBall", 1}, {"PaperBall", 2}});
    return true;
}();

}  // namespace
}  // namespace zelvo::game
