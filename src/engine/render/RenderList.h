#pragma once
// The enabled components of one kind that the renderer draws, in the order they were
// enabled. Weak handles, so a component that vanished without OnDisable is skipped.
#include <algorithm>
#include <vector>

#include "engine/core/Object.h"

namespace zelvo::engine {

template <class T>
class RenderList {
public:
    void Add(T* item) {
        if (std::find(items_.begin(), items_.end(), Ref<T>(item)) == items_.end())
            items_.push_back(Ref<T>(item));
    }
    void Remove(T* item) {
        items_.erase(std::remove(items_.begin(), items_.end(), Ref<T>(item)), items_.end());
    }
    // The live entries (dead handles are dropped on the way).
    std::vector<T*> Live() {
        std::vector<T*> out;
        out.reserve(items_.size());
        std::size_t kept = 0;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (T* t = items_[i].Get()) {
                out.push_back(t);
                items_[kept++] = items_[i];
            }
        }
        items_.resize(kept);
        return out;
    }
    std::size_t size() const { return items_.size(); }

private:
    std::vector<Ref<T>> items_;
};

}  // namespace zelvo::engine
