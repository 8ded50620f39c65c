#pragma once
// DelayTime seconds of real time after each activation (a paused game does not hold it up),
// hides TargetItem when HideTargetItem is set and the target exists, else its own object.
// Pause-menu toasts and hints hide themselves this way.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace zelvo::game {

class HideGameObject : public engine::Component {
public:
    bool HideTargetItem = false;
    float DelayTime = 0.0f;  // real-time seconds
    engine::Ref<engine::GameObject> TargetItem;

    void OnEnable() override;

private:
    engine::Task HideLater();
};

}  // namespace zelvo::game
