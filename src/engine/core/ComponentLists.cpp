/*
 * Keeps each component's listIndex_ equal to its slot in the list, or -1 when it is not listed, so
 * adding twice is harmless and removal needs no search.
 */
#include "engine/core/ComponentLists.h"

namespace zelvo::engine {

void ComponentLists::Add(Component* c, Kind kind) {
    if (c->listIndex_[kind] >= 0) return;
    c->listIndex_[kind] = static_cast<int>(lists_[kind].size());
    lists_[kind].push_back(c);
}

void ComponentLists::Remove(Component* c, Kind kind) {
    const int index = c->listIndex_[kind];
    if (index < 0) return;
    lists_[kind][index] = nullptr;
    c->listIndex_[kind] = -1;
    // During a pass the slot only becomes null, because compacting now would shift components
    // under ForEach's running index.
    if (iterating_[kind] > 0) {
        holes_[kind] = true;
    } else {
        holes_[kind] = true;
        Compact(kind);
    }
}

void ComponentLists::Compact(Kind kind) {
    auto& list = lists_[kind];
    std::size_t out = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (Component* c = list[i]) {
            c->listIndex_[kind] = static_cast<int>(out);
            list[out++] = c;
        }
    }
    list.resize(out);
    holes_[kind] = false;
}

}  // namespace zelvo::engine
