#pragma once
// Static checks of loaded scenes for `--check-assets`: each game feature registers a function
// that looks at a loaded (not yet started) scene and returns its problems, one line each, in
// the form the game logs at run time ("LevelManager on /LevelManager: levelsSequence has 3
// entries, 4 needed"). The scene loader already rejects broken files; these checks find
// data that loads but cannot work (a missing required reference, too few entries).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace zelvo::engine {
class Scene;
}

namespace zelvo::game {

class SceneChecks {
public:
    using Check = std::function<std::vector<std::string>(engine::Scene&)>;

    // Call from a static initialiser; returns true so it can initialise a constant.
    static bool Register(std::string name, Check check);
    // Every registered check on `scene`, problems in registration order.
    static std::vector<std::string> Run(engine::Scene& scene);

    // Every component of type T in the scene, inactive objects included.
    template <class T>
    static std::vector<T*> FindAll(engine::Scene& scene) {
        std::vector<T*> out;
        ForEachObject(scene, [&](engine::GameObject* go) {
            for (T* t : go->GetComponents<T>()) out.push_back(t);
        });
        return out;
    }
    static void ForEachObject(engine::Scene& scene,
                              const std::function<void(engine::GameObject*)>& fn);

private:
    struct Entry {
        std::string name;
        Check check;
    };
    static std::vector<Entry>& entries();
};

}  // namespace zelvo::game
