/*
 * Checks that no two registered engine modules share an order number, and that the registry
 * refuses a newcomer that asks for a taken one.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "engine/core/EngineModule.h"

namespace zelvo::engine {
namespace {

TEST(ModuleOrder, EveryModuleHasAPlaceOfItsOwn) {
    std::set<int> orders;
    for (const auto& e : ModuleRegistry::entries()) {
        // `insert(...).second` is false when the order is already in the set.
        EXPECT_TRUE(orders.insert(e.order).second) << e.name << " shares order " << e.order;
    }
    EXPECT_GE(orders.size(), 9u) << "the engine's own modules are linked in";
    const auto before = ModuleRegistry::entries().size();
    const int taken = ModuleRegistry::entries().front().order;
    EXPECT_FALSE(ModuleRegistry::Register(taken, "intruder",
                                          [](Engine&) { return std::unique_ptr<EngineModule>(); }));
    EXPECT_EQ(ModuleRegistry::entries().size(), before);
}

}  // namespace
}  // namespace zelvo::engine
