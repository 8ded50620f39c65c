#pragma once
// The controller of the gameplay scene (one per scene, a scene singleton). It owns the level
// cycle: which course this visit plays, the start-up presentation, the level number and the
// four-dot level sequence, completion, the scene reload that moves to the next course, pause,
// restart and the skip-level flow. Every change of level is a full reload of the scene, so
// one level manager lives for one course.
//
// The class also carries the shared state and operations of the chances and respawn, the
// ball forms, the shops and the rewards; their fields are declared below in their own groups
// so that those features find them by name.
//
// The operations live by flow: LevelManager.cpp (registration, activation, the level cycle,
// reloads, pause), LevelManagerChances.cpp (the player's body, chances, falls and respawn),
// LevelManagerSkip.cpp (the skip-level reward offer), LevelManagerSettings.cpp (the settings
// panel), LevelManagerAds.cpp (the ad test operations and reward actions), LevelManagerRewards.cpp
// (the spin-wheel panel's opening and closing) and
// LevelManagerChecks.cpp (the static check of the scene data).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Singleton.h"
#include "engine/math/Math.h"
#include "game/ball/SwitchBallType.h"
#include "game/level/Levels.h"
#include "game/shop/Balls.h"

namespace zelvo::engine {
class AudioSource;
class Button;
class Image;
class ParticleSystem;
class Rigidbody;
class Text;
}  // namespace zelvo::engine

namespace zelvo::game {

class Ball;
class BallRotation;
class DropBoundary;
class SmoothFollow;

class LevelManager : public engine::SimpleSingleton<LevelManager> {
public:
    // ---- Level cycle --------------------------------------------------------------------
    bool IsTestMode = false;  // keep the scene's CurrentLevel instead of reading the store
    int CurrentLevel = 0;     // this visit's level index (the store's copy, read at activation)
    std::vector<engine::Ref<engine::GameObject>> _Levels;  // the courses, all inactive
    engine::Ref<engine::GameObject> m_LevelInstance;       // the course shown in this visit
    std::vector<Levels> LevelsData;
    bool IncreaseLevelOneTime = false;  // the one advance of this visit has been made
    bool isCompleted = false;
    bool isFailed = false;
    bool LeveleCompletedCheck = false;  // the complete panel has opened in this visit
    int currentCheckpoint = 0;
    // Respawn point: the level activator's spawn point, then each checkpoint passed.
    engine::Ref<engine::Transform> currentCheckpointTransform;
    engine::Ref<engine::GameObject> player;  // the ball's root, carrying its rigid body
    engine::Ref<engine::GameObject> displayBalls;
    engine::Ref<SmoothFollow> FollowCamera;
    engine::Ref<engine::Image> BackScreen;  // cover image faded in and out at the first frame
    engine::Ref<engine::GameObject> BackCanvas;
    engine::Ref<engine::GameObject> mainCanvas;  // start screen
    engine::Ref<engine::GameObject> gameCanvas;  // in-play screen
    engine::Ref<engine::Text> LevelNumber;
    engine::Ref<engine::Text> LevelNumber2;
    engine::Ref<engine::Text> OnCompleteLevelNumber;
    engine::Ref<engine::GameObject> LevelNumAnim;  // start-screen level banner
    // Four dots; each has children 0 (ahead), 1 (current), 2 (label text), 3 (done).
    std::vector<engine::Ref<engine::GameObject>> levelsSequence;
    engine::Ref<engine::GameObject> pausePanel;
    engine::Ref<engine::GameObject> completePanel;
    engine::Ref<engine::GameObject> WelcomebackPanel;
    engine::Ref<engine::GameObject> skiplvlAD;
    engine::Ref<engine::GameObject> Reward;     // wait overlay while a rewarded video is asked for
    engine::Ref<engine::GameObject> coinsAnim;  // shown when the double reward is granted

    // ---- Player ball ----------------------------------------------------------------------
    engine::Ref<Ball> Ball_Ref;  // the ball motor; the level activator takes its object

    // ---- Chances, respawn, falls ----------------------------------------------------------
    std::vector<engine::Ref<engine::Image>> chanceImages;        // 5 empty-slot images
    std::vector<engine::Ref<engine::GameObject>> rotatingBalls;  // 5 filled-slot displays
    engine::Ref<engine::Transform> ballIcon;
    engine::Ref<engine::GameObject> plusOneCoin;
    engine::Ref<engine::GameObject> failedPanel;
    float CurDrag = 0.0f;  // the ball form's drags, restored at respawn and by the motor
    float CurAngDrag = 0.05f;
    engine::Ref<engine::ParticleSystem> WaterSplash;
    engine::Ref<game::DropBoundary> DropBoundary;  // its `once` is cleared at respawn

    // ---- Ball forms ------------------------------------------------------------------------
    SwitchBallType BallType = SwitchBallType::Origional;
    bool PaperBallChk = false;
    bool MetalBallChk = false;
    engine::Ref<engine::GameObject> PaperBall;
    engine::Ref<engine::GameObject> MetalBall;
    engine::Ref<engine::GameObject> PaperBallBr;
    engine::Ref<engine::GameObject> MetalBallBr;
    std::vector<engine::Ref<engine::GameObject>> BreakAbleBalls;
    engine::Ref<engine::Text> BallSwitchTxt;
    engine::Ref<BallRotation> BallRotation_Ref;  // the visual ball's spin, set by itself
    engine::Ref<engine::Transform> DummyPos;
    float CurMass = 1.0f;
    std::vector<engine::Ref<engine::GameObject>> playerBalls;  // one model per shop ball

    // ---- Shop: the ball panel, the trail panel and the skybox panel ------------------------
    engine::Ref<engine::Rigidbody> playerBall;  // frozen while a panel shows the ball
    std::vector<Balls> balls;     // by ball index (ball panel) and by trail option (prices)
    int ballIndex = 0;            // ball looked at while a panel is open
    int particleIndex = 0;        // trail option looked at
    bool selectionIndex = false;  // the ball panel was opened from the start screen
    engine::Ref<engine::GameObject> blobShadow;
    engine::Ref<engine::AudioSource> ballSelectionSound;
    engine::Ref<engine::GameObject> mainPanel;
    engine::Ref<engine::GameObject> inputManager;
    engine::Ref<engine::GameObject> PauseButtonsGamePlay;
    engine::Ref<engine::GameObject> SkipButton;
    engine::Ref<engine::GameObject> gameplayBallSelection;
    engine::Ref<engine::GameObject> ChanceButtonsGamePlay;
    engine::Ref<engine::GameObject> left;
    engine::Ref<engine::GameObject> right;
    engine::Ref<engine::GameObject> getCoins;
    engine::Ref<engine::Text> particlesBuyPrice;
    engine::Ref<engine::GameObject> particlesSelection;  // the trail panel
    engine::Ref<engine::AudioSource> particlesSelectionSound;
    std::vector<engine::Ref<engine::GameObject>> particlesEffects;  // entry k - 1: option k
    std::vector<engine::Ref<engine::Text>> ParticlePrice;           // label per option
    engine::Ref<engine::Button> particlesBuyButton;                 // set while browsing the trails
    engine::Ref<engine::Button> ParticlesSelectButton;
    engine::Ref<engine::Button> buyButton;  // set when the trail panel opens
    engine::Ref<engine::Button> selectButton;
    engine::Ref<engine::GameObject> notEnoughCoins;
    engine::Ref<engine::GameObject> selectSkyboxPanel;  // with its own audio source
    std::vector<engine::Ref<engine::Text>> WorldPrice;  // label per skybox
    int skyBoxIndex = 0;

    // ---- Declared for the scene data; no operation uses them ---------------------------
    int TestLevelNum = 0;
    std::string m_Address;
    engine::Ref<engine::GameObject> chancePanel;
    std::vector<int> BallsPrice;
    float m_TurnSmoothing = 0.0f;
    engine::Vec3 target_position{0.0f};
    engine::Ref<engine::GameObject> skyboxSelectButton;
    engine::Ref<engine::GameObject> skyboxBuyButton;
    engine::Ref<engine::Text> buyPrice;
    engine::Ref<engine::Text> skyboxBuyPrice;
    engine::Ref<engine::AudioSource> ballLoseSound;
    engine::Ref<engine::GameObject> levelFailed;
    float Distance = 0.0f;
    float Height = 0.0f;

    // ---- Sound settings --------------------------------------------------------------------
    engine::Ref<engine::AudioSource> settingsSound;  // the settings panel's own music

    // ---- Operations of the level cycle ----------------------------------------------------
    // The stored level index (key CurrentLevel, absent 0).
    int _CurrentLevel() const;
    void Set_CurrentLevel(int value);

    void IncreaseLevel();  // advances the stored counter, at most once per visit
    void LoadInLevel();    // shows this visit's course
    void SetSequence();    // fills the four dots
    void Paly();           // play pressed on the start screen
    void DelayMainCanvesOff();
    void InitComplete();  // the finish: completed, counter advanced, complete panel
    void ActivatePanel();
    void LevelComplete();  // leaving the complete panel: course removal and coin reward
    void DeactivateLevel();
    void LoadLevel();  // interstitial request, then a reload after 3.2 s
    // Reloads the gameplay scene after `seconds` of game time; start it with StartCoroutine.
    engine::Task LoadLevel(float seconds);
    void load_int();
    void Restart();
    void Back();  // the scene at build index 1
    void Pause();
    void Continue();

    // Skip-level flow: a rewarded video pays a skip of the current course.
    void SkipLevel(int ignored);
    void Get_Coins();
    void waitAD_now_skip();
    void Chk_Coins_skip();
    void RewardNotAloat_Chk_Coins_skip();
    void SkipLevelReward();
    void GiveReward();  // the skip payment: pending skip stored, reload
    void SkiActivate() {}

    // The player's rigid body.
    void SetStopBall();  // kinematic
    void SetMoveBall();  // dynamic again
    void SetMass();      // 100000, so nothing pushes the ball at the finish

    // ---- Level reward (in LevelManagerLevelReward.cpp) --------------------------------------
    // The reward of this visit's entry of LevelsData (the index already advanced at the
    // finish); beyond the list, the entry of the course actually played, else 100.
    int GetLevelReward() const;
    void SetLevelReward(int value);  // this visit only: the scene's reload restores it
    void Claim2X();
    void show_X2();
    void X2();  // the double reward: no coins, the next level but one
    void RewardNotLoad_X2() {}
    void Get500Coins();
    void show_Get500();
    void Get500CoinsRV();  // 500 coins announced on the wallet's get-coins panel
    void RewardNotShow_Get500CoinsRV() {}

    static constexpr int kRewardBeyondList = 100;
    static constexpr int kVideoCoins = 500;

    // ---- Chances and respawn -----------------------------------------------------------------
    int chance() const;                        // key chance, absent 0; never cached
    void ChanceSetCallBack(bool showPlusOne);  // redraws the five chance slots
    void SetChanceUi(int ignored);
    void LevelFailedINIT();  // a fall: ignored once the course is completed
    void LevelFailed();      // a chance and a respawn, a reload, or the failed panel
    void RespawnPlayer();
    void Refill();
    void show_Refil();
    void RestartLevel();  // the respawn a rewarded video bought
    void RewardNotShow_RestartLevel();
    void CameraOnFail();  // the follow camera closes in on a falling ball

    // ---- Shop panels (bound to buttons; in LevelManagerShop.cpp) ---------------------
    int SelectedBallIndex() const;  // key SelectedBallIndex, absent 0
    void SetSelectedBallIndex(int value);
    void SetPlayerCurrentBall();  // shows the selected model on the player
    void BallSelection(bool fromStartScreen);
    void BallSelectionBtn(int ballNumber);
    void OnClickBallSelection(int index);
    void BallSelectionLeft();
    void BallSelectionRight() {}
    void BallSelectionStart();
    void Select();
    void Buy();
    void BackButtonSelection();
    void GetITButton();
    void GetITButtonDone();
    void SkyboxSelection();
    void ParticlesSelection();
    void ParticlesSelectionLeft();
    void ParticlesSelectionRight();
    void ParticlesSelectionBtn(int option);
    void ParticlesBuy();
    void ParticlesSelect();
    void SelectTrail();
    void particlesBackButton();

    // ---- Ad test operations (scene buttons) ------------------------------------------------
    void loadRewardTest();
    void load_rew() { loadRewardTest(); }
    void ShowRewardTest();  // a rewarded video with the empty action `reward`
    void loadInterTest();
    void ShowInterTest();
    void Reward_Active(bool active);
    void loadBannerTest() {}
    void ShowBannerTest() {}
    void load_bann() {}
    void bann() {}
    void reward() {}
    void Notreward() {}

    // ---- Spin-wheel panel (in LevelManagerRewards.cpp) ----------------------------------------
    void Spin();     // opening: music stopped, click, level number hidden
    void SpinOff();  // closing: click, level number shown, music again

    // ---- Settings panel ------------------------------------------------------------------
    void Settings();          // opening: level number hidden, tracks stopped, panel music
    void SettingsContinue();  // closing: level number shown, track 1 again
    void Music(int s);        // 0 on, 1 off (any non-zero silences the tracks)
    void SFX(int s);
    void Haptics(int a);  // stored only: nothing vibrates
    void ButtonClick();
    void PrivacyPolicy();
    void MoreGames();

    static constexpr const char* kPrivacyPolicyLink = "links.privacy_policy";
    static constexpr const char* kMoreGamesLink = "links.more_games";

    // Problems of the scene data that the level cycle would hit (for --check-assets).
    std::vector<std::string> Validate() const;

    void OnEnable() override;  // activation: level index, pending skip, course after 0.75 s
    void Start() override;     // first-frame presentation

    static constexpr float kCourseDelay = 0.75f;
    static constexpr int kSequenceDots = 4;
    static constexpr int kStartChances = 5;
    static constexpr float kFinishMass = 100000.0f;

private:
    int playedCourse_ = -1;  // index into _Levels of the course shown in this visit
    // The course chosen at the activation (its shapes prebuilt), for the level and course
    // count it was chosen with.
    struct PlannedCourse {
        int course = -1;
        int level = 0;
        int count = 0;
    };
    PlannedCourse planned_;
    // Scenes the planned course loads at its first frame, read ahead with its prebuild.
    std::vector<std::string> preparedScenes_;
    int ChooseCourse() const;
    void PrebuildCourse();
    void DropPreparedScenes();
    int RewardEntry() const;     // the LevelsData entry that pays this visit, or -1
    int TrailPrice(int option);  // balls[option].particlesPrice; 0 after reporting a gap
    void LookAtTrail(int option);
    void SetPlayerCurrentBallShown();
    void HideTrailPreviews();       // after the trail panel closes
    void ShowPlayAfterSelection();  // the level number, a free ball and the play buttons
    // A reward action for the ad manager that calls `op` if this level manager still lives.
    std::function<void()> RewardAction(void (LevelManager::*op)());
    void FadeBackScreen();
    void OpenLink(const char* settingKey);
    void SetLevelTexts();
    void SendEvent(const char* baseName) const;
    engine::Rigidbody* PlayerBody();
    void Show(const engine::Ref<engine::GameObject>& object, const char* field, bool active);
    static void PlayClick();
    static void PlayRolling();
};

}  // namespace zelvo::game
