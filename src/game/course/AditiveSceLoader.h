#pragma once
// The scene's one additive loader (a scene singleton): at the first frame it loads the scene
// `sceneName` on top of the loaded ones, as TrackEnabler does. Course 1's scenery comes in
// this way. wayPoints is kept for the scene data.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Singleton.h"

namespace zelvo::engine {
class Transform;
}

namespace zelvo::game {

class AditiveSceLoader : public engine::SimpleSingleton<AditiveSceLoader> {
public:
    std::string sceneName;
    std::vector<engine::Ref<engine::Transform>> wayPoints;  // not used by its logic

    void Start() override;
};

}  // namespace zelvo::game
