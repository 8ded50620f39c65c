#include "game/bot/CasualThumb.h"

#include <algorithm>
#include <cmath>

#include "engine/display/Screen.h"
#include "engine/input/InputSystem.h"

namespace zelvo::game {

using engine::Vec2;
using engine::Vec3;

namespace {
constexpr double kMemory = 1.0;  // s of sights kept; more than the reaction time needs
}  // namespace

CasualThumb::CasualThumb(std::uint64_t seed) : random_(seed ^ 0x9e3779b97f4a7c15ull) {}

float CasualThumb::Uniform(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random_);
}

void CasualThumb::Area(Vec2& low, Vec2& high) {
    // Most of the screen, clear of the top bar and the chances at the top.
    const auto w = static_cast<float>(engine::Screen::width());
    const auto h = static_cast<float>(engine::Screen::height());
    low = {0.06f * w, 0.2f * h};
    high = {0.94f * w, 0.76f * h};
}

void CasualThumb::See(const Sight& sight) {
    seen_.push_back(sight);
    while (seen_.size() > 2 && seen_.front().time < sight.time - kMemory) seen_.pop_front();
}

const CasualThumb::Sight* CasualThumb::Delayed(double now) const {
    // The newest sight that is at least the reaction time old.
    for (auto it = seen_.rbegin(); it != seen_.rend(); ++it) {
        if (it->time <= now - kReaction + 1e-6) return &*it;
    }
    return nullptr;
}

void CasualThumb::Reset(engine::InputSystem& input) {
    Lift(input, -1.0);
    until_ = -1.0;
    seen_.clear();
}

void CasualThumb::Lift(engine::InputSystem& input, double now) {
    if (down_) input.PointerUp(kFingerId, position_);
    down_ = false;
    until_ = now + Uniform(kLiftMin, kLiftMax);
}

void CasualThumb::Frame(double now, float frameSeconds, engine::InputSystem& input,
                        const Decide& decide) {
    if (down_) {
        if (now >= until_) {
            Lift(input, now);
            return;
        }
        Vec2 low, high;
        Area(low, high);
        const Vec2 next = glm::clamp(position_ + velocity_ * frameSeconds, low, high);
        if (next != position_) {
            position_ = next;
            input.PointerMove(kFingerId, position_);
        }
        return;
    }
    if (now < until_) return;
    if (!BeginStroke(now, input, decide)) {
        // Nothing to do: look again after a moment, as a resting thumb does.
        until_ = now + Uniform(kLiftMin, kLiftMax);
    }
}

bool CasualThumb::BeginStroke(double now, engine::InputSystem& input, const Decide& decide) {
    const Sight* sight = Delayed(now);
    if (!sight) return false;
    const Intent intent = decide(*sight);
    const float size = glm::length(intent.direction);
    if (size < 1e-4f) return false;
    const Vec3 d = intent.direction / size;
    // The swipe for a world direction as the screen showed it: right and up the screen are
    // the camera's right and its forward on the ground.
    Vec2 swipe{glm::dot(d, sight->cameraRight), glm::dot(d, sight->cameraForward)};
    if (glm::length(swipe) < 1e-4f) return false;
    swipe = glm::normalize(swipe);
    const float aim = glm::radians(Uniform(-kAimError, kAimError));
    const float c = std::cos(aim), s = std::sin(aim);
    swipe = {c * swipe.x - s * swipe.y, s * swipe.x + c * swipe.y};

    // A harder push is a faster and a longer stroke, roughly: a thumb does not measure.
    const float strength = std::clamp(intent.strength, 0.0f, 1.0f);
    const float speed = kMinSpeed + strength * (kMaxSpeed - kMinSpeed);
    const float length = std::clamp(strength + Uniform(-kLengthSpread, kLengthSpread), 0.0f, 1.0f);
    const float duration = kStrokeMin + length * (kStrokeMax - kStrokeMin);
    velocity_ = swipe * speed;

    // Down where the whole stroke fits, centred on the play area; near an edge it is cut
    // short there, as a thumb meets the rim of the screen.
    Vec2 low, high;
    Area(low, high);
    const Vec2 centre = 0.5f * (low + high);
    position_ = glm::clamp(centre - 0.5f * velocity_ * duration, low, high);
    input.PointerDown(kFingerId, position_);
    down_ = true;
    until_ = now + duration;
    return true;
}

}  // namespace zelvo::game
