#pragma once
// One ball of the ball shop (`BallSelectionHandler::ballDatas`, in list order): its ownership
// key, price, preview and the widgets of its entry in the list.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace zelvo::game {

struct BallData {
    int Ball_ID = 0;                       // ownership key "UnlockBall_" + Ball_ID
    bool UnlockBalls = false;              // owned; reloaded from the key when the shop opens
    engine::Ref<engine::GameObject> Ball;  // 3-D preview, shown only while looked at; optional
    // The entry's selection highlight, enabled only on the selected ball.
    engine::Ref<engine::Component> SelectedBtn;
    engine::Ref<engine::GameObject> UnlockImage;  // lock shown while the ball is locked
    std::string BallIcon;                         // sprite of the congratulation panel
    int Ball_Price = 0;                           // coins

    static void Reflect(engine::FieldList<BallData>& r) {
        ZELVO_FIELDS(Ball_ID, UnlockBalls, Ball, SelectedBtn, UnlockImage, BallIcon, Ball_Price);
    }
};

}  // namespace zelvo::game
