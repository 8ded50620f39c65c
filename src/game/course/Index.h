#pragma once
// The place of a waypoint volume along its course: the progress bar's follower reads it
// when it enters a volume tagged "Waypoint".
#include "engine/core/Component.h"

namespace zelvo::game {

class Index : public engine::Component {
public:
    int index = 0;
};

}  // namespace zelvo::game
