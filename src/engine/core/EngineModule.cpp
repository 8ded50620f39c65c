#include "engine/core/EngineModule.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace zelvo::engine {

std::vector<ModuleRegistry::Entry>& ModuleRegistry::entries() {
    static std::vector<Entry> list;
    return list;
}

bool ModuleRegistry::Register(int order, const char* name, Factory factory) {
    auto& list = entries();
    // Each module has its own place in the frame: a shared order would leave which runs first
    // to the link order.
    for (const Entry& e : list) {
        if (e.order == order) {
            std::fprintf(stderr,
                         "engine: module \"%s\" asks for order %d, which \"%s\" has; not added\n",
                         name, order, e.name);
            return false;
        }
    }
    list.push_back({order, name, factory});
    std::stable_sort(list.begin(), list.end(),
                     [](const Entry& a, const Entry& b) { return a.order < b.order; });
    return true;
}

}  // namespace zelvo::engine
