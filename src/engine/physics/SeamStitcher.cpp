#include "engine/physics/SeamStitcher.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/physics/ColliderProxy.h"
#include "engine/physics/MeshShapeData.h"
#include "engine/physics/SeamPlan.h"

namespace zelvo::engine {

SeamPlan::SeamPlan() = default;
SeamPlan::~SeamPlan() = default;

namespace {

constexpr float kShare = 1e-3f;  // vertices closer than this are the same point
// Compared with squared lengths, which saves a square root per test.
constexpr float kShare2 = kShare * kShare;
constexpr float kNoAngle = SIMD_2_PI;  // btTriangleInfo's value for "no neighbour"

// Corners in the local space of the piece being stitched, in winding order, which the face normal
// later depends on.
struct Tri {
    btVector3 v[3];
};

bool Same(const btVector3& a, const btVector3& b) { return (a - b).length2() < kShare2; }

// Corner order is ignored because touching faces of two solids look at each other and so have
// opposite winding.
bool Coincident(const Tri& a, const Tri& b) {
    for (const btVector3& p : a.v) {
        if (!Same(p, b.v[0]) && !Same(p, b.v[1]) && !Same(p, b.v[2])) return false;
    }
    return true;
}

// True when `t` has the edge (a, b) in either direction.
bool HasEdge(const Tri& t, const btVector3& a, const btVector3& b) {
    for (int k = 0; k < 3; ++k) {
        const btVector3& p = t.v[k];
        const btVector3& q = t.v[(k + 1) % 3];
        if ((Same(p, a) && Same(q, b)) || (Same(p, b) && Same(q, a))) return true;
    }
    return false;
}

// How much the surface turns across edge (a, b) from `t` to `u`: the cosine between the
// directions that lead from the edge into each triangle, -1 for a flat continuation and
// +1 for a triangle folded back onto the other. Independent of winding.
float Fold(const Tri& t, const Tri& u, const btVector3& a, const btVector3& b) {
    // With the edge along x, apexes at z = 1 and z = -1 give -1, the two faces of a box corner
    // give 0, and apexes on the same side give +1.
    const btVector3 e = (b - a).normalized();
    auto inward = [&](const Tri& x) {
        btVector3 apex = x.v[0];
        for (const btVector3& p : x.v) {
            // The apex is the corner that is neither end of the edge.
            if (!Same(p, a) && !Same(p, b)) apex = p;
        }
        btVector3 d = apex - a;
        // Removing the part along the edge makes the result independent of how far the triangle
        // leans sideways. A triangle with no height leaves a zero vector, and the cosine becomes
        // 0.
        d -= e * d.dot(e);
        return d.length2() > 0 ? d.normalized() : d;
    };
    return inward(t).dot(inward(u));
}

// Boxes that just touch count as overlapping, and tol also admits a gap of that width on each
// axis.
bool Overlaps(const Vec3& amin, const Vec3& amax, const Vec3& bmin, const Vec3& bmax, float tol) {
    return amin.x <= bmax.x + tol && bmin.x <= amax.x + tol && amin.y <= bmax.y + tol &&
           bmin.y <= amax.y + tol && amin.z <= bmax.z + tol && bmin.z <= amax.z + tol;
}

// The triangles with a corner near a point, found without visiting them all: their corners in
// a grid of 5 cm cells, sorted by cell. A lookup reads the cells that the neighbourhood of the
// point touches (one to eight) and gives the triangles there in ascending order, each once;
// the exact tests (Same, HasEdge, Coincident) then decide, so the answers are those of a scan
// over every triangle, in the same order.
class CornerGrid {
public:
    void Build(const std::vector<Tri>& tris) {
        entries_.clear();
        entries_.reserve(tris.size() * 3);
        for (std::size_t i = 0; i < tris.size(); ++i) {
            for (const btVector3& p : tris[i].v)
                entries_.emplace_back(Key(Cell(p.x()), Cell(p.y()), Cell(p.z())),
                                      static_cast<int>(i));
        }
        std::sort(entries_.begin(), entries_.end());
    }
    void Near(const btVector3& p, std::vector<int>& out) const {
        out.clear();
        // Twice the distance that counts, so that rounding cannot leave a near corner out.
        constexpr float kReach = 2.0f * kShare;
        const std::int64_t x0 = Cell(p.x() - kReach), x1 = Cell(p.x() + kReach);
        const std::int64_t y0 = Cell(p.y() - kReach), y1 = Cell(p.y() + kReach);
        const std::int64_t z0 = Cell(p.z() - kReach), z1 = Cell(p.z() + kReach);
        for (std::int64_t x = x0; x <= x1; ++x) {
            for (std::int64_t y = y0; y <= y1; ++y) {
                for (std::int64_t z = z0; z <= z1; ++z) {
                    const std::uint64_t key = Key(x, y, z);
                    auto it =
                        std::lower_bound(entries_.begin(), entries_.end(), std::make_pair(key, -1));
                    for (; it != entries_.end() && it->first == key; ++it)
                        out.push_back(it->second);
                }
            }
        }
        // One cell (the usual case) is in ascending order already.
        if (x0 != x1 || y0 != y1 || z0 != z1) std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
    }

private:
    static constexpr float kCell = 0.05f;
    static constexpr std::int64_t kRange = 1 << 20;  // cells each way: +-50 km
    static std::int64_t Cell(float v) {
        const double c = std::floor(static_cast<double>(v) / kCell);
        return static_cast<std::int64_t>(std::clamp(c, -double(kRange), double(kRange - 1)));
    }
    static std::uint64_t Key(std::int64_t x, std::int64_t y, std::int64_t z) {
        const auto u = [](std::int64_t c) { return static_cast<std::uint64_t>(c + kRange); };
        return (u(x) << 42) | (u(y) << 21) | u(z);
    }
    std::vector<std::pair<std::uint64_t, int>> entries_;
};

Tri TriOf(const MeshShapeData& m, int t, const btTransform& to) {
    Tri r;
    for (int k = 0; k < 3; ++k) {
        const Vec3 p = m.Vertex(t, k);
        r.v[k] = to * btVector3(p.x, p.y, p.z);
    }
    return r;
}

std::unique_ptr<btTriangleInfoMap> EdgeInfo(std::vector<float>& positions,
                                            std::vector<int>& indices) {
    // The array refers to the caller's vectors without copying them. It and the shape are needed
    // only while the map is generated; the map alone is returned.
    btTriangleIndexVertexArray array(static_cast<int>(indices.size() / 3), indices.data(),
                                     static_cast<int>(3 * sizeof(int)),
                                     static_cast<int>(positions.size() / 3), positions.data(),
                                     static_cast<int>(3 * sizeof(float)));
    btBvhTriangleMeshShape shape(&array, true, true);
    auto map = std::make_unique<btTriangleInfoMap>();
    // Must come before the generation, which reads the threshold to decide which vertices match.
    SeamStitcher::Configure(*map);
    btGenerateInternalEdgeInfo(&shape, map.get());
    return map;
}

// Edge k of a btTriangleInfo: its angle and its convex / swap flag bits.
float& AngleOf(btTriangleInfo& i, int k) {
    return k == 0 ? i.m_edgeV0V1Angle : k == 1 ? i.m_edgeV1V2Angle : i.m_edgeV2V0Angle;
}
float AngleOf(const btTriangleInfo& i, int k) {
    return k == 0 ? i.m_edgeV0V1Angle : k == 1 ? i.m_edgeV1V2Angle : i.m_edgeV2V0Angle;
}
int FlagBits(int k) {
    static const int convex[3] = {TRI_INFO_V0V1_CONVEX, TRI_INFO_V1V2_CONVEX, TRI_INFO_V2V0_CONVEX};
    static const int swap[3] = {TRI_INFO_V0V1_SWAP_NORMALB, TRI_INFO_V1V2_SWAP_NORMALB,
                                TRI_INFO_V2V0_SWAP_NORMALB};
    return convex[k] | swap[k];
}

// A neighbour of a piece: its whole mesh and its pose in the world.
struct Near {
    const MeshShapeData* mesh;
    btTransform pose;
};

// What stitching gives a piece: whether its collision shape is replaced and by which mesh
// (null: the whole mesh), its joined edge information (null: the used mesh's own) and the
// faces it hands to a neighbour.
struct Outcome {
    bool replaceShape = false;
    std::shared_ptr<MeshShapeData> instanceMesh;
    std::unique_ptr<btTriangleInfoMap> edges;
    std::unordered_map<int, Vec3> coveredFaces;
};

const void* AddressOf(const ColliderProxy* p) { return p; }
Vec3 BoxMin(const ColliderProxy* p) { return p->aabbMin; }
Vec3 BoxMax(const ColliderProxy* p) { return p->aabbMax; }
const void* AddressOf(const SeamStitcher::PlanPiece& p) { return &p; }
Vec3 BoxMin(const SeamStitcher::PlanPiece& p) { return p.aabbMin; }
Vec3 BoxMax(const SeamStitcher::PlanPiece& p) { return p.aabbMax; }

// The pieces whose box touches the box of the piece at `self` (not the piece itself), in
// the order of `pieces`.
template <class Piece, class Visit>
void ForEachNeighbour(const Vec3& aabbMin, const Vec3& aabbMax, const std::vector<Piece>& pieces,
                      const void* self, const Visit& visit) {
    for (const auto& other : pieces) {
        if (AddressOf(other) == self ||
            !Overlaps(aabbMin, aabbMax, BoxMin(other), BoxMax(other), kShare))
            continue;
        visit(other);
    }
}

// The stitching of a piece with mesh `full` (colliding with `instance`, its reduced form,
// when not null) at `pose` among `neighbours`.
Outcome Compute(const std::shared_ptr<MeshShapeData>& full,
                const std::shared_ptr<MeshShapeData>& instance, const btTransform& pose,
                const std::vector<Near>& neighbours) {
    Outcome out;
    const btTransform toLocal = pose.inverse();
    const Vec3 lo = full->boundsMin - Vec3(kShare);
    const Vec3 hi = full->boundsMax + Vec3(kShare);

    // The neighbours' triangles that reach into this piece's box, in its local space.
    std::vector<Tri> theirs;
    for (const Near& other : neighbours) {
        const btTransform to = toLocal * other.pose;
        for (int t = 0; t < other.mesh->triangleCount(); ++t) {
            const Tri tri = TriOf(*other.mesh, t, to);
            Vec3 tmin(1e30f);
            Vec3 tmax(-1e30f);
            for (const btVector3& p : tri.v) {
                tmin = glm::min(tmin, Vec3(p.x(), p.y(), p.z()));
                tmax = glm::max(tmax, Vec3(p.x(), p.y(), p.z()));
            }
            if (Overlaps(tmin, tmax, lo, hi, 0.0f)) theirs.push_back(tri);
        }
    }

    // Faces two pieces have in common are inside the joined surface: both go.
    CornerGrid theirGrid;
    theirGrid.Build(theirs);
    std::vector<int> near;
    std::vector<Tri> ours;
    std::vector<bool> theirsHidden(theirs.size(), false);
    bool anyHidden = false;
    const btTransform identity = btTransform::getIdentity();
    for (int t = 0; t < full->triangleCount(); ++t) {
        const Tri tri = TriOf(*full, t, identity);
        bool hidden = false;
        theirGrid.Near(tri.v[0], near);
        for (const int i : near) {
            const auto n = static_cast<std::size_t>(i);
            if (!theirsHidden[n] && Coincident(tri, theirs[n])) {
                theirsHidden[n] = true;
                hidden = true;
                break;
            }
        }
        anyHidden = anyHidden || hidden;
        if (!hidden) ours.push_back(tri);
    }

    // The mesh the piece collides with: its own, less the hidden faces.
    std::shared_ptr<MeshShapeData> used = instance ? instance : full;
    out.instanceMesh = instance;
    const bool wasReduced = used != full;
    if (anyHidden || wasReduced) {
        std::shared_ptr<MeshShapeData> next = full;
        if (anyHidden) {
            std::vector<Vec3> vertices;
            std::vector<std::uint32_t> indices;
            for (const Tri& tri : ours) {
                for (const btVector3& p : tri.v) {
                    indices.push_back(static_cast<std::uint32_t>(vertices.size()));
                    vertices.push_back({p.x(), p.y(), p.z()});
                }
            }
            next = ours.empty() ? nullptr
                                : std::make_shared<MeshShapeData>(std::move(vertices), indices);
        }
        if (next != used && next) {
            out.replaceShape = true;
            out.instanceMesh = next == full ? nullptr : next;
            used = next;
        }
    }

    // For each of our edges pick the one flattest continuation among our other faces and
    // theirs. A neighbour's face that wins goes into the joined mesh; our faces that lose
    // to it are left out of the joined mesh (they keep their own edge information).
    const int count = static_cast<int>(ours.size());
    std::vector<bool> demoted(static_cast<std::size_t>(count), false);
    std::vector<bool> taken(theirs.size(), false);
    CornerGrid ownGrid;
    ownGrid.Build(ours);
    std::vector<int> ownPartners;
    std::vector<int> nearTheirs;
    for (int t = 0; t < count; ++t) {
        const Tri& tri = ours[static_cast<std::size_t>(t)];
        for (int k = 0; k < 3; ++k) {
            const btVector3& a = tri.v[k];
            const btVector3& b = tri.v[(k + 1) % 3];
            float bestOwn = 2.0f;
            ownPartners.clear();
            ownGrid.Near(a, near);
            for (const int u : near) {
                if (u == t || !HasEdge(ours[static_cast<std::size_t>(u)], a, b)) continue;
                ownPartners.push_back(u);
                bestOwn = std::min(bestOwn, Fold(tri, ours[static_cast<std::size_t>(u)], a, b));
            }
            float bestTheirs = 2.0f;
            int best = -1;
            theirGrid.Near(a, nearTheirs);
            for (const int i : nearTheirs) {
                const auto n = static_cast<std::size_t>(i);
                if (theirsHidden[n] || !HasEdge(theirs[n], a, b)) continue;
                const float f = Fold(tri, theirs[n], a, b);
                if (f < bestTheirs) {
                    bestTheirs = f;
                    best = static_cast<int>(n);
                }
            }
            if (best < 0 || bestTheirs >= bestOwn) continue;
            taken[static_cast<std::size_t>(best)] = true;
            const btVector3 n = (tri.v[1] - tri.v[0]).cross(tri.v[2] - tri.v[0]).normalized();
            for (int u : ownPartners) {
                demoted[static_cast<std::size_t>(u)] = true;
                out.coveredFaces[u] = Vec3(n.x(), n.y(), n.z());
            }
        }
    }
    const bool joins = std::find(taken.begin(), taken.end(), true) != taken.end();
    if (!joins) return out;

    std::vector<float> positions;
    std::vector<int> indices;
    auto add = [&](const Tri& tri, bool collapse) {
        const int base = static_cast<int>(positions.size() / 3);
        for (const btVector3& p : tri.v) {
            positions.push_back(p.x());
            positions.push_back(p.y());
            positions.push_back(p.z());
        }
        indices.insert(indices.end(),
                       {base, collapse ? base : base + 1, collapse ? base : base + 2});
    };
    for (int t = 0; t < count; ++t)
        add(ours[static_cast<std::size_t>(t)], demoted[static_cast<std::size_t>(t)]);
    for (std::size_t n = 0; n < theirs.size(); ++n) {
        if (taken[n]) add(theirs[n], false);
    }
    auto joined = EdgeInfo(positions, indices);

    // Per edge: the joined information where it found a neighbour, else our own.
    const btTriangleInfoMap& own = *used->ownEdges;
    for (int t = 0; t < count; ++t) {
        const btTriangleInfo* mine = own.find(btHashInt(t));
        btTriangleInfo* info = joined->find(btHashInt(t));
        if (!info) {
            if (mine) joined->insert(btHashInt(t), *mine);
            continue;
        }
        if (!mine) continue;
        for (int k = 0; k < 3; ++k) {
            if (!demoted[static_cast<std::size_t>(t)] && AngleOf(*info, k) != kNoAngle) continue;
            AngleOf(*info, k) = AngleOf(*mine, k);
            info->m_flags = (info->m_flags & ~FlagBits(k)) | (mine->m_flags & FlagBits(k));
        }
    }
    out.edges = std::move(joined);
    return out;
}

// Gives `piece` the outcome: its shape (replaced when the faces it collides with changed),
// its edge information and its covered faces.
// `readyShape`, when given, is the new shape already built on `instanceMesh`.
void Apply(ColliderProxy& piece, bool replaceShape, std::shared_ptr<MeshShapeData> instanceMesh,
           std::unique_ptr<btTriangleInfoMap> edges, std::unordered_map<int, Vec3> coveredFaces,
           const SeamStitcher::ShapeChanged& shapeChanged,
           std::unique_ptr<btCollisionShape> readyShape = nullptr) {
    piece.seamDirty = false;
    if (replaceShape) {
        piece.instanceMesh = std::move(instanceMesh);
        const auto old = std::move(piece.shape);  // alive until the object lets go
        if (readyShape)
            piece.shape = std::move(readyShape);
        else
            piece.shape =
                (piece.instanceMesh ? piece.instanceMesh : piece.mesh)->NewInstanceShape();
        shapeChanged(piece);
    }
    const MeshShapeData& used = piece.instanceMesh ? *piece.instanceMesh : *piece.mesh;
    auto* shape = static_cast<btBvhTriangleMeshShape*>(piece.shape.get());
    piece.coveredFaces = std::move(coveredFaces);
    piece.seamEdges = std::move(edges);
    shape->setTriangleInfoMap(piece.seamEdges ? piece.seamEdges.get() : used.ownEdges.get());
}

void StitchOne(ColliderProxy& piece, const std::vector<ColliderProxy*>& pieces,
               const SeamStitcher::ShapeChanged& shapeChanged) {
    std::vector<Near> neighbours;
    ForEachNeighbour(piece.aabbMin, piece.aabbMax, pieces, &piece, [&](const ColliderProxy* other) {
        neighbours.push_back({other->mesh.get(), other->object->getWorldTransform()});
    });
    Outcome o =
        Compute(piece.mesh, piece.instanceMesh, piece.object->getWorldTransform(), neighbours);
    Apply(piece, o.replaceShape, std::move(o.instanceMesh), std::move(o.edges),
          std::move(o.coveredFaces), shapeChanged);
}

// True when `piece`'s plan was worked out from what the world holds now: then it is the
// answer StitchOne would give, and it is applied. The plan is used up either way.
bool TakePlan(ColliderProxy& piece, const std::vector<ColliderProxy*>& pieces,
              const SeamStitcher::ShapeChanged& shapeChanged) {
    const std::unique_ptr<SeamPlan> plan = std::move(piece.seamPlan);
    if (piece.instanceMesh || plan->mesh != piece.mesh ||
        !(plan->pose == piece.object->getWorldTransform()) || plan->aabbMin != piece.aabbMin ||
        plan->aabbMax != piece.aabbMax)
        return false;
    std::size_t at = 0;
    bool same = true;
    ForEachNeighbour(piece.aabbMin, piece.aabbMax, pieces, &piece, [&](const ColliderProxy* other) {
        same = same && at < plan->neighbours.size() && plan->neighbours[at].mesh == other->mesh &&
               plan->neighbours[at].pose == other->object->getWorldTransform();
        ++at;
    });
    if (!same || at != plan->neighbours.size()) return false;
    // A fresh piece collides with its whole mesh: a reduced one replaces its shape.
    const bool replaceShape = plan->instanceMesh != nullptr;
    Apply(piece, replaceShape, std::move(plan->instanceMesh), std::move(plan->edges),
          std::move(plan->coveredFaces), shapeChanged, std::move(plan->instanceShape));
    return true;
}

}  // namespace

// Bullet compares this threshold with squared distances, hence the square.
void SeamStitcher::Configure(btTriangleInfoMap& map) { map.m_equalVertexThreshold = kShare2; }

std::size_t SeamStitcher::StitchInOrder(const std::vector<ColliderProxy*>& pieces,
                                        const std::vector<ColliderProxy*>& order,
                                        int triangleBudget, const ShapeChanged& shapeChanged,
                                        PlanCounts* plans) {
    int spent = 0;
    std::size_t waiting = 0;
    for (ColliderProxy* p : order) {
        if (!p->seamDirty) continue;
        // A plan that holds is a lookup: it costs none of the budget.
        if (p->seamPlan) {
            if (TakePlan(*p, pieces, shapeChanged)) {
                if (plans) ++plans->used;
                continue;
            }
            if (plans) ++plans->missed;
        }
        const int triangles = p->mesh->triangleCount();
        if (spent > 0 && spent + triangles > triangleBudget) {
            ++waiting;
            continue;
        }
        StitchOne(*p, pieces, shapeChanged);
        spent += triangles;
    }
    return waiting;
}

std::unique_ptr<SeamPlan> SeamStitcher::Plan(const std::vector<PlanPiece>& pieces,
                                             std::size_t index) {
    const PlanPiece& piece = pieces[index];
    auto plan = std::make_unique<SeamPlan>();
    plan->mesh = piece.mesh;
    plan->pose = piece.pose;
    plan->aabbMin = piece.aabbMin;
    plan->aabbMax = piece.aabbMax;
    std::vector<Near> neighbours;
    ForEachNeighbour(piece.aabbMin, piece.aabbMax, pieces, &piece, [&](const PlanPiece& other) {
        neighbours.push_back({other.mesh.get(), other.pose});
        plan->neighbours.push_back({other.mesh, other.pose});
    });
    Outcome o = Compute(piece.mesh, nullptr, piece.pose, neighbours);
    plan->instanceMesh = std::move(o.instanceMesh);
    // The reduced mesh's shape, whose building reads every triangle, is built now too.
    if (plan->instanceMesh) plan->instanceShape = plan->instanceMesh->NewInstanceShape();
    plan->edges = std::move(o.edges);
    plan->coveredFaces = std::move(o.coveredFaces);
    return plan;
}

void SeamStitcher::Stitch(const std::vector<ColliderProxy*>& pieces, bool joinNeighbours,
                          const ShapeChanged& shapeChanged) {
    for (ColliderProxy* p : pieces) {
        if (!p->seamDirty) continue;
        if (joinNeighbours) {
            StitchOne(*p, pieces, shapeChanged);
            continue;
        }
        p->seamDirty = false;
        p->seamPlan.reset();  // worked out for joined neighbours
        p->seamEdges.reset();
        p->coveredFaces.clear();
        if (p->instanceMesh) {
            p->instanceMesh.reset();
            const auto old = std::move(p->shape);
            p->shape = p->mesh->NewInstanceShape();
            shapeChanged(*p);
        } else {
            static_cast<btBvhTriangleMeshShape*>(p->shape.get())
                ->setTriangleInfoMap(p->mesh->ownEdges.get());
        }
    }
}

}  // namespace zelvo::engine
