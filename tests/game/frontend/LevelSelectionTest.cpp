// The level selection on the real "ModeSelection" scene: each button styled by
// "unlockedLevels" (a table of values from a fresh game to beyond the last course), the
// hand-over into play through the loader, UnlockCar, LoadLevelButton and the back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "FrontEndWorld.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/frontend/LevelSelection.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game::test {
namespace {

constexpr int kCourses = ZELVO_COURSE_COUNT;  // course files when CMake last ran

// Where an object's rectangle lies on the screen, in pixels.
engine::UiRect ScreenRectOf(engine::GameObject* go) {
    engine::Vec3 c[4];
    go->GetComponent<engine::RectTransform>()->GetWorldCorners(c);
    return engine::UiRect::FromMinMax(engine::Vec2(c[0]), engine::Vec2(c[2]));
}

// Launches the program first and opens the level selection afterwards, so whatever the first scene
// sets up is in place. The default of -1 leaves the preference unwritten, which stands for a fresh
// game.
struct SelectionWorld : FrontEndWorld {
    explicit SelectionWorld(int unlocked = -1) {
        Launch();
        // Written before the scene opens, because the buttons are styled from this value when the
        // selection starts.
        if (unlocked >= 0) SetPref(PrefKeys::kUnlockedLevels, unlocked);
        Open("ModeSelection");
        engine.Frame();
        selection = engine::FindObjectOfType<LevelSelection>();
    }
    engine::Button* ButtonAt(int i) const {
        return selection->levelButtons[static_cast<std::size_t>(i)].Get();
    }
    // Lock, passed, current, number, video: which children show ("L P C N V", '-' hidden).
    std::string Look(int i) const {
        engine::Button* b = ButtonAt(i);
        std::string out;
        for (int child : {0, 1, 2, 3, 5}) {
            // The length of the string so far is the position of the child being looked at, so it
            // picks the matching letter; child 5 is the fifth visited and gets V. Child 4 is left
            // out.
            out += b->transform()->GetChild(child)->gameObject()->activeSelf() ? "LPCNV"[out.size()]
                                                                               : '-';
        }
        return out;
    }
    std::string Number(int i) const {
        return ButtonAt(i)
            ->transform()
            ->GetChild(3)
            ->gameObject()
            ->GetComponentInChildren<engine::Text>(true)
            ->text();
    }
    LevelSelection* selection = nullptr;
};

TEST(LevelSelection, ButtonsFollowTheUnlockedLevels) {
    const struct {
        int unlocked;          // -1: never written (a fresh game)
        const char* looks[3];  // buttons 0, 1 and 2
        int current;           // the button with the current marker, -1 none
    } cases[] = {
        {-1, {"-PCN-", "----V", "L----"}, 0},
        {0, {"-PCN-", "----V", "L----"}, 0},
        {1, {"-P-N-", "--CN-", "----V"}, 1},
        {3, {"-P-N-", "-P-N-", "-P-N-"}, 3},
        {kCourses - 1, {"-P-N-", "-P-N-", "-P-N-"}, kCourses - 1},
        {kCourses, {"-P-N-", "-P-N-", "-P-N-"}, -1},
        {kCourses + 28, {"-P-N-", "-P-N-", "-P-N-"}, -1},
    };
    for (const auto& c : cases) {
        SelectionWorld w(c.unlocked);
        ASSERT_NE(w.selection, nullptr);
        ASSERT_EQ(w.selection->levelButtons.size(), static_cast<std::size_t>(kCourses))
            << "one button per course";
        for (int i = 0; i < 3; ++i) EXPECT_EQ(w.Look(i), c.looks[i]) << c.unlocked << " " << i;
        const int u = c.unlocked < 0 ? 0 : c.unlocked;
        for (int i = 0; i < kCourses; ++i) {
            const bool locked = i > u + 1;
            EXPECT_EQ(w.ButtonAt(i)->IsInteractable(), !locked) << c.unlocked << " " << i;
            EXPECT_EQ(w.Look(i)[0] == 'L', locked) << c.unlocked << " " << i;
            EXPECT_EQ(w.Look(i)[2] == 'C', i == c.current) << c.unlocked << " " << i;
            if (i <= u) {
                EXPECT_EQ(w.Number(i), std::to_string(i + 1));
            }
        }
        if (u + 1 < kCourses) {
            EXPECT_EQ(w.Look(u + 1), "----V") << "the next level offers a video";
        }
        // Init again replaces the listeners rather than adding to them.
        w.selection->Init();
        EXPECT_EQ(w.ButtonAt(0)->onClick.listenerCount(), 1u);
    }
}

TEST(LevelSelection, PassedLevelIsPlayedWithoutChangingTheProgress) {
    SelectionWorld w(4);
    ASSERT_TRUE(w.Tap("/Canvas/List/Content/World1/Level02"));
    EXPECT_EQ(SceneWorld::Pref(PrefKeys::kCurrentLevel), 1);
    EXPECT_FALSE(w.Shown("/Canvas")) << "the screen hides once the change starts";
    ASSERT_TRUE(w.WaitForScene("Garage", 6.0f));
    ASSERT_NE(w.lm(), nullptr);
    EXPECT_EQ(w.lm()->CurrentLevel, 1);
    EXPECT_EQ(SceneWorld::Pref(PrefKeys::kUnlockedLevels), 4);
}

TEST(LevelSelection, TheListOpensAtTheCurrentLevel) {
    const int last = kCourses - 1;
    // A fresh game, a level in the middle, the last level, and every level passed.
    for (const int unlocked : {0, last / 2, last, last + 5}) {
        SelectionWorld w(unlocked);
        ASSERT_NE(w.selection, nullptr);
        const int current = std::min(unlocked, last);
        engine::GameObject* list = w.Find("/Canvas/List");
        ASSERT_NE(list, nullptr);
        const engine::UiRect view = ScreenRectOf(list);
        const engine::UiRect button = ScreenRectOf(w.ButtonAt(current)->gameObject());
        EXPECT_TRUE(view.Contains(button.min()) && view.Contains(button.max()))
            << "level " << current + 1 << " is out of sight with unlockedLevels " << unlocked;
        // In sight means a tap on it plays it.
        ASSERT_TRUE(w.Tap(w.ButtonAt(current)->gameObject()->Path()));
        EXPECT_EQ(SceneWorld::Pref(PrefKeys::kCurrentLevel), current) << unlocked;
    }
}

TEST(LevelSelection, LockedAndNextButtonsStartNothing) {
    SelectionWorld w(2);
    SceneWorld::SetPref(PrefKeys::kCurrentLevel, 2);
    EXPECT_TRUE(w.Tap(
        "/Canvas/List/Content/World1/Level04"));  // next: the video offer, which grants nothing
    EXPECT_TRUE(w.Tap("/Canvas/List/Content/World2/Level06"));  // locked
    w.Seconds(5.0f);
    EXPECT_EQ(w.SceneName(), "ModeSelection");
    EXPECT_EQ(SceneWorld::Pref(PrefKeys::kCurrentLevel), 2);
}

TEST(LevelSelection, UnlockCarPlaysTheNextLevelOnceWithoutUnlockingIt) {
    SelectionWorld w(3);
    w.selection->UnlockCar();
    // The next level is the unlocked one plus one, 3 + 1 = 4, and it is stored as current without
    // raising the progress.
    EXPECT_EQ(SceneWorld::Pref(PrefKeys::kCurrentLevel), 4);
    EXPECT_EQ(SceneWorld::Pref(PrefKeys::kUnlockedLevels), 3);
    EXPECT_EQ(w.Look(4), "----V") << "Init again: still the next level, not unlocked";
    ASSERT_TRUE(w.WaitForScene("Garage", 6.0f));
    EXPECT_EQ(w.lm()->CurrentLevel, 4);
}

TEST(LevelSelection, ContinueKeepsTheStoredLevel) {
    SelectionWorld w(6);
    // Different from the unlocked level 6, so the test fails if the button picks the furthest
    // level instead of the stored one.
    SceneWorld::SetPref(PrefKeys::kCurrentLevel, 5);
    ASSERT_TRUE(w.Tap("/Canvas/ContinueButton"));
    ASSERT_TRUE(w.WaitForScene("Garage", 6.0f));
    EXPECT_EQ(w.lm()->CurrentLevel, 5);
}

TEST(LevelSelection, GetCoinsDoublesTheWallet) {
    SelectionWorld w;
    SceneWorld::SetPref(PrefKeys::kCoins, 50);
    w.selection->GetCoins();
    EXPECT_EQ(SceneWorld::Pref(PrefKeys::kCoins), 100);
}

TEST(LevelSelection, BackButtonAndBackKeyLeadToTheMenu) {
    {
        // Scoped so that this world is gone before the next is built; the second way out starts
        // from a fresh program.
        SelectionWorld w;
        ASSERT_TRUE(w.Tap("/Canvas/BackButton"));
        EXPECT_TRUE(w.WaitForScene("MainMenu", 6.0f));
    }
    SelectionWorld w;
    // Goes through the input system rather than calling the selection, so the key's whole route is
    // covered.
    w.engine.GetModule<engine::InputSystem>()->BackKey();
    EXPECT_TRUE(w.WaitForScene("MainMenu", 6.0f));
    // The menu's levels button leads back here.
    w.Seconds(0.5f);
    ASSERT_TRUE(w.Tap("/MenuCanvas/LevelsButton"));
    EXPECT_TRUE(w.WaitForScene("ModeSelection", 6.0f));
}

}  // namespace
}  // namespace zelvo::game::test
