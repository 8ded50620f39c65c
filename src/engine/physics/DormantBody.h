#pragma once
// A kinematic body far from the game's focus sleeps with what moves it (Dormancy): Bullet
// neither steps it nor refreshes its bounds or its triggers', and pose interpolation leaves it
// alone. Only a write moves a kinematic body, and what writes it on a course (an animator, a
// spinner) sleeps in the same cell, so waking needs no catching up: it is where it was. A
// write from outside, a move requested by code or a switch to dynamic wakes it first. Dynamic
// bodies (the ball) never sleep here: Bullet puts them to rest by its own thresholds. A body
// that moves takes the cell it moves into.
#include "engine/core/DormantElement.h"

namespace zelvo::engine {

class Rigidbody;

class DormantBody final : public DormantElement {
public:
    explicit DormantBody(Rigidbody& body) : body_(body) {}

protected:
    bool CanSleep() const override;
    void Sleep() override;
    void Wake(const DormantClocks& slept) override;

private:
    Rigidbody& body_;
};

}  // namespace zelvo::engine
