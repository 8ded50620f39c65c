// The level manager's static check of its scene data (for --check-assets).
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/camera/SmoothFollow.h"
#include "game/level/LevelManager.h"
#include "game/level/SceneChecks.h"
#include "game/level/SceneData.h"

namespace zelvo::game {

// ---- Static check ---------------------------------------------------------------------------

std::vector<std::string> LevelManager::Validate() const {
    // All findings are gathered instead of stopping at the first, so one run reports everything;
    // an empty list means the scene data passed.
    std::vector<std::string> problems;
    auto problem = [&](const std::string& text) {
        problems.push_back(SceneData::Describe(*this, text));
    };
    // Each label is typed by hand beside its test, so a renamed field needs both changed or the
    // report names the wrong one. A new reference that must be set needs a row here.
    const std::pair<const char*, bool> required[] = {
        {"player", player.Get() != nullptr},
        {"displayBalls", displayBalls.Get() != nullptr},
        {"FollowCamera", FollowCamera.Get() != nullptr},
        {"BackScreen", BackScreen.Get() != nullptr},
        {"BackCanvas", BackCanvas.Get() != nullptr},
        {"mainCanvas", mainCanvas.Get() != nullptr},
        {"gameCanvas", gameCanvas.Get() != nullptr},
        {"LevelNumber", LevelNumber.Get() != nullptr},
        {"LevelNumber2", LevelNumber2.Get() != nullptr},
        {"OnCompleteLevelNumber", OnCompleteLevelNumber.Get() != nullptr},
        {"LevelNumAnim", LevelNumAnim.Get() != nullptr},
        {"pausePanel", pausePanel.Get() != nullptr},
        {"completePanel", completePanel.Get() != nullptr},
        {"WelcomebackPanel", WelcomebackPanel.Get() != nullptr},
        {"skiplvlAD", skiplvlAD.Get() != nullptr},
        {"Reward", Reward.Get() != nullptr},
    };
    for (const auto& [field, set] : required) {
        if (!set) problem(SceneData::Missing(field));
    }
    // An unset player was already reported by the table above, so it is skipped here and not
    // reported twice.
    if (engine::GameObject* ball = player.Get(); ball && !ball->GetComponent<engine::Rigidbody>()) {
        problem("player (" + ball->Path() + ") has no Rigidbody");
    }
    if (_Levels.empty()) problem("_Levels has no courses");
    for (std::size_t i = 0; i < _Levels.size(); ++i) {
        if (!_Levels[i]) problem(SceneData::Missing("_Levels[" + std::to_string(i) + "]"));
    }
    // Spare entries are accepted, missing ones are not: 10 courses with 12 entries pass, with 8
    // they are reported. A course without its own entry would pay kRewardBeyondList.
    if (LevelsData.size() < _Levels.size()) {
        problem("LevelsData has " + std::to_string(LevelsData.size()) + " entries, " +
                std::to_string(_Levels.size()) + " needed (one per course)");
    }
    if (static_cast<int>(levelsSequence.size()) != kSequenceDots) {
        problem("levelsSequence has " + std::to_string(levelsSequence.size()) + " entries, " +
                std::to_string(kSequenceDots) + " needed");
    }
    // The loop follows the actual size, not kSequenceDots, so a list of the wrong length still has
    // each of its entries checked.
    for (std::size_t i = 0; i < levelsSequence.size(); ++i) {
        engine::GameObject* dot = levelsSequence[i].Get();
        const std::string field = "levelsSequence[" + std::to_string(i) + "]";
        if (!dot) {
            problem(SceneData::Missing(field));
            continue;
        }
        engine::Transform* label = dot->transform()->GetChild(2);
        // Four children are required although only child 2 is looked at more closely, for its
        // Text.
        if (dot->transform()->childCount() < 4 || !label ||
            !label->gameObject()->GetComponent<engine::Text>()) {
            problem(field + " (" + dot->Path() + ") needs children 0 to 3 with a Text on child 2");
        }
    }
    return problems;
}

// The variable exists for its initializer, which registers the check during static initialization;
// its value is not read.
[[maybe_unused]] static const bool kLevelManagerChecked =
    SceneChecks::Register("LevelManager", [](engine::Scene& scene) {
        std::vector<std::string> problems;
        // A scene with several managers gets their problems joined in one list, and a scene with
        // none reports nothing.
        for (LevelManager* lm : SceneChecks::FindAll<LevelManager>(scene)) {
            for (std::string& p : lm->Validate()) problems.push_back(std::move(p));
        }
        return problems;
    });

}  // namespace zelvo::game
