// Coins and keys through the frame loop: what they pay, the animation they start at the ball,
// and their removal.
#include <gtest/gtest.h>

#include "CourseRig.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/ball/BallUserControl.h"
#include "game/course/CollectCoin.h"
#include "game/course/CollectKey.h"
#include "game/course/HideObject.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game::test {
namespace {

// A wallet that has not been written yet counts as zero.
int Coins() { return engine::PlayerPrefs::GetInt(PrefKeys::kCoins, 0); }

// A ball with its control and two-entry pickup pools, and a pickup 5 m ahead of it.
struct PickupWorld {
    // Builds either kind of pickup with the given tag list, out of the ball's reach. The effects
    // start hidden, so an active one can only have been shown by a pickup.
    explicit PickupWorld(bool key, std::vector<std::string> tags = {"Player"}) {
        rig.PlayerBall(Vec3(0.0f, 0.5f, 0.0f));
        control = rig.ball->AddComponent<BallUserControl>();
        // Two entries are the fewest that can show the effects taking turns.
        for (int k = 0; k < 2; ++k) {
            control->_coinanimPrefab.emplace_back(Hidden("Burst" + std::to_string(k)));
            control->_coinsTextPrefab.emplace_back(Hidden("Plus" + std::to_string(k)));
        }
        control->keyAnimPrefab = Hidden("KeyBurst");
        GameObject* go = rig.Point("Pickup", Vec3(0.0f, 0.6f, 5.0f));
        go->layer = engine::Layers::kIgnoreRaycast;
        auto* sphere = go->AddComponent<engine::SphereCollider>();
        sphere->radius = 0.8f;
        sphere->isTrigger = true;
        // The two branches give unrelated pointer types, so both are cast to the common base for
        // the conditional to compile.
        pickup = key ? static_cast<Pickup*>(go->AddComponent<CollectKey>())
                     : static_cast<Pickup*>(go->AddComponent<CollectCoin>());
        pickup->tags = std::move(tags);
        pickupObject = go;
        rig.Step();
        // The tests compare with this balance, so they hold whatever the wallet contained at the
        // start.
        startCoins = Coins();
    }
    GameObject* Hidden(const std::string& name) {
        GameObject* go = rig.Point(name, Vec3(0.0f));
        go->SetActive(false);
        return go;
    }
    void Enter() {
        rig.MoveBall(Vec3(0.0f, 0.5f, 5.0f));
        rig.Step();
    }
    void Leave() {
        rig.MoveBall(Vec3(0.0f, 0.5f, 0.0f));
        rig.Step();
    }
    // An empty reference counts as not active, so the check also holds for an object that has been
    // removed.
    bool Active(const engine::Ref<GameObject>& go) const { return go && go->activeSelf(); }

    CourseRig rig;
    BallUserControl* control = nullptr;
    Pickup* pickup = nullptr;
    // A reference and not a plain pointer, as it turns false once the object is destroyed; the
    // tests use that to see the removal.
    engine::Ref<GameObject> pickupObject;
    int startCoins = 0;
};

TEST(Pickups, ACoinPaysTenPlaysTheCoinAnimationAndIsGoneAfterATenthOfASecond) {
    PickupWorld w(false);
    w.Enter();
    EXPECT_EQ(Coins(), w.startCoins + 10);
    EXPECT_TRUE(w.Active(w.control->_coinanimPrefab[0])) << "the first pickup uses entry 0";
    EXPECT_TRUE(w.Active(w.control->_coinsTextPrefab[0]));
    EXPECT_FALSE(w.Active(w.control->keyAnimPrefab));
    EXPECT_EQ(w.pickup->bsu.Get(), w.control) << "the collector's ball control is kept";
    w.rig.Step(3);
    EXPECT_TRUE(w.pickupObject) << "still there 0.06 s after the pickup";
    // Seven steps after the pickup are 0.14 s, past the 0.1 s delay.
    w.rig.Step(4);
    EXPECT_FALSE(w.pickupObject) << "gone 0.1 s after the pickup";
    // Read again after the removal, which must not pay a second time.
    EXPECT_EQ(Coins(), w.startCoins + 10);
}

TEST(Pickups, AKeyPaysExactlyTenLikeACoinAndPlaysTheKeyAnimation) {
    PickupWorld w(true);
    w.Enter();
    w.rig.Step(10);
    EXPECT_EQ(Coins(), w.startCoins + 10);
    EXPECT_TRUE(w.Active(w.control->keyAnimPrefab));
    EXPECT_TRUE(w.Active(w.control->_coinsTextPrefab[0]));
    EXPECT_FALSE(w.Active(w.control->_coinanimPrefab[0])) << "a key shows no coin burst";
    EXPECT_FALSE(w.pickupObject);
}

TEST(Pickups, EnteredTwiceWithinATenthOfASecondItPaysTwiceAndTheAnimationsTakeTurns) {
    PickupWorld w(false);
    w.Enter();
    // The pickup reacts to entering, so the ball has to go out before it can count again. The
    // second entry comes two steps, or 0.04 s, after the first, while the pickup still exists.
    w.Leave();
    w.Enter();
    EXPECT_EQ(Coins(), w.startCoins + 20);
    EXPECT_TRUE(w.Active(w.control->_coinanimPrefab[1]));
    w.rig.Step(10);
    EXPECT_FALSE(w.pickupObject);
}

// The tag list is walked entry by entry and each match pays 10, so {"Player", "Player"} pays 20
// while {"Props", "Player"} pays 10.
TEST(Pickups, OnlyListedTagsCollectAndATagListedTwicePaysTwice) {
    struct Case {
        std::vector<std::string> tags;
        int paid;
    };
    for (const Case& c : {Case{{}, 0}, Case{{"Props"}, 0}, Case{{"Player", "Player"}, 20},
                          Case{{"Props", "Player"}, 10}}) {
        PickupWorld w(false, c.tags);
        w.Enter();
        w.rig.Step(10);
        EXPECT_EQ(Coins() - w.startCoins, c.paid) << c.tags.size() << " tags";
        // Removal goes with payment: a pickup whose tags do not match the ball stays in the scene.
        EXPECT_EQ(static_cast<bool>(w.pickupObject), c.paid == 0);
    }
}

TEST(Pickups, APickupAnimationHidesItselfAfterItsTime) {
    CourseRig rig;
    GameObject* fx = rig.Point("Fx", Vec3(0.0f));
    fx->SetActive(false);
    fx->AddComponent<HideObject>()->HideTime = 0.5f;
    // The second round shows that the time starts afresh with each activation; both rounds look at
    // 0.4 s and 0.6 s, on either side of HideTime.
    for (int round = 0; round < 2; ++round) {
        fx->SetActive(true);
        rig.Seconds(0.4f);
        EXPECT_TRUE(fx->activeSelf()) << "round " << round;
        rig.Seconds(0.2f);
        EXPECT_FALSE(fx->activeSelf()) << "round " << round << ": hidden after 0.5 s";
    }
}

}  // namespace
}  // namespace zelvo::game::test
