#pragma once
// The stitching of one static mesh piece worked out before the piece joins the world
// (SeamStitcher::Plan), with everything the answer depends on: the piece's mesh and pose and,
// in order, the mesh and pose of each neighbour whose box touches its box. When the piece is
// stitched and these are what the world holds, the plan is the answer (SeamStitcher::
// StitchInOrder takes it); otherwise the piece is stitched as usual.
#include <LinearMath/btTransform.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"

struct btTriangleInfoMap;
class btCollisionShape;

namespace zelvo::engine {

struct MeshShapeData;

struct SeamPlan {
    SeamPlan();
    ~SeamPlan();
    SeamPlan(const SeamPlan&) = delete;
    SeamPlan& operator=(const SeamPlan&) = delete;

    struct Neighbour {
        std::shared_ptr<MeshShapeData> mesh;  // held, so that its address names it
        btTransform pose;
    };
    // What the answer was worked out from.
    std::shared_ptr<MeshShapeData> mesh;
    btTransform pose;
    Vec3 aabbMin{0.0f};
    Vec3 aabbMax{0.0f};
    std::vector<Neighbour> neighbours;
    // The answer: the mesh less the faces hidden by neighbours (null: the whole mesh), the
    // edge information joined with the neighbours' (null: the mesh's own) and the faces
    // handed to a neighbour (see ObjectRecord).
    std::shared_ptr<MeshShapeData> instanceMesh;
    std::unique_ptr<btCollisionShape> instanceShape;  // built on instanceMesh, when there is one
    std::unique_ptr<btTriangleInfoMap> edges;
    std::unordered_map<int, Vec3> coveredFaces;
};

}  // namespace zelvo::engine
