#pragma once
// The main menu's own links: the level the player is on, under the title, and the shop button,
// which leads through the loader to the gameplay scene's start screen, where the shop is.
#include "engine/core/Component.h"

namespace zelvo::engine {
class Text;
}

namespace zelvo::game {

class MenuNavigation : public engine::Component {
public:
    engine::Ref<engine::Text> levelLabel;  // "LEVEL n", the stored level + 1

    void Shop();
    void Start() override;

    static constexpr const char* kShopScene = "Garage";
};

}  // namespace zelvo::game
