// The shop in the real gameplay scene, through the frame loop and its buttons: the ball shop's
// ownership, purchases and selection, the level manager's ball panel, the trail panel, the
// skybox panel and the wallet on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureLibrary.h"
#include "engine/sdk/LocalEventAnalyticsSdk.h"
#include "engine/sdk/SdkModule.h"
#include "engine/sdk/SponsoredVideoOverlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/ball/BallUserControl.h"
#include "game/gameplay/GameplayWorld.h"
#include "game/shop/BallSelectionHandler.h"
#include "game/state/CoinsManager.h"
#include "game/state/PrefKeys.h"

namespace zelvo::game::test {
namespace {

// How often the event analytics SDK received the event.
int SentCount(const std::string& name) {
    // Matches the whole event name, so "Ball_Selected2" does not count "Ball_Selected20". The
    // events live in the current SDK module, and the tests that count them build their world with
    // `withAds`, which waits until analytics is ready before the scene is visited.
    const auto& sent = engine::SdkModule::Current()->localEventAnalytics().events();
    return static_cast<int>(std::count(sent.begin(), sent.end(), name));
}

const std::string kShop = "/ShopCanvas/BallShop";
const std::string kTrails = "/ShopCanvas/TrailPanel";
const std::string kSkies = "/ShopCanvas/SkyboxPanel";

// Entry names carry two digits, so 5 gives "Entry05" and 11 gives "Entry11". Entries hang below
// the shop's Card: while the Card is hidden, Active() is false for each of them whatever their own
// flag says.
std::string Entry(int j) {
    return kShop + "/Card/Viewport/Content/Entry" + std::string(j < 10 ? "0" : "") +
           std::to_string(j);
}

// The gameplay scene after its cover has faded and the shop's first refresh has run, with
// `coins` in the wallet and the given keys stored first; `opened` presses the start screen's
// SHOP button. `withAds`: the launch scene's ad manager came first and has started the SDKs.
class ShopWorld : public GameplayWorld {
public:
    // The order matters: coins and `prefs` are stored before Visit() so the scene starts from
    // them, and a pair in `prefs` written for the coins key would replace `coins`. The ad manager
    // also comes before the visit. The checks here are EXPECT because gtest's ASSERT returns from
    // the function and cannot be used in a constructor, so a failed step is recorded and the
    // set-up goes on.
    explicit ShopWorld(int coins = 0, bool opened = true,
                       const std::vector<std::pair<std::string, int>>& prefs = {},
                       bool withAds = false) {
        SetPref(PrefKeys::kCoins, coins);
        for (const auto& [key, value] : prefs) SetPref(key, value);
        if (withAds) {
            MakeAdManager();
            Seconds(3.0f);
            EXPECT_TRUE(AdmobAdsManager::Instance()->AnalyticsReady);
        }
        Visit();
        Seconds(3.0f);
        if (opened) {
            EXPECT_TRUE(Press("/MainCanvas/ShopButton"));
        }
        Seconds(0.1f);
    }
    BallSelectionHandler* shop() const {
        engine::GameObject* go = Find("/ShopCanvas");
        return go ? go->GetComponent<BallSelectionHandler>() : nullptr;
    }
    // Reads the shop's own price table. The index is not checked, so the scene must be loaded and
    // j must lie in 0 to ballDatas.size() - 1.
    int Price(int j) const { return shop()->ballDatas[static_cast<std::size_t>(j)].Ball_Price; }
    // Trail prices sit in the level manager's `balls` table, in the same row as the ballsPrice of
    // the ball with that index. The skybox panel's labels are compared with this particlesPrice
    // field too, so changing one row can move several prices.
    int TrailPrice(int option) const {
        return lm()->balls[static_cast<std::size_t>(option)].particlesPrice;
    }
    // A key that was not stored reads as -1, so only an explicit 1 counts as owned.
    bool Owned(int j) const { return Pref(PrefKeys::UnlockBall(j)) == 1; }
    // Which ball models are shown, as a string of 0 and 1 by ball index.
    std::string ModelsShown() const {
        // Uses each model's own flag rather than its visibility in the scene, so a hidden parent
        // does not turn the digits to 0.
        std::string s;
        for (const auto& m : lm()->playerBalls) s += m->activeSelf() ? '1' : '0';
        return s;
    }
    std::string Coins() const { return TextOf("/WalletCanvas/Coins/Value"); }
    // Writing the key bypasses CoinsManager, so the label is refreshed by hand; otherwise a test
    // could compare the screen with a balance from before the change.
    void SetCoins(int coins) {
        SetPref(PrefKeys::kCoins, coins);
        CoinsManager::Instance()->UpdateCoinsText();
    }
};

// The expected ModelsShown() string: Only(3, 12) is "000100000000". Comparing whole strings proves
// both that the wanted model is shown and that no other is. `index` must lie in 0 to count - 1.
std::string Only(int index, int count) {
    std::string s(static_cast<std::size_t>(count), '0');
    s[static_cast<std::size_t>(index)] = '1';
    return s;
}

// ---- Ball shop ----------------------------------------------------------------------------

TEST(BallShop, FreshInstallOwnsOnlyTheFirstBallAndLooksAtLockedOnesWithoutSelecting) {
    ShopWorld w(500);
    const int n = static_cast<int>(w.shop()->ballDatas.size());
    ASSERT_GE(n, 12);
    EXPECT_EQ(static_cast<int>(w.lm()->playerBalls.size()), n) << "one model per shop ball";
    // Nothing but the coins was stored beforehand, so the 1 here and the selected index 0 (not -1)
    // show that the first start itself writes the initial selection.
    EXPECT_EQ(GameplayWorld::Pref(PrefKeys::kBallSelectionOneTime), 1);
    EXPECT_EQ(GameplayWorld::Pref(PrefKeys::kSelectedBallIndex), 0);
    // An entry has two exclusive states: owned shows Use, locked shows Get and Lock. The highlight
    // follows the selection, which on a fresh install is the same ball 0.
    for (int j = 0; j < n; ++j) {
        const bool first = j == 0;
        EXPECT_EQ(w.Owned(j), first) << "ball " << j;
        EXPECT_EQ(w.Active(Entry(j) + "/Use"), first) << "select button of " << j;
        EXPECT_EQ(w.Active(Entry(j) + "/Get"), !first) << "get button of " << j;
        EXPECT_EQ(w.Active(Entry(j) + "/Lock"), !first) << "lock of " << j;
        EXPECT_EQ(w.Active(Entry(j) + "/Highlight"), first) << "highlight of " << j;
        if (j > 0) {
            EXPECT_GT(w.Price(j), w.Price(j - 1)) << "prices rise";
        }
    }
    EXPECT_FALSE(w.Active(kShop + "/GetThisBtn"));
    EXPECT_TRUE(w.Active("/BallPivot/ShopRig/ShopCamera")) << "the stage camera shows the ball";

    // Get on a locked entry only opens the offer for that ball. The stage model changes while the
    // stored selection stays at 0, and closing the shop relies on that stored value to restore the
    // right model.
    ASSERT_TRUE(w.Press(Entry(5) + "/Get"));
    EXPECT_TRUE(w.Active(kShop + "/GetThisBtn"));
    EXPECT_TRUE(w.Active(kShop + "/TrythisBtn"));
    EXPECT_EQ(w.TextOf(kShop + "/GetThisBtn/Price/PriceText"), std::to_string(w.Price(5)));
    EXPECT_EQ(GameplayWorld::Pref(PrefKeys::kSelectedBallIndex), 0) << "looking is not buying";
    EXPECT_EQ(w.ModelsShown(), Only(5, n)) << "the stage shows the ball looked at";

    // Closing the shop puts the selected ball back on the player.
    ASSERT_TRUE(w.Press(kShop + "/CloseButton"));
    EXPECT_EQ(w.ModelsShown(), Only(0, n));
    EXPECT_TRUE(w.Active("/MainCanvas/PlayButton"));
    EXPECT_FALSE(w.Active("/BallPivot/ShopRig"));
}

// The wallet is given relative to the price, so the cases stay valid when prices change. It also
// makes the expected rest simple: after a purchase exactly coinsMinusPrice is left.
struct Purchase {
    const char* name;
    int coinsMinusPrice;  // the wallet holds the price plus this
    bool bought;
};

class BallPurchase : public ::testing::TestWithParam<Purchase> {};

TEST_P(BallPurchase, ChargesOnlyWhatTheWalletCovers) {
    const Purchase c = GetParam();
    const int ball = 3;
    // The world starts with no coins because the price can be read only once the scene is loaded;
    // the wallet is filled afterwards.
    ShopWorld w;
    const int price = w.Price(ball);
    w.SetCoins(price + c.coinsMinusPrice);
    ASSERT_TRUE(w.Press(Entry(ball) + "/Get"));
    ASSERT_TRUE(w.Press(kShop + "/GetThisBtn"));
    w.Seconds(0.1f);
    // With 25 over the price a purchase leaves 25. One coin short, the refused purchase leaves
    // price - 1, the full starting balance.
    const int left = c.bought ? c.coinsMinusPrice : price + c.coinsMinusPrice;
    EXPECT_EQ(GameplayWorld::Pref(PrefKeys::kCoins), left);
    EXPECT_EQ(w.Coins(), std::to_string(left)) << "the wallet on screen follows at once";
    EXPECT_EQ(w.Owned(ball), c.bought);
    EXPECT_EQ(w.Active(kShop + "/NotEnoughCoins"), !c.bought);
    EXPECT_EQ(w.Active(kShop + "/Congratulation"), c.bought);
    EXPECT_EQ(GameplayWorld::Pref(PrefKeys::kSelectedBallIndex), c.bought ? ball : 0);
    const int n = static_cast<int>(w.lm()->playerBalls.size());
    if (!c.bought) return;

    // The celebration: the scroll list gives way to a close-up, and comes back after 3.3 s.
    EXPECT_EQ(w.ModelsShown(), Only(ball, n));
    // The list is hidden meanwhile; its entries are already drawn for the new ball.
    EXPECT_TRUE(w.ActiveSelf(Entry(ball) + "/Use"));
    EXPECT_FALSE(w.ActiveSelf(Entry(ball) + "/Lock"));
    EXPECT_FALSE(w.Active(kShop + "/Card"));
    EXPECT_TRUE(w.Active(kShop + "/Celebration"));
    EXPECT_EQ(
        w.Find(kShop + "/Congratulation/Card/BallIcon")->GetComponent<engine::Image>()->sprite,
        w.shop()->ballDatas[ball].BallIcon);
    // This is 0.7 s after the press, when the camera must have arrived at the RewardView position
    // with its field of view narrowed to 30.
    w.Seconds(0.6f);
    auto* camera = w.Find("/BallPivot/ShopRig/ShopCamera")->GetComponent<engine::Camera>();
    EXPECT_NEAR(camera->fieldOfView, 30.0f, 0.01f);
    const engine::Vec3 closeUp = w.Find("/BallPivot/ShopRig/RewardView")->transform()->position();
    EXPECT_LT(glm::length(camera->transform()->position() - closeUp), 0.01f);
    // Now 4.0 s have passed since the purchase: the 3.3 s of celebration plus 0.7 s for the camera
    // to get back to its field of view of 60.
    w.Seconds(3.3f);
    EXPECT_NEAR(camera->fieldOfView, 60.0f, 0.01f);
    EXPECT_TRUE(w.Active(kShop + "/Card"));
    EXPECT_TRUE(w.Active(Entry(ball) + "/Highlight")) << "the new ball is the selected one";
    EXPECT_FALSE(w.Active(Entry(0) + "/Highlight"));
    EXPECT_FALSE(w.Active(kShop + "/Celebration"));
    EXPECT_TRUE(w.Active("/BallPivot/ShopRig/Sparkles"));
    EXPECT_EQ(w.sink->lines, std::vector<std::string>{});
}

// The zero case pins the comparison as inclusive: a wallet equal to the price may buy. The names
// become part of the test names, where gtest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Wallet, BallPurchase,
                         ::testing::Values(Purchase{"ExactlyEnough", 0, true},
                                           Purchase{"OneCoinShort", -1, false},
                                           Purchase{"MoreThanEnough", 25, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BallShop, AnOwnedBallIsSelectedWithoutAPurchaseOffer) {
    // The one-time key is stored as 1, the value a fresh install holds after its first start, and
    // ball 0 is marked owned next to ball 7, so this looks like a later start by a player with two
    // balls.
    ShopWorld w(1000, true,
                {{PrefKeys::kBallSelectionOneTime, 1},
                 {PrefKeys::UnlockBall(0), 1},
                 {PrefKeys::UnlockBall(7), 1}});
    ASSERT_TRUE(w.Press(Entry(7) + "/Use"));
    EXPECT_EQ(GameplayWorld::Pref(PrefKeys::kSelectedBallIndex), 7);
    EXPECT_FALSE(w.Active(kShop + "/GetThisBtn")) << "nothing to buy";
    EXPECT_FALSE(w.Active(kShop + "/TrythisBtn"));
    // This press is expected to fail, since the offer button is hidden for an owned ball. The coin
    // check after it confirms that nothing was charged.
    EXPECT_FALSE(w.Press(kShop + "/GetThisBtn"));
    EXPECT_EQ(GameplayWorld::Pref(PrefKeys::kCoins), 1000) << "an owned ball costs nothing";
    EXPECT_EQ(w.ModelsShown(), Only(7, static_cast<int>(w.lm()->playerBalls.size())));
}

// The main colour of a ball model: its tint, or colour "a" of its texture description.
engine::Vec3 ModelColour(const engine::MeshRenderer& r) {
    // at + 2 skips "a=" and keeps the '#', so "a=#ff8000" hands the seven characters "#ff8000" to
    // the parser. A texture without such an entry falls back to the material colour; alpha is
    // dropped either way.
    const std::size_t at = r.texture.find("a=#");
    if (at == std::string::npos) return engine::Vec3(r.color);
    float c[4] = {0, 0, 0, 1};
    engine::TextureLibrary::ParseColor(r.texture.substr(at + 2, 7), c);
    return engine::Vec3(c[0], c[1], c[2]);
}

// Each shop ball has a picture of its own look (the list, the congratulation panel and the
// chance slots show it), and the slots name the same pictures in the same order.
TEST(BallShop, EveryBallHasItsOwnPicture) {
    ShopWorld w(0, false);
    const engine::SpriteAtlas& atlas = engine::SpriteAtlas::Default();
    std::set<std::vector<std::uint8_t>> pictures;
    for (std::size_t i = 0; i < w.shop()->ballDatas.size(); ++i) {
        const std::string& name = w.shop()->ballDatas[i].BallIcon;
        const engine::Sprite* s = atlas.Find(name);
        ASSERT_NE(s, nullptr) << name;
        std::vector<std::uint8_t> pixels;
        int painted = 0;
        engine::Vec3 sum(0.0f);
        // The loops run in atlas coordinates, starting at the sprite's own corner. Taking every
        // second pixel in both directions samples about a quarter of the picture, so the limit of
        // 1500 painted samples stands for roughly 6000 painted pixels.
        for (int y = s->y; y < s->y + s->height; y += 2) {
            for (int x = s->x; x < s->x + s->width; x += 2) {
                const std::uint8_t* p = atlas.bitmap()->Pixel(x, y);
                // All four channels go into the fingerprint, transparent pixels included, while
                // only samples with alpha above 128 count towards the mean colour. The background
                // therefore cannot darken the mean.
                pixels.insert(pixels.end(), p, p + 4);
                if (p[3] > 128) {
                    ++painted;
                    sum += engine::Vec3(p[0], p[1], p[2]) / 255.0f;
                }
            }
        }
        // This check does not stop the test, so the division below uses at least 1 to stay defined
        // for an empty picture.
        EXPECT_GT(painted, 1500) << name << " is a ball, not a speck";
        // A bright ball is not painted dark (as a mix-up of colours would paint it).
        const engine::Vec3 mean = sum / float(std::max(painted, 1));
        const auto* model = w.lm()->playerBalls[i]->GetComponent<engine::MeshRenderer>();
        const engine::Vec3 own = ModelColour(*model);
        // Weights for perceived brightness. Yellow (1, 1, 0) gives 0.89 and is checked; blue (0,
        // 0, 1) gives 0.11 and is skipped, because a dark ball may rightly have a dark picture.
        // The picture's limit of 0.25 is a little lower than the model's 0.3 to leave room for
        // shading.
        const engine::Vec3 luma(0.3f, 0.59f, 0.11f);
        if (glm::dot(own, luma) > 0.3f) {
            EXPECT_GT(glm::dot(mean, luma), 0.25f)
                << name << " mean colour " << mean.r << "," << mean.g << "," << mean.b;
        }
        // insert() reports false when an equal pixel list is already in the set, which catches two
        // balls sharing one picture even under different names.
        EXPECT_TRUE(pictures.insert(pixels).second) << name << " looks like another ball";
        // Child i of a chance slot must show ball i, because the slots pick their picture by child
        // position. Only the first slot's pictures are compared here.
        const engine::Transform* slot = w.lm()->rotatingBalls[0]->transform();
        EXPECT_EQ(slot->GetChild(static_cast<int>(i))
                      ->gameObject()
                      ->GetComponent<engine::Image>()
                      ->sprite,
                  name);
    }
}

TEST(BallShop, VideoUnlockGrantsTheBallOnlyWhenTheVideoIsWatchedToTheEnd) {
    struct Case {
        const char* name;
        float watched;  // seconds before the close button (the video runs 5 s)
        bool granted;
    };
    for (const Case c :
         {Case{"watched to the end", 5.2f, true}, Case{"closed early", 1.0f, false}}) {
        SCOPED_TRACE(c.name);
        // Each case builds its own world. The granting case runs first, so ownership left over
        // from it would fail the check before the second video.
        ShopWorld w(0, true, {}, true);
        AdmobAdsManager* ads = AdmobAdsManager::Instance();
        // At most 1200 frames, 20 s at 60 frames a second; the loop ends as soon as a video is
        // ready. Pressing the button earlier would test the missing video instead of the reward.
        for (int i = 0; i < 60 * 20 && !ads->IsRewardedVideo_Available(); ++i) w.engine.Frame();
        ASSERT_TRUE(ads->IsRewardedVideo_Available()) << "no video after 20 s";
        ASSERT_TRUE(w.Press(Entry(2) + "/Get"));
        ASSERT_TRUE(w.Press(kShop + "/TrythisBtn"));
        EXPECT_FALSE(w.Owned(2)) << "nothing before the video";
        w.Seconds(0.7f);
        ASSERT_NE(engine::SponsoredVideoOverlay::Showing(), nullptr) << "no sponsored video";
        w.Seconds(c.watched);
        engine::GameObject* close = engine::GameObject::Find("/SponsoredVideo/CloseButton");
        ASSERT_NE(close, nullptr);
        ASSERT_TRUE(close->GetComponent<engine::Button>()->Press());
        w.Seconds(0.3f);
        EXPECT_EQ(w.Owned(2), c.granted);
        EXPECT_EQ(w.Active(kShop + "/Congratulation"), c.granted);
        EXPECT_EQ(GameplayWorld::Pref(PrefKeys::kCoins), 0) << "a video costs no coins";
    }
}

TEST(BallShop, VideoUnlockWithoutAnAdManagerGrantsTheBallAtOnce) {
    ShopWorld w(0);
    ASSERT_TRUE(w.Press(Entry(2) + "/Get"));
    ASSERT_TRUE(w.Press(kShop + "/TrythisBtn"));
    // No frame runs between the press and these checks, so without an ad manager the grant has to
    // happen inside the button's own call.
    EXPECT_TRUE(w.Owned(2));
    EXPECT_EQ(GameplayWorld::Pref(PrefKeys::kSelectedBallIndex), 2);
    EXPECT_EQ(GameplayWorld::Pref(PrefKeys::kCoins), 0) << "a video costs no coins";
    EXPECT_TRUE(w.Active(kShop + "/Congratulation"));
}

// The bought ball is what the next visit rolls and what the chance slots spin.
TEST(BallShop, SelectionSurvivesTheReloadOnTheBallAndInTheChanceDisplay) {
    ShopWorld w(5000);
    ASSERT_TRUE(w.Press(Entry(4) + "/Get"));
    ASSERT_TRUE(w.Press(kShop + "/GetThisBtn"));
    w.Seconds(0.2f);
    ASSERT_TRUE(w.Press(kShop + "/CloseButton"));
    // The swipe is scripted for 3 s, so the check at 0.5 s sees the scene before play and the one
    // at 4.0 s sees the ball in play. Both must show ball 4, since either the loading or the start
    // of play could reset the model.
    w.lm()->Restart();
    w.Script(GameplayWorld::SwipeUp(3.0f));
    w.Seconds(0.5f);
    const int n = static_cast<int>(w.lm()->playerBalls.size());
    EXPECT_EQ(w.ModelsShown(), Only(4, n)) << "the first frame shows the selected ball";
    w.Seconds(3.5f);
    ASSERT_TRUE(BallUserControl::Existing()->gameStart);
    EXPECT_EQ(w.ModelsShown(), Only(4, n)) << "and play keeps it";
    for (const auto& slot : w.lm()->rotatingBalls) {
        for (int k = 0; k < slot->transform()->childCount(); ++k) {
            EXPECT_EQ(slot->transform()->GetChild(k)->gameObject()->activeSelf(), k == 4)
                << slot->Path() << " child " << k;
        }
    }
    // The shop charged the price and the level manager's table is used to check it, so this also
    // ties the two price tables together for ball 4.
    EXPECT_EQ(w.Coins(), std::to_string(5000 - w.lm()->balls[4].ballsPrice));
}

// ---- The level manager's ball panel -------------------------------------------------------

TEST(BallPanel, FlipsThroughTheModelsAndSelectsWithoutCheckingOwnership) {
    ShopWorld w(0, true, {}, true);
    const int n = static_cast<int>(w.lm()->playerBalls.size());
    ASSERT_TRUE(w.Press(kShop + "/TryOnTrack"));
    EXPECT_TRUE(w.Active("/ShopCanvas/BallPanel"));
    // The frozen body keeps the ball in place while models are tried on. The constraints must be
    // back to None after selecting, checked below, or the ball could not roll.
    EXPECT_EQ(w.Find("/Player")->GetComponent<engine::Rigidbody>()->constraints,
              engine::RigidbodyConstraints::FreezeAll);
    EXPECT_FALSE(w.Active("/BallPivot/Shadow"));
    ASSERT_TRUE(w.Press("/ShopCanvas/BallPanel/Card/Ball09"));
    EXPECT_EQ(w.ModelsShown(), Only(9, n));
    // Called directly with n, one past the last valid index, which has to wrap to 0 rather than
    // read beyond the models.
    w.lm()->BallSelectionBtn(n);  // beyond the last ball
    EXPECT_EQ(w.ModelsShown(), Only(0, n));
    ASSERT_TRUE(w.Press("/ShopCanvas/BallPanel/Card/Ball09"));
    ASSERT_TRUE(w.Press("/ShopCanvas/BallPanel/Card/SelectButton"));
    EXPECT_EQ(GameplayWorld::Pref(PrefKeys::kSelectedBallIndex), 9) << "a locked ball, stored";
    EXPECT_FALSE(w.Owned(9));
    EXPECT_TRUE(w.Active("/MainCanvas")) << "opened from the start screen, back to it";
    EXPECT_EQ(w.Find("/Player")->GetComponent<engine::Rigidbody>()->constraints,
              engine::RigidbodyConstraints::None);
    EXPECT_EQ(SentCount("Ball_Selected9"), 1);

    // Back without selecting keeps the stored ball.
    w.lm()->BallSelection(true);
    w.lm()->BallSelectionBtn(2);
    w.lm()->BackButtonSelection();
    EXPECT_EQ(GameplayWorld::Pref(PrefKeys::kSelectedBallIndex), 9);
}

// ---- Trails -------------------------------------------------------------------------------

TEST(TrailShop, BuyingWithExactCoinsDoesNotSelectAndUsingItPutsTheTrailOnTheBall) {
    ShopWorld w(0, true, {}, true);
    const int option = 2;
    const int price = w.TrailPrice(option);
    w.SetCoins(price);
    ASSERT_TRUE(w.Press(kShop + "/TrailsTab"));
    EXPECT_TRUE(w.Active(kTrails));
    EXPECT_FALSE(w.Active("/Courses/Course01/Track")) << "the track gives way to the preview";
    EXPECT_EQ(w.TextOf(kTrails + "/Card/Option0/Price"), "Free");
    EXPECT_EQ(w.TextOf(kTrails + "/Card/Option2/Price"), std::to_string(price));
    EXPECT_TRUE(w.Active(kTrails + "/Card/SelectButton")) << "option 0 is owned";

    ASSERT_TRUE(w.Press(kTrails + "/Card/Option2"));
    EXPECT_TRUE(w.Active("/BallPivot/TrailPreviews/Preview2"));
    EXPECT_EQ(w.TextOf(kTrails + "/Card/BuyButton/Price/Value"), std::to_string(price));
    ASSERT_TRUE(w.Press(kTrails + "/Card/BuyButton"));
    // The wallet held exactly the price, so the purchase is allowed at equality and leaves 0.
    EXPECT_EQ(GameplayWorld::Pref(PrefKeys::kCoins), 0);
    EXPECT_EQ(w.Coins(), "0");
    EXPECT_EQ(GameplayWorld::Pref(PrefKeys::UnlockedParticles(option)), 1);
    EXPECT_EQ(GameplayWorld::Pref(PrefKeys::kParticles), -1) << "buying does not select";
    EXPECT_TRUE(w.Active(kTrails + "/Card/SelectButton"));

    ASSERT_TRUE(w.Press(kTrails + "/Card/SelectButton"));
    EXPECT_EQ(GameplayWorld::Pref(PrefKeys::kParticles), option);
    EXPECT_FALSE(w.Active(kTrails));
    EXPECT_TRUE(w.Active("/Courses/Course01/Track"));
    EXPECT_TRUE(w.Active("/Player/Trails/Trail2"));
    EXPECT_FALSE(w.Active("/BallPivot/TrailPreviews/Preview2"))
        << "the preview does not circle the ball in play";
    // Trail selection sends the same "Ball_Selected" prefix as ball selection, here with the
    // option number. A test that selected both ball 2 and trail 2 would count two events.
    EXPECT_EQ(SentCount("Ball_Selected2"), 1);

    // Closing the panel puts the preview away too.
    w.lm()->ParticlesSelection();
    ASSERT_TRUE(w.Press(kTrails + "/Card/Option3"));
    EXPECT_TRUE(w.Active("/BallPivot/TrailPreviews/Preview3"));
    ASSERT_TRUE(w.Press(kTrails + "/CloseButton"));
    EXPECT_FALSE(w.Active(kTrails));
    EXPECT_FALSE(w.Active("/BallPivot/TrailPreviews/Preview3"));

    // Option 0 takes the trail off again.
    w.lm()->ParticlesSelection();
    w.lm()->ParticlesSelectionBtn(0);
    w.lm()->SelectTrail();
    // Now 0 is stored, where an untouched install has -1: both mean no trail, but only this one
    // was chosen. Trail objects are numbered from 1, so option 0 has none to show and the loop
    // starts at 1.
    EXPECT_EQ(GameplayWorld::Pref(PrefKeys::kParticles), 0);
    for (int k = 1; k <= 6; ++k) {
        EXPECT_FALSE(w.Active("/Player/Trails/Trail" + std::to_string(k))) << k;
    }
    EXPECT_EQ(SentCount("Ball_Selected0"), 1);
}

TEST(TrailShop, ArrowsWrapAndAnAffordableButtonStaysPressableUntilTheCoinsSay) {
    ShopWorld w(0);
    // There are t effects plus option 0 for no trail, so valid indices run from 0 to t. With six
    // effects, left from 0 gives 6 and right from 6 gives 0.
    const int t = static_cast<int>(w.lm()->particlesEffects.size());
    ASSERT_GE(t, 6);
    w.SetCoins(w.TrailPrice(1));
    ASSERT_TRUE(w.Press(kShop + "/TrailsTab"));
    ASSERT_TRUE(w.Press(kTrails + "/Left"));
    EXPECT_EQ(w.lm()->particleIndex, t) << "left from option 0 wraps to the last";
    ASSERT_TRUE(w.Press(kTrails + "/Right"));
    EXPECT_EQ(w.lm()->particleIndex, 0) << "right from the last wraps to option 0";
    ASSERT_TRUE(w.Press(kTrails + "/Right"));
    EXPECT_EQ(w.lm()->particleIndex, 1);
    ASSERT_TRUE(w.Press(kTrails + "/Right"));  // option 2 costs more than the wallet holds
    // The button stays pressable although option 2 is too dear; the refusal comes from the coin
    // check on the press, which raises the notice.
    EXPECT_TRUE(w.Find(kTrails + "/Card/BuyButton")->GetComponent<engine::Button>()->interactable);
    ASSERT_TRUE(w.Press(kTrails + "/Card/BuyButton"));
    EXPECT_TRUE(w.Active(kTrails + "/NotEnoughCoins"));
    EXPECT_EQ(GameplayWorld::Pref(PrefKeys::kCoins), w.TrailPrice(1)) << "nothing charged";
    EXPECT_EQ(GameplayWorld::Pref(PrefKeys::UnlockedParticles(2)), -1);

    // Back without selecting: the ball wears the stored trail (none) again.
    ASSERT_TRUE(w.Press(kTrails + "/CloseButton"));
    EXPECT_EQ(GameplayWorld::Pref(PrefKeys::kParticles), -1) << "still nothing stored";
    EXPECT_FALSE(w.Active("/Player/Trails/Trail2"));
    EXPECT_TRUE(w.Active("/MainCanvas"));
    EXPECT_TRUE(w.Active("/Player/Models/Ball00"));
}

// ---- Skyboxes ------------------------------------------------------------------------------

TEST(SkyboxPanel, ShowsTheFirstSkyFreeAndPricesTheOthers) {
    ShopWorld w(0, true, {{PrefKeys::UnlockedSkybox(3), 1}});  // as if owned some other way
    ASSERT_TRUE(w.Press(kShop + "/SkiesTab"));
    EXPECT_TRUE(w.Active(kSkies));
    const auto& labels = w.lm()->WorldPrice;
    ASSERT_EQ(labels.size(), 7u) << "every sky the courses use";
    // A sky is labelled Free when it is the first one or already owned, which is why sky 3,
    // unlocked through its stored key above, expects no price.
    for (int c = 0; c < 7; ++c) {
        const std::string expected =
            c == 0 || c == 3 ? "Free" : std::to_string(w.lm()->balls[c].particlesPrice);
        EXPECT_EQ(labels[c]->text(), expected) << "sky " << c;
    }
    EXPECT_EQ(GameplayWorld::Pref(PrefKeys::kSelectedskybox), 0);
    ASSERT_TRUE(w.Press(kSkies + "/CloseButton"));
    EXPECT_TRUE(w.Active("/MainCanvas/PlayButton"));
    EXPECT_TRUE(w.Active("/GameCanvas/SkipButton"));
}

// ---- The back key ----------------------------------------------------------------------------

// Escape (or a phone's back key) in the shop does what the topmost screen's own button does: a
// notice over a screen closes first, the try-on panel goes back to the ball shop, and each shop
// screen closes to the start screen (not up to the menu).
TEST(ShopBackKey, ClosesTheTopmostShopScreenFirst) {
    ShopWorld w(0);
    // Sends the key through the input system and then runs 0.1 s of frames, so that the screens
    // can react before the test looks at them.
    auto back = [&] {
        w.engine.GetModule<engine::InputSystem>()->BackKey();
        w.Seconds(0.1f);
    };
    ASSERT_TRUE(w.Press(Entry(5) + "/Get"));
    ASSERT_TRUE(w.Press(kShop + "/GetThisBtn"));
    ASSERT_TRUE(w.Active(kShop + "/NotEnoughCoins"));
    back();
    EXPECT_FALSE(w.Active(kShop + "/NotEnoughCoins"));
    EXPECT_TRUE(w.Active(kShop)) << "only the notice closes";

    ASSERT_TRUE(w.Press(kShop + "/TryOnTrack"));
    ASSERT_TRUE(w.Active("/ShopCanvas/BallPanel"));
    back();
    EXPECT_FALSE(w.Active("/ShopCanvas/BallPanel"));
    EXPECT_TRUE(w.Active(kShop)) << "the try-on panel goes back to the ball shop";

    // Each pair is the tab to press from the ball shop and the screen it opens; the empty tab
    // stands for the ball shop itself.
    const std::vector<std::pair<std::string, std::string>> screens = {
        {"", kShop}, {"/TrailsTab", kTrails}, {"/SkiesTab", kSkies}};
    for (const auto& [tab, screen] : screens) {
        SCOPED_TRACE(screen);
        // On the first round the shop is still open from the steps above. After that the back key
        // has returned to the start screen, so the shop must be opened again before a tab can be
        // pressed.
        if (!w.Active(kShop)) {
            ASSERT_TRUE(w.Press("/MainCanvas/ShopButton"));
        }
        if (!tab.empty()) {
            ASSERT_TRUE(w.Press(kShop + tab));
        }
        ASSERT_TRUE(w.Active(screen));
        back();
        EXPECT_FALSE(w.Active(screen));
        EXPECT_TRUE(w.Active("/MainCanvas/PlayButton")) << "back on the start screen";
        // One key press must be used up by the shop screen and not open the pause panel as well.
        EXPECT_FALSE(w.Active("/Panels/PausePanel"));
    }
}

// ---- The wallet on screen ------------------------------------------------------------------

TEST(WalletOnScreen, ShowsTheBalanceOnTheStartScreenAndOverTheCompletePanel) {
    ShopWorld w(73, false);
    EXPECT_TRUE(w.Active("/WalletCanvas/Coins"));
    EXPECT_EQ(w.Coins(), "73");
    EXPECT_EQ(w.TextOf("/WalletCanvas/Skips/Value"), "0");
    w.lm()->InitComplete();
    EXPECT_TRUE(w.Active("/Panels/CompletePanel"));
    EXPECT_TRUE(w.Active("/WalletCanvas/Coins"));
    // 73 + 10 = 83 is expected with no frame in between, so AddCoins has to refresh the label
    // itself.
    CoinsManager::Instance()->AddCoins(10);
    EXPECT_EQ(w.Coins(), "83");
}

}  // namespace
}  // namespace zelvo::game::test
