#include "engine/core/EngineModule.h"

#include <algorithm>
#include <vector>

namespace zelvo::engine {

std::vector<ModuleRegistry::Entry>& ModuleRegistry::entries() {
    static std::vector<Entry> list;
    return list;
}

bool ModuleRegistry::Register(int order, const char* name, Factory factory) {
    auto& list = entries();
    list.push_back({order, name, factory});
    std::stable_sort(list.begin(), list.end(),
                     [](const Entry& a, const Entry& b) { return a.order < b.order; });
    return true;
}

}  // namespace zelvo::engine
