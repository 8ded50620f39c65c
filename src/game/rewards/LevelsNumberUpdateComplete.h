#pragma once
// The four level circles of the level-complete panel: the levels of the current block of
// four, those done with a tick, the current one with its number, the rest ahead.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zelvo::engine {
class GameObject;
class Text;
}  // namespace zelvo::engine

namespace zelvo::game {

class LevelsNumberUpdateComplete : public engine::Component {
public:
    engine::Ref<engine::Text> firstCircleText, secondCircleText, thirdCircleText, fourthCircleText;
    engine::Ref<engine::GameObject> firstCircleImage, secondCircleImage, thirdCircleImage,
        fourthCircleImage;
    std::string check;  // the tick (a sprite name)

    void OnEnable() override;
};

}  // namespace zelvo::game
