#pragma once
// A headless engine on the level-flow fixture (tests/fixtures/levelflow): the gameplay scene
// "flow_course" with two copies of a course that has checkpoints 2 (z = 8) and 3 (z = 20),
// a fall boundary 6 m under it and a finish line at z = 47. The ball is moved by hand (made
// dynamic and put where the test wants it); everything else runs through the frame loop.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/DropBoundary.h"
#include "game/level/LevelManager.h"
#include "game/state/PrefKeys.h"
#include "support/LoadAssert.h"
#include "support/SceneWorld.h"

namespace zelvo::game::test {

class FlowWorld : public SceneWorld {
public:
    FlowWorld() : SceneWorld(Fixture("levelflow")) {}

    // The visit up to the moment the course is shown and its spawn point is the respawn.
    void Visit() {
        ASSERT_LOADED(engine.LoadSceneNow("flow_course"));
        engine.RunSeconds(1.5f);
        ASSERT_NE(lm()->currentCheckpointTransform.Get(), nullptr) << "the course set no spawn";
    }
    bool Active(const std::string& path) const { return ActiveSelf(path); }
    engine::Rigidbody* Body(const std::string& path = "/Player") const {
        return Find(path)->GetComponent<engine::Rigidbody>();
    }
    engine::Collider* BallCollider() const {
        return Find("/Player")->GetComponent<engine::Collider>();
    }
    DropBoundary* Boundary() const {
        return Find("/Courses/Course0/Boundary")->GetComponent<DropBoundary>();
    }
    // Puts a body at `at`, dynamic and at rest.
    void Place(const engine::Vec3& at, const std::string& path = "/Player") {
        engine::Rigidbody* body = Body(path);
        body->SetIsKinematic(false);
        Find(path)->transform()->SetPosition(at);
        body->SetVelocity(engine::Vec3(0.0f));
        body->SetAngularVelocity(engine::Vec3(0.0f));
    }
    // Rolls the ball off the side of the track and waits out the fall and its handling.
    void Fall() {
        Place({6.0f, 0.5f, 5.0f});
        engine.RunSeconds(kFallSeconds);
    }
    // Hands the input a script of the fixture folder (before Visit: its clock starts then).
    void Script(const std::string& file) {
        auto script = std::make_unique<engine::ScriptedInput>();
        ASSERT_EQ(script->LoadFile(std::string(ZELVO_FIXTURES_DIR) + "/levelflow/" + file), "");
        engine.GetModule<engine::InputSystem>()->SetScript(std::move(script));
    }
    static int Chances() { return engine::PlayerPrefs::GetInt(PrefKeys::kChance, -1); }

    // About 1.1 s to drop the 6 m to the boundary, the 1.25 s fall routine, and a margin.
    static constexpr float kFallSeconds = 3.2f;
};

}  // namespace zelvo::game::test
