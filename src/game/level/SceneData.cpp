/*
 * Builds the text of scene data reports and logs it as errors. The Require templates choose the
 * problem, Missing or OutOfRange words it, and Describe puts the component and object path in
 * front.
 */
#include "game/level/SceneData.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace zelvo::game {

std::string SceneData::Describe(const engine::Component& owner, std::string_view problem) {
    // An owner with neither type nor object still gives a usable line: "component on ?: ...".
    const std::string type = owner.type() ? owner.type()->name : std::string("component");
    const std::string path = owner.gameObject() ? owner.gameObject()->Path() : std::string("?");
    return type + " on " + path + ": " + std::string(problem);
}

void SceneData::Error(const engine::Component& owner, std::string_view problem) {
    spdlog::error("{}", Describe(owner, problem));
}

std::string SceneData::Missing(std::string_view field, bool dangling) {
    return std::string(field) +
           (dangling ? " refers to an object that no longer exists" : " is not set");
}

// Size 3 and index 5 on "Stars" give "Stars has 3 entries, index 5 used".
std::string SceneData::OutOfRange(std::string_view field, std::size_t size, int index) {
    return std::string(field) + " has " + std::to_string(size) + " entries, index " +
           std::to_string(index) + " used";
}

}  // namespace zelvo::game
