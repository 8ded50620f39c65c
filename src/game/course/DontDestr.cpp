#include "game/course/DontDestr.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace zelvo::game {

ZELVO_COMPONENT(DontDestr, engine::Component) {}

void DontDestr::Awake() {
    engine::GameObject* root = transform()->root()->gameObject();
    engine::Scene* persistent = engine::Engine::Current().persistentScene();
    if (root->scene() == persistent) return;
    for (engine::Transform* kept : persistent->roots()) {
        engine::GameObject* survivor = kept->gameObject();
        if (survivor->name != root->name) continue;
        if (!survivor->GetComponentInChildren<DontDestr>(true)) continue;
        // Off first: the copy's other components must not run for the rest of the frame.
        root->SetActive(false);
        engine::Destroy(root);
        return;
    }
    engine::DontDestroyOnLoad(root);
}

}  // namespace zelvo::game
