#pragma once
// The welcome-back panel, opened by the level manager at the first gameplay start of an app
// run (from the second run on): its claim button pays `WelcomeBonus` once per showing.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace zelvo::engine {
class GameObject;
}

namespace zelvo::game {

class WelComeBack : public engine::Component {
public:
    int WelcomeBonus = 0;
    engine::Ref<engine::GameObject> ClaimBtn;
    int dum = 0;

    void OnEnable() override;
    void OnClaimBtnClick();

private:
    engine::Task Claim();
};

}  // namespace zelvo::game
