// Cost of a physics step of a course-sized world through the engine (component sync,
// seams, triggers and contact notifications included) against a bare Bullet world holding
// the same bodies, stepped the same way. Prints the ratio with both absolute figures.
//
// The world: one ball pushed along a track of 300 static mesh slabs (10 x 30), 20 kinematic
// platforms swinging above it, 50 trigger volumes the ball rolls through; 10 s of game
// time (500 steps of 0.02 s) per iteration. The bare world is measured twice: with Bullet's
// defaults, and with the broadphase settings the engine uses (static objects asleep,
// bounds refreshed only for moving objects), so the engine's own overhead can be told apart.
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace zelvo::engine {

// Both sides advance by this one length: it becomes the engine's frameSeconds and the time step
// given to stepSimulation.
constexpr float kDt = 0.02f;
constexpr int kSteps = 500;
constexpr int kColumns = 10;
constexpr int kRows = 30;
constexpr int kMovers = 20;
constexpr int kTriggers = 50;
constexpr float kPush = 6.0f;

// Slabs are 4 wide and abut, so the grid spans x -20 to 20 with its top at y = 0. Both divisions
// must stay integer ones: i = 37 is column 7, row 3, giving x = (7 - 5) * 4 + 2 = 10 and z = 12.
Vec3 SlabCentre(int i) {
    return {(i % kColumns - kColumns / 2) * 4.0f + 2.0f, -0.25f, (i / kColumns) * 4.0f};
}
// The platforms are 0.5 thick, so their undersides stay at 2.75, clear of a ball whose top is at
// 1.0 when it rests on the slabs.
Vec3 MoverBase(int i) { return {0.0f, 3.0f, 6.0f + i * 5.5f}; }
// Depends only on the index and the step number, so both worlds can replay the same motion. The
// index shifts the phase: at step 0 mover 0 is at 0 and mover 1 at 3 * sin(1), about 2.52.
float MoverOffset(int i, int step) { return 3.0f * std::sin(step * kDt * 1.3f + i); }
// Zones are 1 deep and 1.5 apart, from z = 3 to 76.5, so the ball leaves one before it enters the
// next.
Vec3 TriggerCentre(int i) { return {0.0f, 0.5f, 3.0f + i * 1.5f}; }

// ---------------------------------------------------------------- through the engine

// The game's side of the step is kept to the calls themselves.
class BenchPusher : public Component {
public:
    // Must be set before the first FixedUpdate, which uses it unchecked; EngineCourse does so
    // right after adding the component.
    Rigidbody* body = nullptr;
    void FixedUpdate() override { body->AddForce({0, 0, kPush}); }
};

class BenchMover : public Component {
public:
    Rigidbody* body = nullptr;
    int index = 0;
    int step = 0;
    void FixedUpdate() override {
        ++step;
        body->MovePosition(MoverBase(index) + Vec3(MoverOffset(index, step), 0, 0));
    }
};

ZELVO_COMPONENT(BenchPusher, Component) {}
ZELVO_COMPONENT(BenchMover, Component) {}

// Builds the course in the engine. Sizes, positions and ball settings here have counterparts in
// BareCourse, and a change to one side alone makes the ratio compare different worlds.
struct EngineCourse {
    EngineCourse() : engine(Config()) {
        Scene* scene = engine.CreateScene("Course");
        for (int i = 0; i < kColumns * kRows; ++i) {
            GameObject* g = scene->CreateObject("Slab" + std::to_string(i));
            g->transform()->SetPosition(SlabCentre(i));
            // These are full extents; BareCourse uses the halves 2, 0.25 and 2.
            g->AddComponent<MeshCollider>()->mesh = "box:x=4,y=0.5,z=4";
        }
        for (int i = 0; i < kMovers; ++i) {
            GameObject* g = scene->CreateObject("Mover" + std::to_string(i));
            g->transform()->SetPosition(MoverBase(i));
            g->AddComponent<BoxCollider>()->size = {3, 0.5f, 3};
            auto* rb = g->AddComponent<Rigidbody>();
            rb->SetIsKinematic(true);
            auto* mover = g->AddComponent<BenchMover>();
            mover->body = rb;
            mover->index = i;
        }
        for (int i = 0; i < kTriggers; ++i) {
            GameObject* g = scene->CreateObject("Zone" + std::to_string(i));
            g->transform()->SetPosition(TriggerCentre(i));
            auto* box = g->AddComponent<BoxCollider>();
            box->size = {2, 1, 1};
            box->isTrigger = true;
        }
        ball = scene->CreateObject("Ball");
        // The height equals the radius, so the ball starts just touching the slab tops. At x = 0.3
        // it rolls close to the seam at x = 0 between columns 4 and 5.
        ball->transform()->SetPosition({0.3f, 0.5f, 0.0f});
        ball->AddComponent<SphereCollider>()->radius = 0.5f;
        auto* rb = ball->AddComponent<Rigidbody>();
        rb->drag = 0.5f;
        rb->angularDrag = 0.5f;
        rb->maxAngularVelocity = 25;
        rb->collisionDetectionMode = CollisionDetectionMode::Continuous;
        ball->AddComponent<BenchPusher>()->body = rb;
        engine.RunFrames(1);  // builds the world (shapes, seams) outside the timing
    }
    static EngineConfig Config() {
        EngineConfig c;
        c.frameSeconds = kDt;  // one physics step per frame
        return c;
    }
    Engine engine;
    GameObject* ball = nullptr;
};

// ---------------------------------------------------------------- bare Bullet

bool BareContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                      const btCollisionObjectWrapper* w1, int part1, int index1) {
    // While Bullet tests a mesh, the wrapper holds the single triangle and the object still holds
    // the whole mesh, hence the two checks. The adjustment corrects contact normals at edges
    // shared by triangles, such as the diagonal across a slab's top, which could otherwise jolt a
    // rolling ball. It takes the mesh side first, so the wrappers are passed swapped.
    if (w1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE &&
        w1->getCollisionObject()->getCollisionShape()->getShapeType() ==
            TRIANGLE_MESH_SHAPE_PROXYTYPE)
        btAdjustInternalEdgeContacts(cp, w1, w0, part1, index1);
    return true;
}

btVector3 Bt(const Vec3& v) { return {v.x, v.y, v.z}; }

// Builds the same course straight in Bullet. The world keeps raw pointers to the bodies and
// shapes, so this struct owns them all and they must stay put while the world uses them.
struct BareCourse {
    explicit BareCourse(bool tuned)
        : dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration) {
        world.setGravity(btVector3(0, -9.81f, 0));
        // With this off, Bullet refreshes bounds only for active objects. Static objects start out
        // active, so the flag saves nothing for them unless they are also put to sleep, as done
        // below.
        if (tuned) world.setForceUpdateAllAabbs(false);
        // The same slab mesh as the engine's: a closed box of 12 triangles.
        const float h[3] = {2.0f, 0.25f, 2.0f};
        // The bits of i pick the signs of x, y and z: i = 5 (binary 101) gives (2, -0.25, 2).
        for (int i = 0; i < 8; ++i) {
            vertices.push_back((i & 1) ? h[0] : -h[0]);
            vertices.push_back((i & 2) ? h[1] : -h[1]);
            vertices.push_back((i & 4) ? h[2] : -h[2]);
        }
        // Corners run so that each face's normal points out of the box. Each quad is split along
        // its first and third corners, so {2, 6, 7, 3} becomes 2-6-7 and 2-7-3.
        const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                 {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
        for (const auto& f : faces)
            indices.insert(indices.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
        // The array refers to the two vectors' storage without copying it, so neither may grow or
        // be freed while the mesh is in use.
        array = std::make_unique<btTriangleIndexVertexArray>(
            12, indices.data(), static_cast<int>(3 * sizeof(int)), 8, vertices.data(),
            static_cast<int>(3 * sizeof(float)));
        mesh = std::make_unique<btBvhTriangleMeshShape>(array.get(), true, true);
        mesh->setMargin(0.005f);
        // Fills the edge map and attaches it to the mesh, where the contact callback looks it up.
        // One shape serves all 300 slabs, so this is done once.
        btGenerateInternalEdgeInfo(mesh.get(), &edges);
        for (int i = 0; i < kColumns * kRows; ++i) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(mesh.get());
            o->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(SlabCentre(i))));
            // Bullet calls the contact-added callback only if at least one of the two objects
            // carries this flag.
            o->setCollisionFlags(o->getCollisionFlags() |
                                 btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
            if (tuned) o->forceActivationState(ISLAND_SLEEPING);
            world.addCollisionObject(o.get());
            // Moving the unique_ptr leaves the object at the same address, so the pointer the
            // world holds stays valid.
            statics.push_back(std::move(o));
        }
        for (int i = 0; i < kMovers; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &moverShape);
            auto rb = std::make_unique<btRigidBody>(info);
            rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            // A mover that fell asleep would no longer have its bounds refreshed in the tuned
            // world, though its transform still changes every step.
            rb->forceActivationState(DISABLE_DEACTIVATION);
            rb->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(MoverBase(i))));
            world.addRigidBody(rb.get());
            movers.push_back(std::move(rb));
        }
        for (int i = 0; i < kTriggers; ++i) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(&triggerShape);
            o->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(TriggerCentre(i))));
            // Overlaps are still detected, but the ball is not pushed back.
            o->setCollisionFlags(o->getCollisionFlags() |
                                 btCollisionObject::CF_NO_CONTACT_RESPONSE);
            if (tuned) o->forceActivationState(ISLAND_SLEEPING);
            world.addCollisionObject(o.get());
            statics.push_back(std::move(o));
        }
        btVector3 inertia;
        // For this sphere it is 0.4 * 1 * 0.5 * 0.5 = 0.1 on each axis; left at zero, contacts
        // could not make the ball roll.
        ballShape.calculateLocalInertia(1.0f, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &ballShape, inertia);
        ball = std::make_unique<btRigidBody>(info);
        ball->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.3f, 0.5f, 0)));
        // Bullet multiplies velocity by (1 - damping)^dt, so this turns a drag of 0.5 into the
        // damping that divides velocity by 1 + 0.5 * 0.02 = 1.01 each step. Here keep is about
        // 0.608 and the damping about 0.392.
        const double keep = std::pow(1.0 + 0.5 * kDt, -1.0 / kDt);
        ball->setDamping(static_cast<float>(1 - keep), static_cast<float>(1 - keep));
        // The swept test starts once the ball moves more than 0.25 in a step, which is 12.5 units
        // a second at this step length.
        ball->setCcdMotionThreshold(0.25f);
        ball->setCcdSweptSphereRadius(0.45f);
        ball->setRollingFriction(0.01f);
        ball->setCollisionFlags(ball->getCollisionFlags() |
                                btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
        world.addRigidBody(ball.get());
        // Takes the first step, with its initial pair finding, outside the timing, as RunFrames(1)
        // does for the engine.
        Step(0);
    }
    // The bodies are declared after the world and so destroyed before it; they must be removed
    // first or the world would be left with dangling pointers.
    ~BareCourse() {
        world.removeRigidBody(ball.get());
        for (auto& m : movers) world.removeRigidBody(m.get());
        for (auto& o : statics) world.removeCollisionObject(o.get());
    }
    void Step(int step) {
        for (int i = 0; i < kMovers; ++i) {
            const Vec3 p = MoverBase(i) + Vec3(MoverOffset(i, step), 0, 0);
            movers[static_cast<std::size_t>(i)]->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), Bt(p)));
        }
        // Bullet clears forces after stepSimulation, so the push has to be applied anew each time.
        ball->applyCentralForce(btVector3(0, 0, kPush));
        // The callback is one global for the whole process, so it is set again before each step in
        // case other code has changed it.
        gContactAddedCallback = &BareContactAdded;
        // Zero substeps makes Bullet take exactly one step of kDt, with no leftover time carried
        // over or interpolated.
        world.stepSimulation(kDt, 0, kDt);
    }

    // Order matters from here to world: each member is built from those above it and destroyed
    // before them.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    std::vector<float> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> mesh;
    btTriangleInfoMap edges;
    btBoxShape moverShape{btVector3(1.5f, 0.25f, 1.5f)};
    btBoxShape triggerShape{btVector3(1.0f, 0.5f, 0.5f)};
    btSphereShape ballShape{0.5f};
    // Holds both slabs and trigger volumes, which are plain collision objects and are removed from
    // the world the same way.
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> movers;
    std::unique_ptr<btRigidBody> ball;
};

double Seconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// One iteration steps each world through the same 10 s, one after the other, so that the
// three figures share the machine's load of the moment; only the stepping is timed.
void BM_EngineVsBareBullet(benchmark::State& state) {
    double engine = 0;
    double bare = 0;
    double tuned = 0;
    for (auto _ : state) {
        // The benchmark's own clock stays paused for the whole body; the real figures are the sums
        // taken by hand and reported as counters.
        state.PauseTiming();
        {
            auto course = std::make_unique<EngineCourse>();
            const auto t0 = std::chrono::steady_clock::now();
            course->engine.RunFrames(kSteps);
            engine += Seconds(t0);
        }
        // Pass 0 uses Bullet's defaults and pass 1 the tuned settings. Steps count from 1 because
        // the constructor has already run step 0.
        for (int pass = 0; pass < 2; ++pass) {
            auto course = std::make_unique<BareCourse>(pass == 1);
            const auto t0 = std::chrono::steady_clock::now();
            for (int i = 1; i <= kSteps; ++i) course->Step(i);
            (pass == 1 ? tuned : bare) += Seconds(t0);
        }
        state.ResumeTiming();
    }
    // With 12 iterations this is 6000 steps, so a total of 0.6 s would read as 100 us per step.
    const double steps = static_cast<double>(state.iterations()) * kSteps;
    state.counters["engine_us"] = engine / steps * 1e6;
    state.counters["bare_us"] = bare / steps * 1e6;
    state.counters["bare_tuned_us"] = tuned / steps * 1e6;
    state.counters["ratio"] = engine / bare;
    state.counters["ratio_tuned"] = engine / tuned;
}

// The count is fixed because the paused clock sees almost no time, and an automatic choice would
// keep raising it.
BENCHMARK(BM_EngineVsBareBullet)->Iterations(12)->Unit(benchmark::kMillisecond);

// Keeps the counters for the summary printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            // Skips aggregate rows such as means, and failed runs, so the summary prints only
            // measured values.
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            for (const auto& [name, counter] : r.counters) counters[name] = counter.value;
        }
        // The base class prints the usual table; without this call only the summary would appear.
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> counters;
};

}  // namespace zelvo::engine

int main(int argc, char** argv) {
    zelvo::engine::Log::SetLevel("warn");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    zelvo::engine::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    auto& c = reporter.counters;
    // The map is empty when a filter leaves the benchmark out, and indexing it would then print
    // zeros.
    if (c.count("ratio")) {
        std::printf(
            "\nphysics step of a course-sized world (1 ball, 300 mesh pieces, 20 movers, "
            "50 triggers), 10 s of game time:\n");
        std::printf("  through the engine:                 %7.1f us per step\n", c["engine_us"]);
        std::printf(
            "  bare Bullet, defaults:              %7.1f us per step   "
            "engine / bare = %.2f (target <= 1.3)\n",
            c["bare_us"], c["ratio"]);
        std::printf(
            "  bare Bullet, engine's broadphase:   %7.1f us per step   "
            "engine / bare = %.2f\n",
            c["bare_tuned_us"], c["ratio_tuned"]);
    }
    return 0;
}
