#pragma once
// A trigger that closes the follow camera in on the ball as it falls off the course.
#include "engine/core/Component.h"

namespace zelvo::engine {
class Collider;
}

namespace zelvo::game {

class CameraOnFail : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace zelvo::game
