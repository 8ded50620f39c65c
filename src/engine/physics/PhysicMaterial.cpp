/*
 * Decides how the friction or bounciness of two touching surfaces becomes one value, and registers
 * the combine modes' names and the material's fields for reflection. Combine picks the mode with
 * the higher Priority and applies it to both values, so swapping the surfaces does not change the
 * result.
 */
#include "engine/physics/PhysicMaterial.h"

#include <algorithm>

namespace zelvo::engine {

namespace {
// The constant exists for its initializer, which registers the names during static initialization.
const bool kCombineNames = [] {
    EnumNames::Register(typeid(PhysicMaterialCombine),
                        {{"Average", 0}, {"Multiply", 1}, {"Minimum", 2}, {"Maximum", 3}});
    return true;
}();

// The ranks differ from the enum's numbers: Multiply is 1 in the enum but outranks Minimum, which
// is 2.
int Priority(PhysicMaterialCombine m) {
    switch (m) {
        case PhysicMaterialCombine::Average:
            return 0;
        case PhysicMaterialCombine::Minimum:
            return 1;
        case PhysicMaterialCombine::Multiply:
            return 2;
        case PhysicMaterialCombine::Maximum:
            return 3;
    }
    return 0;
}
}  // namespace

void PhysicMaterial::Reflect(FieldList<PhysicMaterial>& r) {
    ZELVO_FIELDS(dynamicFriction, staticFriction, bounciness, rollingFriction, frictionCombine,
                 bounceCombine);
}

float PhysicMaterial::Combine(float a, float b, PhysicMaterialCombine modeA,
                              PhysicMaterialCombine modeB) {
    // With 0.6 Average against 0.2 Minimum, Minimum wins and the result is 0.2, not 0.4. Equal
    // ranks mean equal modes.
    const PhysicMaterialCombine mode = Priority(modeA) >= Priority(modeB) ? modeA : modeB;
    switch (mode) {
        case PhysicMaterialCombine::Average:
            return 0.5f * (a + b);
        case PhysicMaterialCombine::Minimum:
            return std::min(a, b);
        case PhysicMaterialCombine::Multiply:
            return a * b;
        case PhysicMaterialCombine::Maximum:
            return std::max(a, b);
    }
    return 0.5f * (a + b);
}

}  // namespace zelvo::engine
