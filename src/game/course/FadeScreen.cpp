#include "game/course/FadeScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace zelvo::game {

ZELVO_COMPONENT(FadeScreen, engine::Component) { ZELVO_FIELDS(fadeImage, time); }

void FadeScreen::Update() {
    if (gone_) return;
    time -= engine::Time::deltaTime();
    if (time <= 0.0f) {
        gone_ = true;  // the destroy lands at the end of the frame; ask once
        engine::Destroy(gameObject());
    }
}

}  // namespace zelvo::game
