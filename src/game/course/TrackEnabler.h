#pragma once
// Loads the scene `sceneName` on top of the loaded ones at the first frame (a course's
// scenery or extra track kept in its own scene file). The extra scene stays until the next
// single load, which unloads it with the gameplay scene.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace zelvo::engine {
class GameObject;
}

namespace zelvo::game {

class TrackEnabler : public engine::Component {
public:
    std::string sceneName;

    void Start() override;

    // The load and the short settle wait that follows it; `owner` names the component in the
    // report of an empty scene name. Shared with AditiveSceLoader.
    static engine::Task LoadOnTop(const engine::Component& owner, std::string scene);

    // The scenes that the loaders of `course` (inactive, about to be shown) will load at its
    // first frame, read ahead now (Engine::PrepareScene, held for the course's scene) and, in
    // the window, their meshes and textures prepared: so that frame and the next do not read
    // and upload them. The names of those held; a file that does not build is left to the
    // load, which reports it.
    static std::vector<std::string> PrepareScenesOf(const engine::GameObject& course);
};

}  // namespace zelvo::game
