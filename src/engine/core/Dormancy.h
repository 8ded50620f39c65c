#pragma once
// Puts far elements to sleep, so that things far from the player cost nothing per frame
// however many there are. The game tells the engine where its focus is (the camera) and how
// far it must keep things running (beyond what the camera can see); elements join with their
// place, and are kept in square cells of the ground plane. Only a move of the focus into
// another cell (or a new radius) wakes or sleeps anything: a frame in which the focus stays in
// its cell costs one comparison, and nothing per element. A woken element catches up on the
// time it slept (DormantElement), so nothing that can be seen ever stops or jumps.
// Without a focus (menus, tests, a scene without the game's camera) every element runs.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/DormantElement.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"

namespace zelvo::engine {

class Dormancy {
public:
    // Side of a cell, metres: small beside any sensible radius, large beside an element.
    static constexpr float kCellSize = 50.0f;

    explicit Dormancy(const TimeState& time) : time_(time) {}
    Dormancy(const Dormancy&) = delete;
    Dormancy& operator=(const Dormancy&) = delete;
    ~Dormancy();

    // `e` joins at `where` (its world place when it is enabled); it falls asleep at once when
    // its cell is asleep. Joining twice moves it.
    void Join(DormantElement* e, const Vec3& where);
    // `e`, joined, is now at `where` (it moves: a body carried away): nothing happens while it
    // stays in its cell; in another cell it takes that cell's state (asleep there if it may).
    void Move(DormantElement* e, const Vec3& where);
    // `e` leaves, woken first if it sleeps. Nothing happens when it is not joined.
    void Leave(DormantElement* e);
    // `e` must work again now (something from outside changes it): woken if it sleeps; it may
    // sleep again the next time the focus changes cell.
    void WakeNow(DormantElement* e);

    // Everything within `radius` metres of `where` (on the ground plane) runs. Cells more than
    // one cell beyond the cells that reach covers sleep; that one cell keeps what it has, so a
    // focus going to and fro over a cell's edge does not wake and sleep a row every frame.
    void SetFocus(const Vec3& where, float radius);
    // No focus: everything wakes and runs.
    void ClearFocus();
    // Off: no focus is taken, so everything runs (the "dormancy" option "0").
    void SetEnabled(bool enabled);
    bool enabled() const { return enabled_; }
    bool hasFocus() const { return hasFocus_; }

    int members() const { return members_; }
    int sleeping() const { return sleeping_; }
    // Cells of the ground plane that have members.
    std::size_t cells() const { return cells_.size(); }

private:
    friend class DormantElement;
    struct Cell {
        int x = 0;
        int z = 0;
        bool asleep = false;
        std::vector<DormantElement*> members;
    };
    static int CellIndex(float v);
    static long long Key(int x, int z);
    int Distance(const Cell& c) const;  // in cells, from the focus's (Chebyshev)
    DormantClocks Now() const;
    void Forget(DormantElement* e);  // an element that dies joined (no catching up)
    void Remove(DormantElement* e);
    void SleepOne(DormantElement* e);
    void WakeOne(DormantElement* e);
    void Refresh();

    const TimeState& time_;
    std::unordered_map<long long, Cell> cells_;
    std::vector<long long> keys_;         // Refresh's walk
    std::vector<DormantElement*> batch_;  // the members of the cell it wakes or sleeps
    bool enabled_ = true;
    bool hasFocus_ = false;
    int focusX_ = 0;
    int focusZ_ = 0;
    int reach_ = 0;  // cells within which everything runs
    int members_ = 0;
    int sleeping_ = 0;
};

}  // namespace zelvo::engine
