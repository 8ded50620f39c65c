#pragma once
// The ball shop: a scrolling list of balls with their prices, each owned or locked. Looking at
// an owned ball selects it (key SelectedBallIndex) and puts it on the player; a locked ball is
// bought with coins or unlocked by a rewarded video, and a new ball is celebrated with a
// camera close-up and a congratulation panel. Ownership lives in the keys "UnlockBall_" + id.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/shop/BallData.h"

namespace zelvo::engine {
class Camera;
class Image;
class Text;
}  // namespace zelvo::engine

namespace zelvo::game {

class BallSelectionHandler : public engine::Component {
public:
    std::vector<BallData> ballDatas;  // index i is ball model i (the SelectedBallIndex value)
    std::vector<engine::Ref<engine::GameObject>> SelectButtons;  // per entry, shown when owned
    std::vector<engine::Ref<engine::GameObject>> GetButtons;     // per entry, shown when locked
    engine::Ref<engine::GameObject> TrythisBtn;  // video unlock of the ball looked at
    engine::Ref<engine::GameObject> GetThisBtn;  // coin purchase of the ball looked at
    engine::Ref<engine::Text> PriceText;
    engine::Ref<engine::GameObject> CongratulationPanel;
    engine::Ref<engine::GameObject> ConBgScreen;
    engine::Ref<engine::Image> Cong_BallIcon;
    engine::Ref<engine::GameObject> NotEnoughCoinPanel;
    engine::Ref<engine::GameObject> SelectionScrollPanel;
    engine::Ref<engine::GameObject> BallParticleObj;
    engine::Ref<engine::Camera> BallCamera;
    engine::Ref<engine::Transform> DefaultValue;  // camera pose of the list view
    engine::Ref<engine::Transform> RewardValue;   // camera pose of the celebration close-up
    int CurrentBallIndex = 0;                     // the ball being looked at
    // Declared for the scene data; nothing uses them.
    int TotalBallUnlock = 0;
    int currentSelectedBall = 0;

    static constexpr float kOneTimeDelay = 1.0f;
    static constexpr float kCelebration = 3.3f;
    static constexpr float kCameraMove = 0.5f;
    static constexpr float kCloseUpFov = 30.0f;
    static constexpr float kListFov = 60.0f;

    // Key SelectedBallIndex (absent 0).
    int SelectedBallIndex() const;
    void SetSelectedBallIndex(int value);

    void Start() override;  // OneTimePlay after a second

    void OneTimePlay();
    void CheckUnlockBall();
    void OnClickSelectBall(int index);
    void checkBallUnlockOrLock(int index);
    void OnCickBuyBallWithCoins();
    void OnCickRewardVideoUnlockBall();
    void OnBallUnlockReward();
    void ResetCamera();
    void TryAgainWatchVideo() {}

private:
    void DrawEntries(int shownPreview);
    void SetHighlight(int index, bool on);
    void MoveCamera(const engine::Ref<engine::Transform>& pose, float fov, const char* field);
    BallData* Entry(int index, const char* what);
};

}  // namespace zelvo::game
