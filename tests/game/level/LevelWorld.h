#pragma once
// A headless engine on the level fixtures (tests/fixtures/level): the gameplay scene
// "level_cycle" with 20 copies of the fixture course, "menu" at build index 1 and
// "fixture_course" with one course. Visits load a scene as the game does and step frames.
#include <gtest/gtest.h>

#include <string>

#include "game/level/LevelManager.h"
#include "support/LoadAssert.h"
#include "support/SceneWorld.h"

namespace zelvo::game::test {

class LevelWorld : public SceneWorld {
public:
    LevelWorld() : SceneWorld(Fixture("level")) {}

    // Loads `scene` now, as the start of a visit; its objects wake at once.
    void Visit(const std::string& scene = "level_cycle") {
        ASSERT_LOADED(engine.LoadSceneNow(scene));
    }
    bool Active(const std::string& path) const { return ActiveSelf(path); }
    engine::GameObject* Course(int i) const { return Find("/Courses/Course" + std::to_string(i)); }
    // Index of the one active course, -1 for none, -2 for more than one.
    int ActiveCourse() const {
        int found = -1;
        for (int i = 0; Course(i); ++i) {
            if (Course(i)->activeSelf()) found = found == -1 ? i : -2;
        }
        return found;
    }
};

}  // namespace zelvo::game::test
