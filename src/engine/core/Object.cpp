/*
 * Hands each object a slot and a generation at construction and takes the slot back at
 * destruction. A lookup must match both numbers, so an old handle reads null even after its slot
 * has a new owner. The table is built on first use, which lets objects created during static
 * initialisation register.
 */
#include "engine/core/Object.h"

namespace zelvo::engine {
namespace {
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
struct Slots {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays null
    std::vector<std::uint32_t> free;
    std::size_t live = 0;
};
Slots& slots() {
    static Slots s;
    return s;
}
}  // namespace

Handle ObjectRegistry::Register(Object* object) {
    Slots& s = slots();
    std::uint32_t index;
    if (!s.free.empty()) {
        index = s.free.back();
        s.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(s.slots.size());
        s.slots.emplace_back();
    }
    s.slots[index].object = object;
    ++s.live;
    return Handle{index, s.slots[index].generation};
}

void ObjectRegistry::Unregister(Handle handle) {
    Slots& s = slots();
    if (handle.slot == 0 || handle.slot >= s.slots.size()) return;
    Slot& slot = s.slots[handle.slot];
    if (slot.generation != handle.generation) return;
    slot.object = nullptr;
    // Ages the slot before it is reused: a handle {5, 1} stops matching once slot 5 stands at
    // generation 2. It also makes a repeated Unregister return early instead of freeing the slot
    // twice.
    ++slot.generation;
    s.free.push_back(handle.slot);
    --s.live;
}

Object* ObjectRegistry::Lookup(Handle handle) {
    const Slots& s = slots();
    if (handle.slot == 0 || handle.slot >= s.slots.size()) return nullptr;
    const Slot& slot = s.slots[handle.slot];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

std::size_t ObjectRegistry::LiveCount() { return slots().live; }

Object::Object() : handle_(ObjectRegistry::Register(this)) {}
// Runs after the derived destructors, so the handle still resolves while they execute.
Object::~Object() { ObjectRegistry::Unregister(handle_); }

}  // namespace zelvo::engine
