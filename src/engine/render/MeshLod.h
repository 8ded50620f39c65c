#pragma once
// Coarser builds of the round procedural meshes (sphere, cylinder, torus) for objects small on
// screen. On a software renderer each front-facing triangle costs about a quarter of a
// microsecond however few pixels it covers, and far scenery (clouds of spheres, coins of 28
// segments a few pixels wide) is most of a frame's triangles. A mesh seen at a given size gets
// the fewest facets whose outline stays within half a pixel of the round shape's, so the
// picture does not change; near objects keep their full mesh. The coarser meshes are the same
// description with smaller counts, built once by the MeshLibrary.
#include <map>
#include <unordered_map>
#include <utility>

#include "engine/render/Mesh.h"

namespace zelvo::engine {

class MeshLod {
public:
    // The farthest a coarser outline may lie from the round one, in pixels.
    static constexpr float kTolerancePixels = 0.5f;

    // The mesh to draw for `mesh` when a circle of its bounds' radius is `pixels` pixels across
    // the screen at its nearest; `mesh` itself when no coarser build would do.
    const Mesh& ForSize(const Mesh& mesh, float pixels);
    // Facets a circle of radius `pixels` needs so that no edge's middle lies farther than the
    // tolerance inside the circle (at least 3).
    static int FacetsFor(float pixels);

private:
    enum class Round { None, Sphere, Cylinder, Torus };
    struct Chain {
        Round kind = Round::None;
        std::string prefix;          // the description without its counts
        int around = 0, across = 0;  // the full mesh's counts (across: rings or sides)
        float tubeShare = 0.0f;      // torus: tube / (radius + tube)
        std::map<std::pair<int, int>, MeshPtr> levels;
    };
    Chain MakeChain(const Mesh& mesh) const;
    std::unordered_map<const Mesh*, Chain> chains_;
};

}  // namespace zelvo::engine
