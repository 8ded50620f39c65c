#pragma once
// Smooths the seams between separate static mesh pieces. Bullet's internal-edge utility
// only knows the edges inside one mesh; an edge that a piece shares with a neighbour looks
// like an open border to it, and a ball rolling across gets a tilted contact normal there
// and hops. The stitcher gives each piece edge information computed over its own triangles
// plus the neighbours' triangles that touch it, so shared edges are treated as inner edges.
// Faces that two touching pieces have in common (two boxes side by side) are inside the
// joined surface: they are removed from the piece's collision mesh. Where an edge is shared
// by more than two faces, the flattest continuation is the one that counts.
#include <LinearMath/btTransform.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Math.h"

struct btTriangleInfoMap;

namespace zelvo::engine {

struct ColliderProxy;
struct MeshShapeData;
struct SeamPlan;

class SeamStitcher {
public:
    // Thresholds of every edge map: vertices closer than a millimetre are shared.
    static void Configure(btTriangleInfoMap& map);
    // Restitches every piece whose seamDirty is set, against all `pieces`. Each piece is a
    // static triangle-mesh collider in the world (its object's transform is current).
    // Without `joinNeighbours` each piece gets its own mesh's edge information back.
    // `shapeChanged` is told when a piece's collision shape was replaced (hidden faces
    // removed or restored), so that its object can take the new one.
    using ShapeChanged = std::function<void(ColliderProxy&)>;
    static void Stitch(const std::vector<ColliderProxy*>& pieces, bool joinNeighbours,
                       const ShapeChanged& shapeChanged);
    // Stitches the dirty pieces of `order` (a subset of `pieces`) in that order until about
    // `triangleBudget` triangles are done (at least one piece); returns how many wait. A
    // piece whose plan (SeamPlan) still holds takes it, outside the budget.
    struct PlanCounts {
        int used = 0;
        int missed = 0;  // the world had changed since the plan was made
    };
    static std::size_t StitchInOrder(const std::vector<ColliderProxy*>& pieces,
                                     const std::vector<ColliderProxy*>& order, int triangleBudget,
                                     const ShapeChanged& shapeChanged, PlanCounts* plans = nullptr);

    // A static mesh piece as it will be in the world: its mesh, its object's pose and box.
    struct PlanPiece {
        std::shared_ptr<MeshShapeData> mesh;
        btTransform pose;
        Vec3 aabbMin{0.0f};
        Vec3 aabbMax{0.0f};
    };
    // The stitching of `pieces[index]` among `pieces` (in the order the world will hold
    // them), worked out ahead: the same answer StitchInOrder would give the piece then.
    static std::unique_ptr<SeamPlan> Plan(const std::vector<PlanPiece>& pieces, std::size_t index);
};

}  // namespace zelvo::engine
