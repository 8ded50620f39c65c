#pragma once
// Surface properties of a collider: friction, bounciness and rolling resistance, and how
// two touching surfaces combine them.
#include "engine/core/Reflection.h"

namespace zelvo::engine {

// When the two surfaces of a contact ask for different modes, the one listed later wins
// (Average < Minimum < Multiply < Maximum).
enum class PhysicMaterialCombine { Average = 0, Multiply = 1, Minimum = 2, Maximum = 3 };

struct PhysicMaterial {
    // Bullet has one friction coefficient per contact: dynamicFriction is the one used;
    // staticFriction is kept for scene data and read by nothing else.
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
    // Resistance to rolling (metres of lever arm), applied to contacts of spheres and
    // capsules only, so that a ball on flat ground comes to rest.
    float rollingFriction = 0.01f;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    bool operator==(const PhysicMaterial&) const = default;

    static void Reflect(FieldList<PhysicMaterial>& r);
    static float Combine(float a, float b, PhysicMaterialCombine modeA,
                         PhysicMaterialCombine modeB);
};

}  // namespace zelvo::engine
