#pragma once
// Reports bad scene data of a level component: a missing required reference or an index out
// of range. Each report is one error line naming the component, its object's path and the
// field, so the caller can skip its step instead of crashing or reading out of bounds.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zelvo::game {

class SceneData {
public:
    // "<Component> on <path>: <problem>".
    static void Error(const engine::Component& owner, std::string_view problem);
    static std::string Describe(const engine::Component& owner, std::string_view problem);

    // The referenced object, or null after reporting that `field` is not set (or dangling).
    template <class T>
    static T* Require(const engine::Component& owner, const engine::Ref<T>& ref,
                      std::string_view field) {
        if (T* t = ref.Get()) return t;
        Error(owner, Missing(field, ref.IsDangling()));
        return nullptr;
    }

    // Entry `index` of a list field, or null after reporting the range or the empty entry.
    template <class T>
    static T* RequireAt(const engine::Component& owner, const std::vector<engine::Ref<T>>& list,
                        int index, std::string_view field) {
        if (index < 0 || index >= static_cast<int>(list.size())) {
            Error(owner, OutOfRange(field, list.size(), index));
            return nullptr;
        }
        if (T* t = list[static_cast<std::size_t>(index)].Get()) return t;
        Error(owner, Missing(std::string(field) + "[" + std::to_string(index) + "]",
                             list[static_cast<std::size_t>(index)].IsDangling()));
        return nullptr;
    }

    static std::string Missing(std::string_view field, bool dangling = false);
    static std::string OutOfRange(std::string_view field, std::size_t size, int index);
};

}  // namespace zelvo::game
