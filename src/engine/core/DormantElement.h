#pragma once
// Something that works every frame (a spinner, an animation, an effect) but may sleep while it
// is far from the game's focus (see Dormancy). Asleep it does no per-frame work at all; woken,
// it catches up on the time it slept in one go, so it is where it would have been had it kept
// running. An element joins the dormancy while it is enabled and leaves it when disabled
// (leaving wakes it first, so it is caught up before it stops).
namespace zelvo::engine {

class Dormancy;

// Time that passed while an element slept, on each of the engine's clocks.
struct DormantClocks {
    double time = 0.0;          // scaled game time (frame updates)
    double unscaledTime = 0.0;  // unscaled time
    double fixedTime = 0.0;     // physics-step time
};

class DormantElement {
public:
    DormantElement() = default;
    DormantElement(const DormantElement&) = delete;
    DormantElement& operator=(const DormantElement&) = delete;
    virtual ~DormantElement();

    bool asleep() const { return asleep_; }
    bool joined() const { return slot_ >= 0; }

protected:
    // Whether sleeping now could be caught up exactly later (asked each time its part of the
    // world goes to sleep, and again whenever the focus moves to another cell).
    virtual bool CanSleep() const { return true; }
    // Stop every per-frame work.
    virtual void Sleep() = 0;
    // Catch up on `slept` and start working again.
    virtual void Wake(const DormantClocks& slept) = 0;

private:
    friend class Dormancy;
    Dormancy* owner_ = nullptr;
    long long cell_ = 0;
    int slot_ = -1;  // index in its cell's members, -1 when not joined
    bool asleep_ = false;
    DormantClocks since_;  // the clocks when it fell asleep
};

}  // namespace zelvo::engine
