/*
 * Runs coin and skip operations on a wallet and compares two results with expected numbers: the
 * values in the preference store and the texts on the canvas. Googletest builds a new fixture for
 * each fixture test, so each gets its own engine and freshly loaded scene. Tests write starting
 * balances straight into the store, because the wallet is expected to take its numbers from there.
 * Operations are called directly or looked up by registered name, and Frame() advances the engine
 * where a test needs it. Separate tests cover the spelling of composed keys and a wallet used in a
 * scene that has none.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsModule.h"
#include "engine/ui/Text.h"
#include "game/state/CoinsManager.h"
#include "game/state/PrefKeys.h"
#include "support/LoadAssert.h"

namespace zelvo::game::test {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Text;

// These strings address entries in the store, so a changed prefix or letter case would point at a
// different entry. The index is appended without padding and keeps its minus sign: -3 after
// "UnlockBall_" gives "UnlockBall_-3".
TEST(PrefKeys, ComposedKeysAreThePrefixAndThePlainDecimalIndex) {
    EXPECT_EQ(PrefKeys::UnlockedSkybox(10), "unlockedSkybox10");
    EXPECT_EQ(PrefKeys::UnlockedParticles(0), "unlockedparticles0");
    EXPECT_EQ(PrefKeys::UnlockBall(3), "UnlockBall_3");
    EXPECT_EQ(PrefKeys::UnlockBall(-3), "UnlockBall_-3");
    EXPECT_EQ(PrefKeys::UnlockedSkybox(-10), "unlockedSkybox-10");
    EXPECT_EQ(PrefKeys::Composed("x", 2147483647), "x2147483647");
    EXPECT_EQ(PrefKeys::TRoas("Rewarded"), "tROASRewarded");
}

// The wallet scene of tests/fixtures/state, loaded through the scene files like the game's.
class Wallet : public ::testing::Test {
protected:
    // Called by the initializer of the engine member, so it runs before SetUp and is static to
    // need nothing from the half-built fixture.
    static engine::EngineConfig Config() {
        engine::EngineConfig c;
        c.assetsDir = std::string(ZELVO_FIXTURES_DIR) + "/state";
        return c;
    }
    // A fatal assertion here makes googletest skip the test body, so the tests can use the wallet
    // pointer without checking it.
    void SetUp() override {
        ASSERT_LOADED(engine.LoadBuildList());
        ASSERT_LOADED(engine.LoadSceneNow("wallet"));
        wallet = CoinsManager::Instance();
        ASSERT_EQ(wallet->gameObject()->name, "Wallet") << "the scene's wallet is the instance";
    }
    GameObject* Find(const char* path) { return engine.activeScene()->FindPath(path); }
    // The path must name an existing object with a Text; neither lookup is checked for null.
    std::string TextAt(const char* path) { return Find(path)->GetComponent<Text>()->text(); }
    // Calls an operation by its registered name, as buttons and action lists do.
    void Call(const char* operation, const engine::OpArg& arg = {}) {
        const engine::MethodInfo* m = wallet->type()->FindMethod(operation);
        // A fatal assertion in a helper leaves just the helper: the operation is not called, but
        // the calling test carries on.
        ASSERT_NE(m, nullptr) << operation << " is not registered";
        m->call(*wallet, arg);
    }
    // Compares the texts with the store, not with fixed numbers, so callers check the stored
    // values themselves first.
    void ExpectCountersShowTheStore() {
        EXPECT_EQ(TextAt("/WalletCanvas/CoinsBar/CoinsText"),
                  std::to_string(PlayerPrefs::GetInt("coins")));
        EXPECT_EQ(TextAt("/WalletCanvas/CoinsBar/SkipsText"),
                  std::to_string(PlayerPrefs::GetInt("skips")));
    }

    engine::Engine engine{Config()};
    CoinsManager* wallet = nullptr;
};

// The balances are written after the scene has loaded but before its first frame, so the texts can
// match only if they are filled in from the store after loading.
TEST_F(Wallet, TheFirstFrameShowsTheStoredBalances) {
    PlayerPrefs::SetInt("coins", 50);
    PlayerPrefs::SetInt("skips", 3);
    engine.Frame();
    EXPECT_EQ(TextAt("/WalletCanvas/CoinsBar/CoinsText"), "50");
    EXPECT_EQ(TextAt("/WalletCanvas/CoinsBar/SkipsText"), "3");
    EXPECT_EQ(wallet->coins(), 50);
    EXPECT_EQ(wallet->skips(), 3);
}

TEST_F(Wallet, EveryChangeIsStoredAndRedrawsBothCounters) {
    PlayerPrefs::SetInt("coins", 50);
    PlayerPrefs::SetInt("skips", 3);
    engine.Frame();
    // Here coins and skips are the totals expected after the step, while n is the argument of the
    // operation.
    struct Step {
        const char* operation;
        int n;
        int coins, skips;
        const char* logLine;  // null: the operation logs nothing
    };
    // The rows build on each other and their order matters: coins go 50, 60, 45, 40, 45, -55 and
    // skips 3, 2, 12. A row inserted in the middle shifts the totals of those after it.
    const Step steps[] = {
        {"AddCoins", 10, 60, 3, "AddCoins"},   {"MinusSkips", 1, 60, 2, nullptr},
        {"AddSkips", 10, 60, 12, "Add Skips"}, {"MinusCoins", 15, 45, 12, nullptr},
        {"AddCoins", -5, 40, 12, "AddCoins"},   // no range check: a negative amount takes
        {"MinusCoins", -5, 45, 12, nullptr},    // coins away, or adds them
        {"MinusCoins", 100, -55, 12, nullptr},  // nor a floor at zero
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.operation) + "(" + std::to_string(s.n) + ")");
        // Created anew before each call, so the count covers the lines of this step alone.
        engine::LogCapture log;
        Call(s.operation, s.n);
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), s.coins);
        EXPECT_EQ(PlayerPrefs::GetInt("skips"), s.skips);
        ExpectCountersShowTheStore();
        if (s.logLine) {
            EXPECT_EQ(log.Count(s.logLine), 1);
        } else {
            EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Lines());
        }
    }
}

// The expected values follow two's complement. Adding 3 to kMax - 1 passes kMax and kMin and ends
// at kMin + 1; taking 5 from kMin + 2 passes kMin and kMax and ends at kMax - 2. Negating kMin
// gives kMin again, hence the result of 0 - kMin.
TEST_F(Wallet, BalancesWrapAroundAtTheLimitsOfA32BitInt) {
    engine.Frame();
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Step {
        const char* operation;
        int start, n, result;
        const char* key;
    };
    const Step steps[] = {
        {"AddCoins", kMax, 1, kMin, "coins"},
        {"MinusCoins", kMin, 1, kMax, "coins"},
        {"MinusCoins", 0, kMin, kMin, "coins"},
        {"AddSkips", kMax - 1, 3, kMin + 1, "skips"},
        {"MinusSkips", kMin + 2, 5, kMax - 2, "skips"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.operation) + "(" + std::to_string(s.n) + ") on " +
                     std::to_string(s.start));
        // Each row sets its own starting balance, so these rows are independent of their order.
        PlayerPrefs::SetInt(s.key, s.start);
        Call(s.operation, s.n);
        EXPECT_EQ(PlayerPrefs::GetInt(s.key), s.result);
        ExpectCountersShowTheStore();
    }
}

TEST_F(Wallet, BalancesAreReadFromTheStoreNotCached) {
    engine.Frame();
    wallet->AddCoins(10);
    PlayerPrefs::SetInt("coins", 500);  // another component pays directly into the store
    // A wallet that kept its own copy would go from 10 to 11 and overwrite the 500.
    wallet->AddCoins(1);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 501);
    EXPECT_EQ(TextAt("/WalletCanvas/CoinsBar/CoinsText"), "501");
}

TEST_F(Wallet, TheCoinPanelAnnouncesTheRewardWithoutPayingIt) {
    PlayerPrefs::SetInt("coins", 50);
    engine.Frame();
    Call("AddCoinsCounter", 500);
    // Fetches the raw entry, not GetInt, so that the comparison covers the type of the stored
    // value as well as its number.
    const engine::PrefValue* reward = engine::PrefsModule::Current()->store().Find("reward");
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(*reward, engine::PrefValue(std::int32_t{500})) << "stored as an int";
    EXPECT_TRUE(Find("/WalletCanvas/GetCoinsPanel")->activeSelf());
    EXPECT_EQ(TextAt("/WalletCanvas/GetCoinsPanel/Amount"), "500");
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 50) << "the reward counter pays it later";
    EXPECT_EQ(TextAt("/WalletCanvas/CoinsBar/CoinsText"), "50");
}

TEST_F(Wallet, TheSkipPanelAlwaysAnnouncesTen) {
    PlayerPrefs::SetInt("skips", 2);
    engine.Frame();
    // No amount is passed, so the operation gets a default OpArg; the 10 on the panel does not
    // come from the caller. The stored balance stays at 2.
    Call("AddSkipsCounter");
    EXPECT_TRUE(Find("/WalletCanvas/GetSkipsPanel")->activeSelf());
    EXPECT_EQ(TextAt("/WalletCanvas/GetSkipsPanel/Amount"), "10");
    EXPECT_EQ(PlayerPrefs::GetInt("skips"), 2);
}

TEST_F(Wallet, CanvasAndCounterBarAreShownOnRequest) {
    engine.Frame();
    EXPECT_FALSE(Find("/WalletCanvas")->activeSelf());
    Call("ActivateCoinsCanvas");
    EXPECT_TRUE(Find("/WalletCanvas")->activeSelf());
    // activeSelf is the object's own flag, so showing the canvas leaves the bar off until
    // ShowCoins turns it on.
    EXPECT_FALSE(Find("/WalletCanvas/CoinsBar")->activeSelf());
    Call("ShowCoins");
    EXPECT_TRUE(Find("/WalletCanvas/CoinsBar")->activeSelf());
    Call("Shop");  // bound to a button; plays the click once the sound manager exists
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 0);
}

TEST_F(Wallet, TotalCoinsShowsTheBalanceOfTheMomentItBecomesActive) {
    PlayerPrefs::SetInt("coins", 50);
    engine.Frame();
    // The canvas has to be shown first: a child of a hidden parent does not count as active in the
    // hierarchy, even with its own flag on.
    wallet->ActivateCoinsCanvas();
    GameObject* total = Find("/WalletCanvas/TotalCoins");
    total->SetActive(true);
    EXPECT_EQ(TextAt("/WalletCanvas/TotalCoins"), "50");
    wallet->AddCoins(10);
    engine.Frame();
    EXPECT_EQ(TextAt("/WalletCanvas/TotalCoins"), "50") << "it does not follow later changes";
    // Switching off and on gives a second activation, which picks up 50 + 10 = 60.
    total->SetActive(false);
    total->SetActive(true);
    EXPECT_EQ(TextAt("/WalletCanvas/TotalCoins"), "60");
}

// With no wallet in the scene, Instance() supplies one on an object named "CoinsManager" instead
// of the fixture's "Wallet". The scene has no canvas or panels either, so the operations must
// update the store without them.
TEST(WalletWithoutScene, AWalletMadeOnFirstUseStillKeepsTheBalance) {
    engine::Engine engine;
    engine.CreateScene("empty");
    CoinsManager* wallet = CoinsManager::Instance();
    ASSERT_NE(wallet, nullptr);
    EXPECT_EQ(wallet->gameObject()->name, "CoinsManager");
    PlayerPrefs::SetInt("coins", 50);
    wallet->AddCoins(10);
    wallet->AddCoinsCounter(500);
    wallet->AddSkipsCounter();
    wallet->ShowCoins();
    engine.Frame();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 60);
    EXPECT_EQ(PlayerPrefs::GetInt("reward"), 500);
    // The instance is still the same one after a frame, not a second wallet.
    EXPECT_EQ(CoinsManager::Instance(), wallet);
}

}  // namespace
}  // namespace zelvo::game::test
