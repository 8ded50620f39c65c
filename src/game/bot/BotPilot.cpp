#include "game/bot/BotPilot.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/ball/BallUserControl.h"
#include "game/bot/ElementSight.h"
#include "game/camera/SmoothFollow.h"
#include "game/course/CollissionManager.h"
#include "game/level/Activity.h"
#include "game/level/DropBoundary.h"
#include "game/level/LevelManager.h"
#include "game/state/PrefKeys.h"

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

// The casual player: slower and more careful than the machine, and it sees only the track
// just ahead, as the camera shows it.
constexpr float kCasualTopSpeed = 9.0f;
constexpr float kCasualGrip = 2.0f;
constexpr float kCasualBrake = 3.5f;
constexpr float kCasualSight = 30.0f;       // m of track ahead it takes into account
constexpr float kCasualSlack = 1.0f;        // m/s of velocity error it lets be
constexpr float kCasualPush = 8.0f;         // m/s² a stroke gives the ball, as a player learns
constexpr float kCasualGain = 0.6f;         // of the error it makes up with one stroke
constexpr float kCasualLead = 0.4f;         // s it looks ahead of the ball's roll
constexpr float kCasualWidthSight = 16.0f;  // m ahead in which it judges the track's width
constexpr float kCasualPerWidth = 1.6f;     // m/s it dares per metre of track width

// After a finish, as a player who watches no video: the piggy bank's ways out once its free
// drop is used (or the bar is full), its free drop, and before all that the complete
// panel's own button that pays the reward and starts the sequence. After a failure: restart.
constexpr const char* kAfterFinish[] = {
    "/Panels/PiggyPanel/OutOfDrops/NoThanks", "/Panels/PiggyPanel/LeaveButton",
    "/Panels/PiggyPanel/DropButton", "/Panels/CompletePanel/Content/Card/NextButton"};
constexpr const char* kAfterFailure[] = {"/Panels/FailedPanel/RestartButton"};
constexpr double kPressRetry = 2.0;  // s before a press that changed nothing is repeated

Vec3 Flat(const Vec3& v) { return {v.x, 0.0f, v.z}; }

// The point to roll towards: on the line `at` metres along, or beside it past a hazard.
Vec3 Aim(const CoursePath& path, float at, const ElementSight::Advice& advice) {
    const Vec3 p = path.PointAt(at);
    if (!advice.avoid) return p;
    const Vec3 along = path.DirectionAt(at);
    return p + Vec3(along.z, 0.0f, -along.x) * advice.offset;
}

// The velocity a driver wants from its line following and what the elements ask: a speed
// limit (a ferry to wait for), riding a ferry deck (its motion, kept on the line sideways),
// and a lean against the wind it feels.
Vec3 WantedVelocity(const CoursePath& path, const Vec3& heading, float wanted,
                    const ElementSight::Advice& advice) {
    constexpr float kWindLead = 0.5f;    // s of wind the push makes up for in advance
    constexpr float kLineReturn = 1.5f;  // 1/s back to the line while the speed is held
    Vec3 want = heading * (advice.holdSpeed ? std::min(wanted, advice.speed) : wanted);
    if (advice.riding) {
        const Vec3 along = path.DirectionAt(path.progress());
        const Vec3 rightOfLine(along.z, 0.0f, -along.x);
        want = along * advice.speed - rightOfLine * (path.lateral() * kLineReturn) +
               Flat(advice.carry);
    }
    return want - Flat(advice.wind) * kWindLead;
}
}  // namespace

BotPilot::BotPilot(Mode mode, std::uint64_t seed) : mode_(mode) {
    if (mode_ == Mode::Casual) thumb_ = std::make_unique<CasualThumb>(seed);
}

std::string BotPilot::Line(const CourseResult& r) {
    return fmt::format("bot: course {} {} time {:.1f} s falls {} coins {}", r.index,
                       r.completed ? "completed" : "failed", r.seconds, r.falls, r.coins);
}

void BotPilot::Frame(engine::Engine& engine, engine::InputSystem& input) {
    LevelManager* lm = LevelManager::Existing();
    if (!lm || !lm->isActiveAndEnabled()) {
        finger_.Lift(input);
        if (thumb_) thumb_->Reset(input);
        PressMenus(engine);
        return;
    }
    if (visit_.Get() != lm) NewVisit(*lm);
    switch (phase_) {
        case Phase::Waiting:
            if (!WaitForSpawn(engine)) {
                finger_.Lift(input);
                if (thumb_) thumb_->Reset(input);
            }
            break;
        case Phase::Playing:
            Play(engine, input, *lm);
            break;
        case Phase::Ended:
            finger_.Lift(input);
            if (thumb_) thumb_->Reset(input);
            PressPanels(engine);
            break;
    }
}

void BotPilot::NewVisit(LevelManager& lm) {
    ReportBalance();
    visit_ = engine::Ref<LevelManager>(&lm);
    phase_ = Phase::Waiting;
    index_ = lm.CurrentLevel;
    spawnSeenAt_ = playStartedAt_ = finishedAt_ = -1.0;
    falls_ = 0;
    coinsAtStart_ = engine::PlayerPrefs::GetInt(PrefKeys::kCoins, 0);
    cameraAngle_ = 0.0f;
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
    // What the course holds is gathered once, not searched for every frame.
    sight_.Scan(path_);
    breaker_ =
        engine::Ref<CollissionManager>(control->gameObject()->GetComponent<CollissionManager>());
    boundaries_.clear();
    for (DropBoundary* b : engine::FindObjectsOfType<DropBoundary>()) boundaries_.emplace_back(b);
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
    if (const CollissionManager* breaker = breaker_.Get(); breaker && breaker->Once) {
        // Broken on a hazard: hands off until the respawn, as a player who saw it.
        finger_.Lift(input);
        if (thumb_) thumb_->Reset(input);
        return;
    }
    if (control->gameStart && playStartedAt_ < 0.0) playStartedAt_ = now;

    const Vec3 position = control->transform()->position();
    if (glm::length(position - lastPosition_) > kRespawnJump) relocate_ = true;
    lastPosition_ = position;
    if (!path_.empty()) {
        path_.Locate(position, relocate_);
        relocate_ = false;
        if (control->gameStart) MeasureCamera(position);
    }
    if (mode_ == Mode::Casual) return PlayCasual(engine, input, control->gameStart);

    // Before play starts, and for the forward-only driver throughout: straight up.
    if (!control->gameStart || mode_ == Mode::Forward || path_.empty()) {
        finger_.Slide(input, Vec2(0.0f, kAxisPixels));
        return;
    }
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

void BotPilot::PlayCasual(engine::Engine& engine, engine::InputSystem& input, bool started) {
    BallUserControl* control = BallUserControl::Existing();
    const engine::Rigidbody* body = control->rb.Get();
    CasualThumb::Sight sight;
    sight.time = engine.time().time;
    sight.position = control->transform()->position();
    sight.velocity = body ? body->velocity() : Vec3(0.0f);
    if (engine::Camera* camera = engine::Camera::main()) {
        const Vec3 f = Flat(camera->transform()->forward());
        if (glm::length(f) > 1e-4f) {
            sight.cameraForward = glm::normalize(f);
            sight.cameraRight = Vec3(sight.cameraForward.z, 0.0f, -sight.cameraForward.x);
        }
    }
    // A falling ball is not steered; after the respawn the player looks afresh.
    if (falling_) {
        thumb_->Reset(input);
        return;
    }
    thumb_->See(sight);
    const float frameSeconds = engine.time().deltaTime;
    if (!started || path_.empty()) {
        // A swipe up the screen starts play.
        thumb_->Frame(sight.time, frameSeconds, input, [](const CasualThumb::Sight& s) {
            return CasualThumb::Intent{s.cameraForward, 0.5f};
        });
        return;
    }
    thumb_->Frame(sight.time, frameSeconds, input,
                  [this](const CasualThumb::Sight& s) { return CasualIntent(s); });
}

CasualThumb::Intent BotPilot::CasualIntent(const CasualThumb::Sight& sight) const {
    // The track as the player sees it now: where the ball is on it, a point a few metres
    // ahead to roll towards, the turns within sight to slow for.
    // A player leads the ball: it acts for where the ball will be when the stroke lands, as
    // the ball's roll seen on the screen suggests.
    const Vec3 velocity = Flat(sight.velocity);
    const Vec3 position = sight.position + velocity * kCasualLead;
    CoursePath seen = path_;
    seen.Locate(position, false);
    const float s = seen.progress();
    const float speed = glm::length(velocity);
    const float look = std::clamp(3.0f + 0.5f * speed, 4.0f, 9.0f);
    const ElementSight::Advice advice =
        sight_.Look(seen, s, position, kCasualBrake, kCasualTopSpeed);
    const Vec3 toTarget = Flat(Aim(seen, s + look, advice) - position);
    const float distance = glm::length(toTarget);
    const Vec3 heading = distance > 1e-3f ? toTarget / distance : seen.DirectionAt(s);
    float wanted = seen.SpeedLimit(kCasualSight, kCasualGrip, kCasualBrake, kCasualTopSpeed);
    // A narrow stretch in sight is taken slowly; a gap needs all the speed there is.
    wanted = std::min(wanted, 0.5f + kCasualPerWidth * WidthAhead(seen, s, kCasualWidthSight));
    // A gap that a ferry bridges is no jump.
    if (!advice.ferryAhead && GapAhead(seen, s, std::min(kGapHorizon, kCasualSight)))
        wanted = kCasualTopSpeed;
    if (advice.jumpAhead) wanted = kCasualTopSpeed;
    const Vec3 error = WantedVelocity(seen, heading, wanted, advice) - velocity;
    const float size = glm::length(error);
    spdlog::debug(
        "bot: casual sees {:.1f} m along, {:.2f} m off, {:.1f} m/s, wants {:.1f} m/s, "
        "error {:.1f} m/s",
        s, seen.lateral(), speed, wanted, size);
    if (size < kCasualSlack) return {};
    // A longer stroke pushes for longer: the player picks one that makes up part of the
    // error, wary of overdoing it.
    const float stroke = kCasualGain * size / kCasualPush;
    return {error / size, (stroke - CasualThumb::kStrokeMin) /
                              (CasualThumb::kStrokeMax - CasualThumb::kStrokeMin)};
}

float BotPilot::WidthAhead(const CoursePath& path, float from, float distance) {
    // Rays down across the line every 2 m ahead; where the line itself has no ground (a
    // gap) the sample is skipped.
    constexpr float kStep = 0.25f, kReach = 4.0f;
    float narrowest = 2.0f * kReach;
    const auto ground = [](const Vec3& p) {
        return engine::Physics::Raycast(p + Vec3(0.0f, 1.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), 3.0f);
    };
    for (float d = 0.0f; d <= distance && from + d <= path.length(); d += 2.0f) {
        const Vec3 p = path.PointAt(from + d);
        if (!ground(p)) continue;
        const Vec3 dir = path.DirectionAt(from + d);
        const Vec3 side{dir.z, 0.0f, -dir.x};
        float width = 0.0f;
        for (const float sign : {-1.0f, 1.0f}) {
            float o = kStep;
            while (o <= kReach && ground(p + side * (sign * o))) o += kStep;
            width += o - kStep;
        }
        narrowest = std::min(narrowest, width);
    }
    return narrowest;
}

void BotPilot::MeasureCamera(const Vec3& position) {
    if (falling_ || finishedAt_ >= 0.0) return;
    // Only while the ball rolls on the track: in the air over a gap, or off the edge, the
    // direction of travel is not the course's.
    if (!engine::Physics::Raycast(position, Vec3(0.0f, -1.0f, 0.0f), 1.0f)) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const Vec3 f = Flat(camera->transform()->forward());
    if (glm::length(f) < 1e-4f) return;
    const Vec3 course = path_.DirectionAt(path_.progress());
    const float c = std::clamp(glm::dot(glm::normalize(f), course), -1.0f, 1.0f);
    cameraAngle_ = std::max(cameraAngle_, glm::degrees(std::acos(c)));
}

Vec3 BotPilot::SteerDirection(const Vec3& position, const Vec3& velocity) {
    const float s = path_.progress();
    const Vec3 flatVelocity = Flat(velocity);
    const float speed = glm::length(flatVelocity);
    // Look further ahead the faster the ball goes, so that it cuts no corner at low speed
    // and does not weave at high speed.
    const float look = std::clamp(3.0f + 0.5f * speed, 4.0f, 9.0f);
    const ElementSight::Advice advice = sight_.Look(path_, s, position, kBrake, kTopSpeed);
    const Vec3 toTarget = Flat(Aim(path_, s + look, advice) - position);
    const float distance = glm::length(toTarget);
    const Vec3 heading = distance > 1e-3f ? toTarget / distance : path_.DirectionAt(s);
    float wanted = path_.SpeedLimit(kPlanHorizon, kTurnGrip, kBrake, kTopSpeed);
    // A jump needs all the speed there is; a gap that a ferry bridges is no jump.
    if (!advice.ferryAhead && GapAhead(path_, s, kGapHorizon)) wanted = kTopSpeed;
    if (advice.jumpAhead) wanted = kTopSpeed;  // straight and fast over a jump pad
    const Vec3 error = WantedVelocity(path_, heading, wanted, advice) - flatVelocity;
    const float size = glm::length(error);
    return size < kDeadband ? Vec3(0.0f) : error / size;
}

bool BotPilot::GapAhead(const CoursePath& path, float from, float distance) {
    for (float d = 2.0f; d <= distance; d += 2.0f) {
        const Vec3 p = path.PointAt(from + d);
        if (from + d > path.length()) break;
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
    for (const auto& ref : boundaries_) {
        const DropBoundary* boundary = ref.Get();
        if (boundary && boundary->gameObject()->activeInHierarchy())
            falling = falling || boundary->isFail;
    }
    // A ball broken on a hazard loses its chance as a fall does.
    if (const CollissionManager* breaker = breaker_.Get()) falling = falling || breaker->Once;
    if (falling && !falling_) {
        ++falls_;
        relocate_ = true;
        spdlog::debug("bot: fall {} at ({:.1f}, {:.1f}, {:.1f}), {:.1f} m along the line", falls_,
                      lastPosition_.x, lastPosition_.y, lastPosition_.z, path_.progress());
    }
    falling_ = falling;
}

void BotPilot::ReportBalance() {
    if (results_.empty() || balanceReported_ == results_.size()) return;
    balanceReported_ = results_.size();
    const int balance = engine::PlayerPrefs::GetInt(PrefKeys::kCoins, 0);
    const CourseResult& r = results_.back();
    spdlog::info("{}", BalanceLine(r.index, balance - r.coinsBefore, balance));
}

std::string BotPilot::BalanceLine(int index, int earned, int balance) {
    return fmt::format("bot: course {} earned {} coins in all, balance {}", index, earned, balance);
}

void BotPilot::End(engine::Engine& engine, bool completed) {
    const double now = engine.time().time;
    CourseResult r;
    r.index = index_;
    r.completed = completed;
    const double end = completed && finishedAt_ >= 0.0 ? finishedAt_ : now;
    r.seconds = playStartedAt_ >= 0.0 ? static_cast<float>(end - playStartedAt_) : 0.0f;
    r.falls = falls_;
    // The level reward is paid only after the complete panel, so this is what the pickups paid.
    r.coins = engine::PlayerPrefs::GetInt(PrefKeys::kCoins, 0) - coinsAtStart_;
    r.cameraAngle = cameraAngle_;
    r.coinsBefore = coinsAtStart_;
    results_.push_back(r);
    spdlog::info("{}", Line(r));
    spdlog::info("bot: the camera turned at most {:.0f} degrees from the course", r.cameraAngle);
    phase_ = Phase::Ended;
    pressedAt_ = -1.0;
}

void BotPilot::PressMenus(engine::Engine& engine) {
    // Before play: agree on the consent panel, then play from the main menu (the stored level).
    static constexpr const char* kMenuButtons[] = {"/Canvas/ConsentPanel/Card/AgreeButton",
                                                   "/MenuCanvas/PlayButton"};
    engine::Scene* scene = engine.activeScene();
    if (!scene) return;
    const double now = engine.time().unscaledTime;
    if (pressedAt_ >= 0.0 && now - pressedAt_ < kPressRetry) return;
    for (const char* path : kMenuButtons) {
        engine::GameObject* go = scene->FindPath(path);
        auto* button = go && go->activeInHierarchy() ? go->GetComponent<engine::Button>() : nullptr;
        if (button && button->Press()) {
            pressedAt_ = now;
            return;
        }
    }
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
