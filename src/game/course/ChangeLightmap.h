#pragma once
// Swaps the scene's baked lighting: Load puts one record (colour map _light, direction map
// _dir, shadow mask _shadow, by texture description) into every slot of the lightmap list.
// The list keeps its length; an empty list stays empty.
#include <string>

#include "engine/core/Component.h"

namespace zelvo::game {

class ChangeLightmap : public engine::Component {
public:
    std::string _dir;
    std::string _light;
    std::string _shadow;

    void Load();
};

}  // namespace zelvo::game
