#pragma once
// Marks its object (its whole root, as the engine moves roots) to survive scene changes.
// Scenes that are loaded again bring their copy again: a copy whose root has the name of a
// surviving root that carries a DontDestr is switched off and destroyed at once, so reloads
// never pile up copies and the first one lives on.
#include "engine/core/Component.h"

namespace zelvo::game {

class DontDestr : public engine::Component {
public:
    void Awake() override;
};

}  // namespace zelvo::game
