/*
 * Collects named checks in one process-wide list, runs them over a scene and joins their problem
 * lines into a single flat list. The object walk visits a scene's transform tree depth first, a
 * parent before its children.
 */
#include "game/level/SceneChecks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace zelvo::game {

std::vector<SceneChecks::Entry>& SceneChecks::entries() {
    // Built on first use, so a static initialiser in another source file can register before this
    // one's statics are set up.
    static std::vector<Entry> list;
    return list;
}

bool SceneChecks::Register(std::string name, Check check) {
    entries().push_back({std::move(name), std::move(check)});
    return true;
}

std::vector<std::string> SceneChecks::Run(engine::Scene& scene) {
    std::vector<std::string> problems;
    for (const Entry& e : entries()) {
        for (std::string& p : e.check(scene)) problems.push_back(std::move(p));
    }
    return problems;
}

void SceneChecks::ForEachObject(engine::Scene& scene,
                                const std::function<void(engine::GameObject*)>& fn) {
    // A named std::function, because the lambda has to call itself for the children.
    std::function<void(engine::Transform*)> walk = [&](engine::Transform* t) {
        fn(t->gameObject());
        for (engine::Transform* child : t->children()) walk(child);
    };
    for (engine::Transform* root : scene.roots()) walk(root);
}

}  // namespace zelvo::game
