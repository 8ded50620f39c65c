/*
 * Applies the fluent settings and queries of a tween to its record inside the TweenSystem. The
 * handle holds just the system and an id, and each call looks the record up again through Get,
 * because records move when others are added or removed. Once a tween has ended the lookup gives
 * null, and this already holds inside its own OnComplete callback. The system pointer is not
 * checked for lifetime, so a handle must not be used after its system is destroyed.
 */
#include "engine/tween/TweenHandle.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenSystem.h"

namespace zelvo::engine {

TweenRecord* TweenHandle::Get() const { return system_ ? system_->Find(id_) : nullptr; }

TweenHandle& TweenHandle::SetEase(Ease ease, float param) {
    if (TweenRecord* r = Get()) {
        r->ease = ease;
        r->easeParam = param;
    }
    return *this;
}

// On a tween already past its delay, a longer one makes it wait for the difference before it moves
// on.
TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (TweenRecord* r = Get()) r->delay = std::max(0.0f, seconds);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (TweenRecord* r = Get()) {
        // Any negative count is stored as -1 and 0 becomes 1, so -5 loops forever.
        r->loops = loops < 0 ? -1 : std::max(1, loops);
        r->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::SetUpdate(UpdateType type, bool ignoreTimeScale) {
    if (TweenRecord* r = Get()) {
        r->update = type;
        r->ignoreTimeScale = ignoreTimeScale;
    }
    return *this;
}

// Also puts the tween back on the Normal update, undoing an earlier SetUpdate(UpdateType::Fixed).
TweenHandle& TweenHandle::SetUpdate(bool ignoreTimeScale) {
    return SetUpdate(UpdateType::Normal, ignoreTimeScale);
}

TweenHandle& TweenHandle::SetTarget(const Object* target) {
    TweenRecord* r = Get();
    // Built-in tweens write their own target; only value and delay tweens take another.
    if (r && (r->mode == TweenRecord::Mode::Custom || r->mode == TweenRecord::Mode::Callback)) {
        // Null unlinks the tween. The owner is worked out again here because Add filled it in
        // before this target was known.
        r->target = target ? target->handle() : Handle{};
        r->owner = Handle{};
        if (auto* c = dynamic_cast<const Component*>(target); c && c->gameObject())
            r->owner = c->gameObject()->handle();
    }
    return *this;
}

TweenHandle& TweenHandle::OnStart(std::function<void()> fn) {
    if (TweenRecord* r = Get()) r->extra().onStart = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> fn) {
    if (TweenRecord* r = Get()) r->extra().onUpdate = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::OnStepComplete(std::function<void()> fn) {
    if (TweenRecord* r = Get()) r->extra().onStepComplete = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    if (TweenRecord* r = Get()) r->extra().onComplete = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::Pause() {
    if (TweenRecord* r = Get()) r->paused = true;
    return *this;
}

TweenHandle& TweenHandle::Play() {
    if (TweenRecord* r = Get()) r->paused = false;
    return *this;
}

void TweenHandle::Kill(bool complete) {
    if (system_) system_->Kill(id_, complete);
}

void TweenHandle::Complete() {
    if (system_) system_->Complete(id_);
}

bool TweenHandle::IsActive() const { return Get() != nullptr; }

// Stays true while the tween is still waiting out its delay.
bool TweenHandle::IsPlaying() const {
    const TweenRecord* r = Get();
    return r && !r->paused;
}

float TweenHandle::Elapsed() const {
    const TweenRecord* r = Get();
    return r ? static_cast<float>(r->position) : 0.0f;
}

int TweenHandle::CompletedLoops() const {
    const TweenRecord* r = Get();
    return r ? r->loopsDone : 0;
}

}  // namespace zelvo::engine
