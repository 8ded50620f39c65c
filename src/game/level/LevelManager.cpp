#include "game/level/LevelManager.h"

#include <spdlog/spdlog.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/device/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/analytics/AnalyticsEvents.h"
#include "game/ball/Ball.h"
#include "game/ball/BallRotation.h"
#include "game/ball/BallUserControl.h"
#include "game/camera/SmoothFollow.h"
#include "game/course/TrackEnabler.h"
#include "game/frontend/AudioManger_Custom.h"
#include "game/frontend/SoundsManager.h"
#include "game/level/AppLaunch.h"
#include "game/level/DropBoundary.h"
#include "game/level/SceneData.h"
#include "game/rewards/CoinReward.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game {

using engine::PlayerPrefs;
using engine::Ref;

ZELVO_COMPONENT(LevelManager, engine::Component) {
    // These names must match the members in the header, odd spellings included, because the scene
    // data refers to fields by name.
    ZELVO_FIELDS(
        IsTestMode, CurrentLevel, _Levels, m_LevelInstance, LevelsData, IncreaseLevelOneTime,
        isCompleted, isFailed, LeveleCompletedCheck, currentCheckpoint, currentCheckpointTransform,
        player, displayBalls, FollowCamera, BackScreen, BackCanvas, mainCanvas, gameCanvas,
        LevelNumber, LevelNumber2, OnCompleteLevelNumber, LevelNumAnim, levelsSequence, pausePanel,
        completePanel, WelcomebackPanel, skiplvlAD, Reward, coinsAnim, Ball_Ref, chanceImages,
        rotatingBalls, ballIcon, plusOneCoin, failedPanel, CurDrag, CurAngDrag, WaterSplash,
        DropBoundary, BallType, BallRotation_Ref, PaperBallChk, MetalBallChk, PaperBall, MetalBall,
        PaperBallBr, MetalBallBr, BreakAbleBalls, BallSwitchTxt, DummyPos, CurMass, playerBalls,
        TestLevelNum, m_Address, chancePanel, BallsPrice, m_TurnSmoothing, target_position,
        skyboxSelectButton, skyboxBuyButton, buyPrice, skyboxBuyPrice, ballLoseSound, levelFailed,
        Distance, Height, settingsSound, playerBall, balls, ballIndex, particleIndex,
        selectionIndex, blobShadow, ballSelectionSound, mainPanel, inputManager,
        PauseButtonsGamePlay, SkipButton, gameplayBallSelection, ChanceButtonsGamePlay, left, right,
        getCoins, particlesBuyPrice, particlesSelection, particlesSelectionSound, particlesEffects,
        ParticlePrice, particlesBuyButton, ParticlesSelectButton, buyButton, selectButton,
        notEnoughCoins, selectSkyboxPanel, WorldPrice, skyBoxIndex);

    // LoadInLevel, DelayMainCanvesOff and DeactivateLevel are also started through Invoke with
    // their names as strings, so a rename has to be made in the string as well as here.
    ZELVO_OPS(
        IncreaseLevel, LoadInLevel, SetSequence, Paly, DelayMainCanvesOff, InitComplete,
        ActivatePanel, LevelComplete, DeactivateLevel, load_int, Restart, Back, Pause, Continue,
        SkipLevel, Get_Coins, waitAD_now_skip, Chk_Coins_skip, RewardNotAloat_Chk_Coins_skip,
        SkipLevelReward, GiveReward, SkiActivate, SetStopBall, SetMoveBall, SetMass,
        ChanceSetCallBack, SetChanceUi, LevelFailedINIT, LevelFailed, RespawnPlayer, Refill,
        show_Refil, RestartLevel, RewardNotShow_RestartLevel, CameraOnFail, loadRewardTest,
        load_rew, ShowRewardTest, loadInterTest, ShowInterTest, Reward_Active, loadBannerTest,
        ShowBannerTest, load_bann, bann, reward, Notreward, Settings, SettingsContinue, Music, SFX,
        Haptics, ButtonClick, PrivacyPolicy, MoreGames, SetPlayerCurrentBall, BallSelection,
        BallSelectionBtn, OnClickBallSelection, BallSelectionLeft, BallSelectionRight,
        BallSelectionStart, Select, Buy, BackButtonSelection, GetITButton, GetITButtonDone,
        SkyboxSelection, ParticlesSelection, ParticlesSelectionLeft, ParticlesSelectionRight,
        ParticlesSelectionBtn, ParticlesBuy, ParticlesSelect, SelectTrail, particlesBackButton);
    ZELVO_OPS(SetLevelReward, Claim2X, show_X2, X2, RewardNotLoad_X2, Get500Coins, show_Get500,
              Get500CoinsRV, RewardNotShow_Get500CoinsRV);
    // Both LoadLevel forms under one name: without an argument the 3.2 s reload with its
    // interstitial, with a number a reload after that many seconds.
    ZELVO_OP_OPTIONAL_ARG(LoadLevel);
    ZELVO_OPS(Spin, SpinOff);
}

// ---- Stored level index ---------------------------------------------------------------------

int LevelManager::_CurrentLevel() const { return PlayerPrefs::GetInt(PrefKeys::kCurrentLevel, 0); }

// Writes the store and leaves the CurrentLevel field alone. IncreaseLevel reads the value back
// into the field, while the last-course branch of InitComplete relies on the field staying as it
// was.
void LevelManager::Set_CurrentLevel(int value) {
    PlayerPrefs::SetInt(PrefKeys::kCurrentLevel, value);
}

// The flag is set on the first call, so a second call in the same visit changes nothing. With
// CurrentLevel 4 the first call stores 5 and the field becomes 5; another call leaves both at 5.
void LevelManager::IncreaseLevel() {
    if (IncreaseLevelOneTime) return;
    IncreaseLevelOneTime = true;
    Set_CurrentLevel(CurrentLevel + 1);
    CurrentLevel = _CurrentLevel();
}

// ---- Activation and first frame -------------------------------------------------------------

void LevelManager::OnEnable() {
    if (isDuplicate()) return;
    if (!IsTestMode) {
        CurrentLevel = _CurrentLevel();
        if (CurrentLevel < 0) {
            // A damaged store: no course has a negative index, so this visit would show
            // none. Start over at the first course and store that, so it is said once.
            spdlog::warn("CurrentLevel: stored level index {} is negative; playing level 1",
                         CurrentLevel);
            CurrentLevel = 0;
            Set_CurrentLevel(0);
        }
    }
    if (PlayerPrefs::GetInt(PrefKeys::kSkip, 0) == 1) {
        IncreaseLevel();
        PlayerPrefs::SetInt(PrefKeys::kSkip, 0);
    }
    Invoke("LoadInLevel", kCourseDelay);
    PrebuildCourse();
}

// The course this visit shows: the level's own, or beyond the last course a draw from 3 to
// n - 2 (the stored index stays, so the shown level number keeps counting).
int LevelManager::ChooseCourse() const {
    const int n = static_cast<int>(_Levels.size());
    return CurrentLevel > n - 1 ? engine::Random::Range(3, n - 1) : CurrentLevel;
}

// The course is known now, 0.75 s before it shows: its colliders' shapes are built, the
// scenes it loads at its first frame read, and in the window its textures painted and its
// textures and meshes uploaded, while the scene loads rather than in the frames the course
// appears.
void LevelManager::PrebuildCourse() {
    planned_ = {};
    DropPreparedScenes();
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Current();
    if (!physics) return;
    const int n = static_cast<int>(_Levels.size());
    planned_ = {ChooseCourse(), CurrentLevel, n};
    engine::GameObject* course =
        planned_.course >= 0 && planned_.course < n ? _Levels[planned_.course].Get() : nullptr;
    physics->Prebuild(course);
    if (engine::Renderer* renderer = engine::Renderer::Current()) renderer->Prepare(course);
    if (course) preparedScenes_ = TrackEnabler::PrepareScenesOf(*course);
}

void LevelManager::DropPreparedScenes() {
    for (const std::string& name : preparedScenes_)
        engine::Engine::Current().DropPreparedScene(name);
    preparedScenes_.clear();
}

void LevelManager::Start() {
    if (isDuplicate()) return;
    FadeBackScreen();

    // Must come before ChanceSetCallBack below, which draws the slots from this stored value.
    // Every scene load therefore begins with five chances.
    PlayerPrefs::SetInt(PrefKeys::kChance, kStartChances);

    // The welcome-back panel opens at the first level of each launch, from the second
    // launch on; the very first level only records that the game has been played.
    if (PlayerPrefs::GetInt(PrefKeys::kWelcomeback, 0) == 1 && AppLaunch::WelComeOn) {
        Show(WelcomebackPanel, "WelcomebackPanel", true);
    } else {
        PlayerPrefs::SetInt(PrefKeys::kWelcomeback, 1);
    }
    // Cleared whether or not the panel opened. The flag does not belong to this object, so it
    // outlives the scene reload and later levels of the same launch do not greet the player again.
    AppLaunch::WelComeOn = false;

    // Skybox 0 becomes the selected one at every start, and the first skybox and first trail are
    // marked as unlocked, so a fresh store has an owned entry in both.
    PlayerPrefs::SetInt(PrefKeys::kSelectedskybox, 0);
    PlayerPrefs::SetInt(PrefKeys::UnlockedSkybox(0), 1);
    PlayerPrefs::SetInt(PrefKeys::UnlockedParticles(0), 1);

    SetLevelTexts();

    ChanceSetCallBack(false);
    SetSequence();
    SetPlayerCurrentBall();
    if (SmoothFollow* cam = SceneData::Require(*this, FollowCamera, "FollowCamera")) {
        cam->CameraOnBack();
    }
    // The menu music stays silent for the rest of the process once a level has started.
    if (AudioManger_Custom* menuMusic = AudioManger_Custom::Instance.Get()) {
        if (engine::AudioSource* source = menuMusic->SoundSource.Get()) source->SetEnabled(false);
    }
    SendEvent("Level_Start");
}

// Fades the cover to opaque in 1.5 s and then to clear in 1 s, so the canvas goes away about 2.5 s
// after the start. A reload can destroy the objects while a tween is running, so the callbacks
// hold Refs and test them before use instead of keeping raw pointers.
void LevelManager::FadeBackScreen() {
    engine::Image* screen = SceneData::Require(*this, BackScreen, "BackScreen");
    if (!screen) return;
    const Ref<engine::Image> image(screen);
    const Ref<LevelManager> self(this);
    engine::Tween::Fade(screen, 1.0f, 1.5f).OnComplete([image, self] {
        if (!image) return;
        engine::Tween::Fade(image.Get(), 0.0f, 1.0f).OnComplete([image, self] {
            LevelManager* lm = self.Get();
            if (!lm) return;
            lm->Show(lm->BackCanvas, "BackCanvas", false);
            if (image) image->gameObject()->SetActive(false);
        });
    });
}

void LevelManager::SetLevelTexts() {
    // The index counts from 0 and the player sees it from 1, so index 0 reads "1". Start calls
    // this before the finish advances CurrentLevel, so the text on the complete panel names the
    // level just played.
    const std::string number = std::to_string(CurrentLevel + 1);
    if (auto* t = SceneData::Require(*this, LevelNumber2, "LevelNumber2")) t->SetText(number);
    if (auto* t = SceneData::Require(*this, LevelNumber, "LevelNumber")) t->SetText(number);
    if (auto* t = SceneData::Require(*this, OnCompleteLevelNumber, "OnCompleteLevelNumber")) {
        t->SetText(number);
    }
}

void LevelManager::LoadInLevel() {
    Show(player, "player", true);
    spdlog::info("Random Number {}", CurrentLevel);
    const int n = static_cast<int>(_Levels.size());
    // The course chosen at the activation, unless the level or the course list changed since.
    const bool same = planned_.course >= 0 && planned_.level == CurrentLevel && planned_.count == n;
    const int index = same ? planned_.course : ChooseCourse();
    // Another course is shown: what was read ahead for the planned one goes. The planned
    // one's is taken by its loaders' loads at its first frame.
    if (index != planned_.course) DropPreparedScenes();
    planned_ = {};
    engine::GameObject* course = SceneData::RequireAt(*this, _Levels, index, "_Levels");
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Current();
    if (!course) {
        if (physics) physics->DropPrebuilt();
        return;
    }
    m_LevelInstance = course;
    playedCourse_ = index;
    course->SetActive(true);
    // The colliders have taken their shapes; what is left (another course was shown, or an
    // object of it stays inactive) is freed.
    if (physics) physics->DropPrebuilt();
}

// Shows the block of four levels that contains the current one. For CurrentLevel 6, r is 2 and b
// is 4: the labels read 5, 6, 7 and 8, the first two dots are marked done, the third current and
// the fourth ahead.
void LevelManager::SetSequence() {
    if (static_cast<int>(levelsSequence.size()) < kSequenceDots) {
        SceneData::Error(*this, "levelsSequence has " + std::to_string(levelsSequence.size()) +
                                    " entries, " + std::to_string(kSequenceDots) + " needed");
        return;
    }
    const int c = CurrentLevel;
    const int r = c % kSequenceDots;  // keeps the sign of c
    const int b = c - r;
    for (int i = 0; i < kSequenceDots; ++i) {
        engine::GameObject* dot = SceneData::RequireAt(*this, levelsSequence, i, "levelsSequence");
        // A missing or badly built dot is passed over, so the remaining dots still get their marks
        // and numbers.
        if (!dot) continue;
        const int marker = i < r ? 3 : (i == r ? 1 : 0);
        engine::Transform* shown = dot->transform()->GetChild(marker);
        engine::Transform* label = dot->transform()->GetChild(2);
        engine::Text* text = label ? label->gameObject()->GetComponent<engine::Text>() : nullptr;
        if (!shown || !text) {
            SceneData::Error(*this, "levelsSequence[" + std::to_string(i) + "] (" + dot->Path() +
                                        ") needs children 0 to 3 with a Text on child 2");
            continue;
        }
        // Markers are switched on here and not off. A dot shows a single mark as long as the scene
        // starts with its markers inactive.
        shown->gameObject()->SetActive(true);
        text->SetText(std::to_string(b + i + 1));
    }
}

// ---- Play and completion --------------------------------------------------------------------

void LevelManager::Paly() {
    Show(displayBalls, "displayBalls", true);
    Show(LevelNumAnim, "LevelNumAnim", false);
    // The start screen stays up for another 0.2 s after the press before it is hidden.
    Invoke("DelayMainCanvesOff", 0.2f);
}

void LevelManager::DelayMainCanvesOff() { Show(mainCanvas, "mainCanvas", false); }

void LevelManager::InitComplete() {
    // Reaching the finish twice must not count twice. Setting the flag first also makes
    // LevelFailedINIT ignore a fall that happens after the finish.
    if (isCompleted) return;
    isCompleted = true;
    const int n = static_cast<int>(_Levels.size());
    // With 20 courses, finishing index 18 stores 19 and moves the field to 19. Finishing index 19
    // stores 0 while the field stays 19, so the reward code still sees the course that was played.
    if (CurrentLevel < n - 1) {
        IncreaseLevel();
    } else {
        Set_CurrentLevel(0);  // after the last course the game starts over; the field keeps it
    }
    // Freezes the ball where it finished, so that physics does not roll it on behind the complete
    // panel.
    if (engine::Rigidbody* body = PlayerBody()) body->SetIsKinematic(true);
    Show(gameCanvas, "gameCanvas", false);
    Show(displayBalls, "displayBalls", false);
    ActivatePanel();
    SendEvent("Level_Complete");
}

void LevelManager::ActivatePanel() {
    engine::Time::SetTimeScale(1.0f);
    if (SoundsManager* sounds = SoundsManager::Existing()) sounds->PlayBGMusicStop();
    Show(completePanel, "completePanel", true);
}

// Runs when the player leaves the complete panel. The course and the ball stay visible for one
// more second while the coin count starts.
void LevelManager::LevelComplete() {
    Invoke("DeactivateLevel", 1.0f);
    PlayClick();
    // Beyond the last course the played course's entry pays; a course without an entry is
    // a gap in the scene data, reported, and it pays the default.
    const bool course = CurrentLevel >= 0 && CurrentLevel < static_cast<int>(_Levels.size());
    // With 20 courses and 18 reward entries, indices 18 and 19 are reported here. Indices from 20
    // up are not, because no entry is expected for them.
    if (course && CurrentLevel >= static_cast<int>(LevelsData.size())) {
        SceneData::Error(*this,
                         SceneData::OutOfRange("LevelsData", LevelsData.size(), CurrentLevel));
    }
    const int amount = GetLevelReward();
    PlayerPrefs::SetInt(PrefKeys::kReward, amount);
    CoinReward::Instance()->CountCoins(amount);
}

void LevelManager::DeactivateLevel() {
    // Uses Get and a null test because LoadInLevel may have found no course to show.
    if (engine::GameObject* course = m_LevelInstance.Get()) course->SetActive(false);
    Show(player, "player", false);
}

// ---- Reloads --------------------------------------------------------------------------------

void LevelManager::LoadLevel() {
    // The ad request comes first and the reload is not tied to its result: it follows after 3.2 s
    // even when there is no ad manager.
    load_int();
    StartCoroutine(LoadLevel(3.2f));
}

engine::Task LevelManager::LoadLevel(float seconds) {
    // The wait below runs on game time, which Pause sets to 0. Without this line a restart from
    // the pause panel would never get past the wait.
    engine::Time::SetTimeScale(1.0f);
    co_await engine::WaitForSeconds(seconds);
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    // The reload goes by build index, and a scene outside the build list has a negative one. The
    // coroutine then reports this and ends, leaving the current scene running.
    if (!active || active->buildIndex() < 0) {
        SceneData::Error(*this,
                         "the active scene is not in the build list, so it cannot be "
                         "reloaded");
        co_return;
    }
    engine::SceneManager::LoadScene(active->buildIndex());
}

void LevelManager::load_int() {
    if (AdmobAdsManager* ads = AdmobAdsManager::Instance()) ads->InterstitialLoad_Show();
}

// The short form of the reload: 0.2 s and no interstitial request.
void LevelManager::Restart() { StartCoroutine(LoadLevel(0.2f)); }

void LevelManager::Back() { engine::SceneManager::LoadScene(1); }

void LevelManager::Pause() {
    if (SoundsManager* sounds = SoundsManager::Existing()) {
        sounds->ButtonClickPlay();
        sounds->PlayBGMusicStop();
    }
    if (BallUserControl* control = BallUserControl::Existing()) {
        if (auto* sound = control->rollingSound.Get()) sound->Pause();
    }
    Show(pausePanel, "pausePanel", true);
    // Stops game time, so waits and physics that depend on it stand still until Continue or
    // LoadLevel sets the scale back to 1.
    engine::Time::SetTimeScale(0.0f);
}

void LevelManager::Continue() {
    engine::Time::SetTimeScale(1.0f);
    Show(pausePanel, "pausePanel", false);
    if (SoundsManager* sounds = SoundsManager::Existing()) {
        sounds->ButtonClickPlay();
        sounds->PlayBGMusic();
    }
}

// ---- Helpers shared by the flows
// --------------------------------------------------------------------------------

void LevelManager::SendEvent(const char* baseName) const {
    // The event carries CurrentLevel as it is at the moment of the call, so where a call stands
    // relative to IncreaseLevel decides which index is logged.
    AnalyticsEvents::LogEvent(baseName, CurrentLevel);
}

// The sound manager is optional in a scene: without one the click is skipped.
void LevelManager::PlayClick() {
    if (SoundsManager* sounds = SoundsManager::Existing()) sounds->ButtonClickPlay();
}

// Does nothing when the scene has no ball control or the control has no rolling sound.
void LevelManager::PlayRolling() {
    if (BallUserControl* control = BallUserControl::Existing()) {
        if (auto* sound = control->rollingSound.Get()) sound->Play();
    }
}

// The field name is passed along to identify the reference in the scene-data check. A missing
// object is skipped, so one gap in the scene does not stop the rest of the caller's steps.
void LevelManager::Show(const Ref<engine::GameObject>& object, const char* field, bool active) {
    if (engine::GameObject* go = SceneData::Require(*this, object, field)) go->SetActive(active);
}

}  // namespace zelvo::game
