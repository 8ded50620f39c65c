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
        Live(out);
        return out;
    }
    // The same into `out` (cleared first): a caller that keeps `out` pays no heap per frame.
    void Live(std::vector<T*>& out) {
        out.clear();
        out.reserve(items_.size());
        std::size_t kept = 0;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (T* t = items_[i].Get()) {
                out.push_back(t);
                items_[kept++] = items_[i];
            }
        }
        items_.resize(kept);
    }
    // The first live entry that `pred` accepts, without building a list (dead handles are
    // dropped on the way).
    template <class Pred>
    T* FindLive(Pred&& pred) {
        std::erase_if(items_, [](const Ref<T>& r) { return !r.Get(); });
        for (const Ref<T>& r : items_) {
            if (T* t = r.Get(); pred(t)) return t;
        }
        return nullptr;
    }
    std::size_t size() const { return items_.size(); }

private:
    std::vector<Ref<T>> items_;
};

}  // namespace zelvo::engine
