#pragma once
// A cover that lives `time` seconds of game time and then destroys its own object (the
// image's own fade is animated elsewhere; fadeImage is kept for the scene data).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zelvo::engine {
class Image;
}

namespace zelvo::game {

class FadeScreen : public engine::Component {
public:
    engine::Ref<engine::Image> fadeImage;  // not used by its logic
    float time = 2.0f;

    void Update() override;

private:
    bool gone_ = false;
};

}  // namespace zelvo::game
