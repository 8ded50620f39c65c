#include "game/bot/BotPilot.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/ball/BallUserControl.h"
#include "game/camera/SmoothFollow.h"
#include "game/level/Activity.h"
#include "game/level/DropBoundary.h"
#include "game/level/LevelManager.h"

namespace zelvo::game {

using engine::Vec2;
using engine::Vec3;

namespace {
// Driving: top speed, the sideways grip assumed in turns, the braking assumed before them.
constexpr float kTopSpeed = 10.5f;
constexpr float kTurnGrip = 4.5f;
constexpr float kBrake = 5.0f;
constexpr float kPlanHorizon = 45.0f;  // m of line checked for turns
constexpr float kGapHorizon = 22.0f;   // m of line checked for missing ground
constexpr float kDeadband = 0.3f;      // m/s of velocity error left uncorrected
constexpr float kRespawnJump = 3.0f;   // m moved in a frame: the ball was put back

// After a finish: the continue button once the complete sequence has run, and before that
// the complete panel's own button that starts the sequence. After a failure: restart.
constexpr const char* kAfterFinish[] = {"/Panels/CompletePanel/ContinueButton",
                                        "/Panels/CompletePanel/Content/Card/NextButton"};
constexpr const char* kAfterFailure[] = {"/Panels/FailedPanel/RestartButton"};
constexpr double kPressRetry = 2.0;  // s before a press that changed nothing is repeated

Vec3 Flat(const Vec3& v) { return {v.x, 0.0f, v.z}; }
}  // namespace

std::string BotPilot::Line(const CourseResult& r) {
    return fmt::format("bot: course {} {} time {:.1f} s falls {}", r.index,
                       r.completed ? "completed" : "failed", r.seconds, r.falls);
}

void BotPilot::Frame(engine::Engine& engine, engine::InputSystem& input) {
    LevelManager* lm = LevelManager::Existing();
    if (!lm || !lm->isActiveAndEnabled()) {
        finger_.Lift(input);
        return;
    }
    if (visit_.Get() != lm) NewVisit(*lm);
    switch (phase_) {
        case Phase::Waiting:
            if (!WaitForSpawn(engine)) finger_.Lift(input);
            break;
        case Phase::Playing:
            Play(engine, input, *lm);
            break;
        case Phase::Ended:
            finger_.Lift(input);
            PressPanels(engine);
            break;
    }
}

void BotPilot::NewVisit(LevelManager& lm) {
    visit_ = engine::Ref<LevelManager>(&lm);
    phase_ = Phase::Waiting;
    index_ = lm.CurrentLevel;
    spawnSeenAt_ = playStartedAt_ = finishedAt_ = -1.0;
    falls_ = 0;
    falling_ = false;
    relocate_ = true;
    pressedAt_ = -1.0;
}

bool BotPilot::WaitForSpawn(engine::Engine& engine) {
    Activity* activity = Activity::Existing();
    BallUserControl* control = BallUserControl::Existing();
    if (!activity || !activity->isActiveAndEnabled() || !control) return false;
    engine::Transform* spawn = activity->playerPosToSpawn.Get();
    if (!spawn) return false;
    const Vec3 at = control->transform()->position();
    const Vec3 expected = spawn->position() + Vec3(0.0f, Activity::kSpawnRaise, 0.0f);
    const double now = engine.time().unscaledTime;
    if (glm::length(at - expected) > 0.3f) {
        spawnSeenAt_ = -1.0;
        return false;
    }
    if (spawnSeenAt_ < 0.0) spawnSeenAt_ = now;
    // The camera snaps behind the ball half a second after the spawn; start after that.
    if (now - spawnSeenAt_ < kStartWait) return false;
    std::vector<Vec3> points;
    for (const auto& w : activity->wayPoints) {
        if (engine::Transform* t = w.Get()) points.push_back(t->position());
    }
    if (points.size() < 2)
        spdlog::warn("bot: the course of level {} has {} waypoints; the bot pushes straight on",
                     index_, points.size());
    path_.Load(std::move(points));
    lastPosition_ = at;
    relocate_ = true;
    phase_ = Phase::Playing;
    return true;
}

void BotPilot::Play(engine::Engine& engine, engine::InputSystem& input, LevelManager& lm) {
    const double now = engine.time().time;
    BallUserControl* control = BallUserControl::Existing();
    if (const SmoothFollow* camera = SmoothFollow::Existing();
        camera && camera->LookAtPlayer && finishedAt_ < 0.0)
        finishedAt_ = now;
    if (lm.isCompleted) return End(engine, true);
    if (lm.isFailed) return End(engine, false);
    if (!control) return;
    CountFalls();
    if (control->gameStart && playStartedAt_ < 0.0) playStartedAt_ = now;

    // Before play starts, and for the forward-only driver throughout: straight up.
    if (!control->gameStart || mode_ == Mode::Forward || path_.empty()) {
        finger_.Slide(input, Vec2(0.0f, kAxisPixels));
        return;
    }
    const Vec3 position = control->transform()->position();
    if (glm::length(position - lastPosition_) > kRespawnJump) relocate_ = true;
    lastPosition_ = position;
    const engine::Rigidbody* body = control->rb.Get();
    const Vec3 velocity = body ? body->velocity() : Vec3(0.0f);
    const Vec3 push = SteerDirection(position, velocity);
    if (engine.time().frameCount % 60 == 0)
        spdlog::debug(
            "bot: at ({:.1f}, {:.1f}, {:.1f}), {:.1f} m of {:.1f} along the line, "
            "{:.1f} m/s, {:.2f} m off the line",
            position.x, position.y, position.z, path_.progress(), path_.length(),
            glm::length(Flat(velocity)), path_.lateral());
    if (push != Vec3(0.0f)) Push(input, push);
    if (const engine::Touch* t = input.FindTouch(BotFinger::kFingerId); t && t->onUi) {
        if (warned_ != "widget")
            spdlog::warn(
                "bot: the finger at ({:.0f}, {:.0f}) went down on a widget and does not "
                "steer",
                t->position.x, t->position.y);
        warned_ = "widget";
        finger_.Lift(input);
    }
}

Vec3 BotPilot::SteerDirection(const Vec3& position, const Vec3& velocity) {
    path_.Locate(position, relocate_);
    relocate_ = false;
    const float s = path_.progress();
    const Vec3 flatVelocity = Flat(velocity);
    const float speed = glm::length(flatVelocity);
    // Look further ahead the faster the ball goes, so that it cuts no corner at low speed
    // and does not weave at high speed.
    const float look = std::clamp(2.5f + 0.4f * speed, 3.0f, 7.0f);
    const Vec3 toTarget = Flat(path_.PointAt(s + look) - position);
    const float distance = glm::length(toTarget);
    const Vec3 heading = distance > 1e-3f ? toTarget / distance : path_.DirectionAt(s);
    float wanted = path_.SpeedLimit(kPlanHorizon, kTurnGrip, kBrake, kTopSpeed);
    if (GapAhead(s, kGapHorizon)) wanted = kTopSpeed;  // a jump needs all the speed there is
    const Vec3 error = heading * wanted - flatVelocity;
    const float size = glm::length(error);
    return size < kDeadband ? Vec3(0.0f) : error / size;
}

bool BotPilot::GapAhead(float from, float distance) const {
    for (float d = 2.0f; d <= distance; d += 2.0f) {
        const Vec3 p = path_.PointAt(from + d);
        if (from + d > path_.length()) break;
        if (!engine::Physics::Raycast(p + Vec3(0.0f, 1.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), 3.0f))
            return true;
    }
    return false;
}

void BotPilot::Push(engine::InputSystem& input, const Vec3& direction) {
    // The game turns a swipe (h right, v up the screen) into h * camera right + v * camera
    // forward on the ground; the inverse of that gives the swipe for a world direction.
    Vec3 forward{0.0f, 0.0f, 1.0f}, rightAxis{1.0f, 0.0f, 0.0f};
    if (engine::Camera* camera = engine::Camera::main()) {
        const engine::Transform* t = camera->transform();
        const Vec3 f = Flat(t->forward());
        if (glm::length(f) > 1e-4f) forward = glm::normalize(f);
        rightAxis = t->right();
    }
    const Vec2 swipe{glm::dot(direction, rightAxis), glm::dot(direction, forward)};
    const float len = glm::length(swipe);
    if (len < 1e-4f) return;
    finger_.Slide(input, swipe / len * kAxisPixels);
}

void BotPilot::CountFalls() {
    bool falling = false;
    for (const DropBoundary* boundary : engine::FindObjectsOfType<DropBoundary>())
        falling = falling || boundary->isFail;
    if (falling && !falling_) {
        ++falls_;
        relocate_ = true;
    }
    falling_ = falling;
}

void BotPilot::End(engine::Engine& engine, bool completed) {
    const double now = engine.time().time;
    CourseResult r;
    r.index = index_;
    r.completed = completed;
    const double end = completed && finishedAt_ >= 0.0 ? finishedAt_ : now;
    r.seconds = playStartedAt_ >= 0.0 ? static_cast<float>(end - playStartedAt_) : 0.0f;
    r.falls = falls_;
    results_.push_back(r);
    spdlog::info("{}", Line(r));
    phase_ = Phase::Ended;
    pressedAt_ = -1.0;
}

void BotPilot::PressPanels(engine::Engine& engine) {
    engine::Scene* scene = engine.activeScene();
    if (!scene) return;
    const double now = engine.time().unscaledTime;
    if (pressedAt_ >= 0.0 && now - pressedAt_ < kPressRetry) return;
    const bool completed = !results_.empty() && results_.back().completed;
    const auto press = [&](const char* path) {
        engine::GameObject* go = scene->FindPath(path);
        if (!go || !go->activeInHierarchy()) return false;
        auto* button = go->GetComponent<engine::Button>();
        if (!button) {
            if (warned_ != path) spdlog::error("bot: {} has no Button to press", path);
            warned_ = path;
            return false;
        }
        if (button->Press()) pressedAt_ = now;
        return true;
    };
    if (completed) {
        for (const char* path : kAfterFinish)
            if (press(path)) return;
    } else {
        for (const char* path : kAfterFailure)
            if (press(path)) return;
    }
}

}  // namespace zelvo::game
