#pragma once
// Loads the scene `sceneName` on top of the loaded ones at the first frame (a course's
// scenery or extra track kept in its own scene file). The extra scene stays until the next
// single load, which unloads it with the gameplay scene.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace zelvo::game {

class TrackEnabler : public engine::Component {
public:
    std::string sceneName;

    void Start() override;

    // The load and the short settle wait that follows it; `owner` names the component in the
    // report of an empty scene name. Shared with AditiveSceLoader.
    static engine::Task LoadOnTop(const engine::Component& owner, std::string scene);
};

}  // namespace zelvo::game
