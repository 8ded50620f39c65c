#pragma once
// The engine's lists of components that take part in FixedUpdate, Update and LateUpdate.
// Only types that override a hook are listed, so idle components cost nothing per frame.
// Removal during iteration leaves a hole that is compacted after the pass.
#include <array>
#include <vector>

#include "engine/core/Component.h"

namespace zelvo::engine {

class ComponentLists {
public:
    enum Kind { kFixed = 0, kUpdate = 1, kLate = 2 };
    void Add(Component* c, Kind kind);
    void Remove(Component* c, Kind kind);
    template <class F>
    void ForEach(Kind kind, F&& fn) {
        auto& list = lists_[kind];
        ++iterating_[kind];
        const std::size_t n = list.size();  // components added in this pass wait for the next
        for (std::size_t i = 0; i < n; ++i) {
            if (Component* c = list[i]) fn(c);
        }
        if (--iterating_[kind] == 0 && holes_[kind]) Compact(kind);
    }
    std::size_t Size(Kind kind) const { return lists_[kind].size(); }

private:
    void Compact(Kind kind);
    std::array<std::vector<Component*>, 3> lists_;
    std::array<int, 3> iterating_{};
    std::array<bool, 3> holes_{};
};

}  // namespace zelvo::engine
