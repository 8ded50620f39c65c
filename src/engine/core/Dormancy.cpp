/*
 * Sorts elements into square cells on the x and z axes and puts those far from a focus to sleep.
 * Join files an element under its cell, Move refiles it when it crosses a border, and a change of
 * focus cell or reach makes Refresh walk the cells. Each element keeps its cell key and its slot
 * in that cell's member list, which must stay in step with the list. Sleep and Wake run element
 * code that may call back in here, so ownership is checked again after a wake.
 */
#include "engine/core/Dormancy.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace zelvo::engine {

DormantElement::~DormantElement() {
    // A component leaves when it is disabled; this only covers one that never was.
    if (owner_) owner_->Forget(this);
}

Dormancy::~Dormancy() {
    // Clears the back pointers so that an element outliving this object does not call Forget on it
    // from its destructor.
    for (auto& [key, cell] : cells_) {
        for (DormantElement* e : cell.members) {
            e->owner_ = nullptr;
            e->slot_ = -1;
        }
    }
}

int Dormancy::CellIndex(float v) {
    const float c = std::floor(v / kCellSize);
    if (!(c == c)) return 0;  // NaN
    // Keeps the cast within int, and the difference of two indices too: at most 2e9, below
    // 2147483647.
    constexpr float kLimit = 1e9f;
    return static_cast<int>(std::clamp(c, -kLimit, kLimit));
}

long long Dormancy::Key(int x, int z) {
    // Going through uint32 stops a negative z from spreading its sign bits over x: (1, -1) gives
    // 0x00000001FFFFFFFF.
    return static_cast<long long>(
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32U) |
        static_cast<std::uint32_t>(z));
}

int Dormancy::Distance(const Cell& c) const {
    // The larger of the two axis distances, so the reach covers a square: 3 cells along x and 1
    // along z count as 3.
    return std::max(std::abs(c.x - focusX_), std::abs(c.z - focusZ_));
}

DormantClocks Dormancy::Now() const { return {time_.time, time_.unscaledTime, time_.fixedTime}; }

void Dormancy::SleepOne(DormantElement* e) {
    // State, clocks and count are settled before Sleep, which may call back.
    e->asleep_ = true;
    e->since_ = Now();
    ++sleeping_;
    e->Sleep();
}

void Dormancy::WakeOne(DormantElement* e) {
    const DormantClocks now = Now();
    e->asleep_ = false;
    --sleeping_;
    // Hands over the time slept on each clock, so an element asleep from 10 to 25 gets 15 to catch
    // up on.
    e->Wake({now.time - e->since_.time, now.unscaledTime - e->since_.unscaledTime,
             now.fixedTime - e->since_.fixedTime});
}

void Dormancy::Join(DormantElement* e, const Vec3& where) {
    if (e->owner_) Leave(e);
    const int x = CellIndex(where.x);
    const int z = CellIndex(where.z);
    const long long key = Key(x, z);
    auto [it, fresh] = cells_.try_emplace(key);
    Cell& cell = it->second;
    if (fresh) {
        cell.x = x;
        cell.z = z;
        // A new cell inside the one-cell margin starts awake: with a reach of 2, distance 3 is
        // awake and 4 asleep.
        cell.asleep = hasFocus_ && Distance(cell) > reach_ + 1;
    }
    e->owner_ = this;
    e->cell_ = key;
    e->slot_ = static_cast<int>(cell.members.size());
    cell.members.push_back(e);
    ++members_;
    // Room for Refresh's walk now, at a course's activation, not in a frame of play.
    if (keys_.capacity() < cells_.size()) keys_.reserve(cells_.size() * 2);
    if (batch_.capacity() < cell.members.size()) batch_.reserve(cell.members.size() * 2);
    // Comes last because Sleep may make the element leave, which can erase the cell.
    if (cell.asleep && e->CanSleep()) SleepOne(e);
}

void Dormancy::Move(DormantElement* e, const Vec3& where) {
    if (e->owner_ != this) return;
    if (Key(CellIndex(where.x), CellIndex(where.z)) == e->cell_) return;
    // Waking first delivers the time slept so far; Join may put it back to sleep with fresh
    // clocks.
    if (e->asleep_) WakeOne(e);
    if (e->owner_ != this) return;  // waking made it leave
    Remove(e);
    Join(e, where);
}

void Dormancy::Remove(DormantElement* e) {
    auto it = cells_.find(e->cell_);
    if (it != cells_.end()) {
        std::vector<DormantElement*>& m = it->second.members;
        const auto slot = static_cast<std::size_t>(e->slot_);
        if (slot < m.size() && m[slot] == e) {
            // Fills the gap with the last member instead of shifting: removing B from A, B, C, D
            // leaves A, D, C, and D takes slot 1.
            m[slot] = m.back();
            m[slot]->slot_ = static_cast<int>(slot);
            m.pop_back();
            --members_;
        }
        if (m.empty()) cells_.erase(it);
    }
    e->owner_ = nullptr;
    e->slot_ = -1;
}

void Dormancy::Leave(DormantElement* e) {
    if (e->owner_ != this) return;
    if (e->asleep_) WakeOne(e);
    // Waking may have made it leave already.
    if (e->owner_ == this) Remove(e);
}

void Dormancy::Forget(DormantElement* e) {
    // Reached from the element's destructor, when its derived part is already gone, so only the
    // count is corrected and Wake is not called.
    if (e->asleep_) {
        e->asleep_ = false;
        --sleeping_;
    }
    Remove(e);
}

void Dormancy::WakeNow(DormantElement* e) {
    // The cell stays marked asleep, so a later Refresh may put the element back to sleep.
    if (e->owner_ == this && e->asleep_) WakeOne(e);
}

void Dormancy::SetEnabled(bool enabled) {
    enabled_ = enabled;
    // Dropping the focus wakes the sleeping cells; enabling again has no effect until the next
    // SetFocus.
    if (!enabled_) ClearFocus();
}

void Dormancy::SetFocus(const Vec3& where, float radius) {
    if (!enabled_) return;
    const int x = CellIndex(where.x);
    const int z = CellIndex(where.z);
    // Rounds up to whole cells, so a radius of 2.1 cells reaches 3.
    const float cells = std::ceil(std::max(0.0f, radius) / kCellSize);
    const int reach = cells == cells ? static_cast<int>(std::min(cells, 1e6f)) : 0;
    // Movement inside one cell ends here, without a walk over the cells.
    if (hasFocus_ && x == focusX_ && z == focusZ_ && reach == reach_) return;
    hasFocus_ = true;
    focusX_ = x;
    focusZ_ = z;
    reach_ = reach;
    Refresh();
}

void Dormancy::ClearFocus() {
    if (!hasFocus_) return;
    hasFocus_ = false;
    Refresh();
}

void Dormancy::Refresh() {
    // Waking or sleeping runs element code, which may join or leave (even into new cells):
    // walk a copy of the keys and of each cell's members, and act only on those still there.
    // Kept buffers: a focus crossing into another cell allocates nothing once warm.
    keys_.clear();
    for (const auto& [key, cell] : cells_) keys_.push_back(key);
    for (const long long key : keys_) {
        auto it = cells_.find(key);
        if (it == cells_.end()) continue;
        Cell& cell = it->second;
        // The margin stops flicker at the border: with a reach of 2, cells at 0 to 2 wake, those
        // from 4 on sleep, and those at 3 stay as they are.
        const int d = Distance(cell);
        bool sleep = false;
        if (!hasFocus_ || d <= reach_) {
            if (!cell.asleep) continue;
            cell.asleep = false;
        } else if (d > reach_ + 1) {
            cell.asleep = true;  // also retries members that could not sleep before
            sleep = true;
        } else {
            continue;
        }
        batch_ = cell.members;
        for (DormantElement* e : batch_) {
            if (e->owner_ != this || e->cell_ != key) continue;
            if (sleep && !e->asleep_ && e->CanSleep()) {
                SleepOne(e);
            } else if (!sleep && e->asleep_) {
                WakeOne(e);
            }
        }
    }
}

}  // namespace zelvo::engine
