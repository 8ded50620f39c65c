#pragma once
// A headless engine stepping exactly one physics step per frame, and builders for the small
// scenes the physics tests use.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace zelvo::engine::test {

// Counts every physics notification its object receives and can run a hook on each.
class PhysicsProbe : public Component {
public:
    int triggerEnter = 0;
    int triggerStay = 0;
    int triggerExit = 0;
    int collisionEnter = 0;
    int collisionStay = 0;
    int collisionExit = 0;
    std::vector<std::string> log;                 // "TriggerEnter:<other object>" ...
    std::vector<std::string>* journal = nullptr;  // also written here (outlives the probe)
    Collision lastEnter;                          // copied without the pointers being used later
    std::function<void(Collider*)> onTriggerEnter;
    std::function<void(const Collision&)> onCollisionEnter;

    void OnTriggerEnter(Collider* other) override;
    void OnTriggerStay(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
    void OnCollisionEnter(const Collision& c) override;
    void OnCollisionStay(const Collision& c) override;
    void OnCollisionExit(const Collision& c) override;

private:
    void Note(const std::string& line);
};

class PhysicsFixture : public ::testing::Test {
protected:
    static EngineConfig Config() {
        EngineConfig c;
        c.frameSeconds = 0.02f;  // one physics step per frame
        return c;
    }

    Engine engine{Config()};
    Scene* scene = engine.CreateScene("PhysicsTest");

    PhysicsWorld& world() { return *engine.GetModule<PhysicsWorld>(); }
    void Steps(int n) { engine.RunFrames(n); }

    GameObject* Object(const std::string& name, const Vec3& position, Transform* parent = nullptr) {
        GameObject* g = scene->CreateObject(name, parent);
        g->transform()->SetPosition(position);
        return g;
    }
    // A static box (no body) of `size` centred at `position`.
    GameObject* StaticBox(const std::string& name, const Vec3& position, const Vec3& size,
                          bool trigger = false) {
        GameObject* g = Object(name, position);
        auto* box = g->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return g;
    }
    // A dynamic sphere of `radius`.
    GameObject* Ball(const std::string& name, const Vec3& position, float radius = 0.5f) {
        GameObject* g = Object(name, position);
        g->AddComponent<SphereCollider>()->radius = radius;
        g->AddComponent<Rigidbody>();
        return g;
    }
    static Rigidbody* Body(GameObject* g) { return g->GetComponent<Rigidbody>(); }
    static PhysicsProbe* Probe(GameObject* g) {
        auto* p = g->GetComponent<PhysicsProbe>();
        return p ? p : g->AddComponent<PhysicsProbe>();
    }
};

}  // namespace zelvo::engine::test
