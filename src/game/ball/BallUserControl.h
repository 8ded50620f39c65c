#pragma once
// The ball control on the player ball, the per-physics-step driver of play: reads the touch
// axes, turns them into a camera-relative move vector and drives the ball motor; keeps the
// heading marker and the look-ahead point the follow camera stays behind; plays the rolling
// sounds and the landing effect; starts play on the play button or a swipe up. It also places
// the ball at the spawn point and at checkpoints, shows the right ball model after a respawn,
// shows the selected trail and plays the coin and key pickup animations.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Singleton.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace zelvo::engine {
class AudioSource;
class Button;
class GameObject;
class ParticleSystem;
class Rigidbody;
}  // namespace zelvo::engine

namespace zelvo::game {

class Ball;

class BallUserControl : public engine::SimpleSingleton<BallUserControl> {
public:
    engine::Ref<Ball> ball;
    engine::LayerMask groundLayers;  // what counts as ground for the landing test
    float rotationSpeed = 0.0f;      // factor on the ball's speed in the rolling-sound test
    engine::Vec3 move{0.0f};         // camera-relative move vector of the last step
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::Transform> cam;  // the controls are relative to it; may be empty
    engine::Vec3 camForward{0.0f};
    engine::Ref<engine::Transform> t;  // heading marker, the camera's play pivot
    engine::Vec3 previousPos{0.0f};
    engine::Vec3 cameraTarget{0.0f};  // the look-ahead point
    engine::Ref<engine::Transform> bT;
    engine::Ref<engine::Transform> followFrefab;  // placed on the look-ahead point
    float h = 0.0f;
    float v = 0.0f;
    bool jump = false;     // the landing ray missed in the last step
    bool onPipes = false;  // set and cleared by pipe contacts
    engine::Ref<engine::AudioSource> rollingSound;
    engine::Ref<engine::AudioSource> pipeRollingSound;
    engine::Ref<engine::AudioSource> groundHitsound;
    engine::Ref<engine::ParticleSystem> groundHitEffect;
    int ballIndex = 0;  // copy of key selectedball
    engine::Ref<engine::Button> playButton;
    bool gameStart = false;
    std::vector<engine::Ref<engine::GameObject>> _coinanimPrefab;
    std::vector<engine::Ref<engine::GameObject>> _coinsTextPrefab;
    engine::Ref<engine::GameObject> keyAnimPrefab;
    float x = 0.0f;  // |h| and |v| as of the last motor push
    float z = 0.0f;
    float xSpeed = 0.0f;
    float zSpeed = 0.0f;
    engine::Vec3 pos{0.0f};
    engine::Vec3 dir{0.0f};
    engine::Vec3 zForward{0.0f};
    std::vector<engine::Ref<engine::GameObject>> particlesPrefabs;  // entry k - 1: trail k
    bool StopInput = false;  // braking mode of the ball switch
    int coinanimIndex = -1;
    float FrameCounter = 0.0f;  // gate of the held-touch push

    void OnEnable() override;
    void FixedUpdate() override;

    void PlayButton();
    void MoveStart();
    void SpawnPlayer(engine::Transform* to);
    void ReSpawnPlayer(engine::Transform* to);
    void ReSpawnEvent(engine::Transform* to);
    void RefPosSetting(bool BakOn);
    void CameraBack();
    void Jump(float power);
    void UpdateParticles();
    void UpdateBall();
    void PlayCoinAnim();
    void PlayKeyAnim();

    // Scene bindings pass objects.
    void SpawnPlayer(engine::GameObject* to);
    void ReSpawnPlayer(engine::GameObject* to);
    void ReSpawnEvent(engine::GameObject* to);

private:
    enum Missing : std::uint32_t {
        kBall = 1u << 0,
        kRb = 1u << 1,
        kT = 1u << 2,
        kFollowFrefab = 1u << 3,
        kRollingSound = 1u << 4,
        kPipeRollingSound = 1u << 5,
        kGroundHitsound = 1u << 6,
        kGroundHitEffect = 1u << 7,
        kPlayButton = 1u << 8,
        kLevelManager = 1u << 9,
    };

    engine::Vec3 BallPosition() const;
    void RollingSounds();
    void Landing();
    void LookAhead();
    void HeadingMarker(float dt);
    void DriveBall();
    // True when present; otherwise one error naming the field (until it is present again),
    // and the caller skips its step.
    bool Present(bool present, Missing which, std::string_view what);

    std::uint32_t reported_ = 0;
};

}  // namespace zelvo::game
