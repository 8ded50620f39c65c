#pragma once
// The geometry of a blob shadow: the pieces of a receiver's up-facing triangles that lie
// inside the shadow's square (centre +- radius across X and Z, from the caster down to `far`
// below it), clipped to that square on the CPU. Drawn as a decal over the receiver, only the
// disc's pixels are shaded a second time, not the whole receiver.
#include <vector>

#include "engine/math/Math.h"

namespace zelvo::engine {

class Mesh;

class ShadowDecal {
public:
    // Appends to `out` the clipped triangles of `mesh` drawn with `model`, as world-space
    // position and normal (6 floats a vertex, 3 vertices a triangle), wound as the receiver
    // so culling treats them alike. Triangles of a `doubleSided` receiver that face down are
    // turned over (drawn from above, that side faces up). Returns the triangles appended.
    static int Append(const Mesh& mesh, const glm::mat4& model, bool doubleSided,
                      const Vec3& centre, float radius, float far, std::vector<float>& out);

    // How far above the caster's centre a surface still catches its shadow (the ball's own
    // contact point sits a little above a rounded road's top).
    static constexpr float kAbove = 0.02f;
    // Surfaces steeper than this (normal's Y below it) catch nothing.
    static constexpr float kMinFacing = 0.2f;
};

}  // namespace zelvo::engine
