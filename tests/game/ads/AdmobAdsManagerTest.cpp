// The ad manager through the frame loop with the SDK stand-ins scripted: rewarded requests and
// the order of the SDK's notifications, the consent step's answer paths, the start-up chain and
// its retry from the no-internet panel.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/sdk/ConsentFormPanel.h"
#include "engine/sdk/LocalAdNetworkSdk.h"
#include "engine/sdk/LocalAttributionSdk.h"
#include "engine/sdk/SponsoredVideoOverlay.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsWorld.h"
#include "game/analytics/AnalyticsEvents.h"
#include "game/analytics/SolerEngineHandler.h"

namespace zelvo::game::test {
namespace {

using engine::PlayerPrefs;

// A manager with the mediation SDK ready, the overlay off (the test sends the SDK's
// notifications) and a loaded video.
struct RewardRig : AdsWorld {
    using AdsWorld::AdsWorld;
    // Counts how often the reward action ran, over all requests of this rig.
    int runs = 0;
    // The order matters: the overlay can be switched off and a video reported as loaded only once
    // the manager is ready. A failed ASSERT leaves just this helper, which must return void for
    // it.
    void Ready() {
        Create();
        ASSERT_TRUE(RunUntilReady());
        mediation().SetOverlayEnabled(false);
        mediation().ScriptLoaded();
    }
    // The action holds a pointer to the rig, so the rig has to outlive any request still under
    // way.
    void Request() {
        ads()->ShowRewardVideo([this] { ++runs; });
    }
    // The request reaches its show step 0.5 s after the call.
    void RequestAndShow() {
        // Compares with the count before the call, so a test can use this helper again after an
        // earlier show.
        const int before = mediation().shows();
        Request();
        Seconds(0.6f);
        ASSERT_EQ(mediation().shows(), before + 1);
    }
};

// What a test case can do in sequence. `Frame` is no notification: it runs one frame, which
// separates the notifications before it from those after it.
enum class Note { Reward, Hidden, Displayed, Frame };

void Send(RewardRig& w, Note n) {
    switch (n) {
        case Note::Reward:
            w.mediation().NotifyReward();
            break;
        case Note::Hidden:
            w.mediation().NotifyHidden();
            break;
        case Note::Displayed:
            w.mediation().NotifyDisplayed();
            break;
        case Note::Frame:
            w.engine.Frame();
            break;
    }
}

// Each case lists what happens after the video is shown and how often the action may run. Entries
// without a `Frame` between them are sent before the engine runs again, so they are handled
// together. The order must not matter, a repeated reward must not pay twice, and closing alone
// must pay nothing.
TEST(AdmobAdsManager, RewardActionRunsOnceWhateverTheOrderOfTheNotifications) {
    struct Case {
        const char* name;
        std::vector<Note> notes;
        int runs;
    };
    const Case cases[] = {
        {"reward then closed", {Note::Reward, Note::Hidden}, 1},
        {"closed then reward", {Note::Hidden, Note::Reward}, 1},
        {"closed, a frame, then reward", {Note::Hidden, Note::Frame, Note::Reward}, 1},
        {"reward twice", {Note::Reward, Note::Reward}, 1},
        {"reward, frames, reward again", {Note::Reward, Note::Frame, Note::Frame, Note::Reward}, 1},
        {"closed without reward", {Note::Displayed, Note::Hidden}, 0},
        {"displayed after reward", {Note::Reward, Note::Displayed, Note::Hidden}, 1},
        {"displayed a frame after reward", {Note::Reward, Note::Frame, Note::Displayed}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new rig, so no request or count carries over from the last one.
        RewardRig w;
        w.Ready();
        w.RequestAndShow();
        for (Note n : c.notes) Send(w, n);
        // Leaves time for a late or second run of the action to show up before counting.
        w.Seconds(1.0f);
        EXPECT_EQ(w.runs, c.runs);
    }
}

TEST(AdmobAdsManager, RewardActionRunsOnTheFrameAfterTheNotification) {
    RewardRig w;
    w.Ready();
    w.RequestAndShow();
    w.mediation().NotifyReward();
    w.engine.Frame();  // the notification is delivered at the end of this frame
    EXPECT_EQ(w.runs, 0);
    // The reward is noted one frame before the action runs: after the first frame only this flag
    // is set, after the second the action has run.
    EXPECT_TRUE(w.ads()->isRewarded);
    w.engine.Frame();
    EXPECT_EQ(w.runs, 1);
}

// The first request comes at 0 s and shows at 0.5 s. The second comes at 0.4 s and would show at
// about 0.9 s, so the check at 1.2 s would count two shows if it had been accepted.
TEST(AdmobAdsManager, SecondRequestWithinASecondIsIgnored) {
    RewardRig w;
    w.Ready();
    int second = 0;
    w.Request();
    w.Seconds(0.4f);
    w.ads()->ShowRewardVideo([&] { ++second; });
    w.Seconds(0.8f);
    EXPECT_EQ(w.mediation().shows(), 1);
    w.mediation().NotifyReward();
    w.Seconds(0.2f);
    EXPECT_EQ(w.runs, 1);
    // The ignored action is dropped, not kept for later: the reward goes to the first request
    // only.
    EXPECT_EQ(second, 0);
    // Once the first request is over a new one is served.
    w.mediation().ScriptLoaded();
    w.RequestAndShow();
}

TEST(AdmobAdsManager, RequestWithoutALoadedVideoShowsNothingAndNeverCallsBack) {
    RewardRig w;
    // Uses `Create` and not `Ready`, because `Ready` would report a loaded video.
    w.Create();
    ASSERT_TRUE(w.RunUntilReady());
    // Offline, every load fails: the request asks twice and shows nothing.
    w.Offline(true);
    // Start-up may already have asked for loads, so only the increase is checked.
    const int loads = w.mediation().loadRequests();
    w.Request();
    w.Seconds(2.0f);
    EXPECT_EQ(w.mediation().shows(), 0);
    EXPECT_EQ(w.mediation().loadRequests(), loads + 2);
    EXPECT_EQ(w.runs, 0);
    // The flag must be cleared even when nothing was shown.
    EXPECT_FALSE(w.ads()->OneTimeReward) << "the request ended";
}

// ---- Consent step ----------------------------------------------------------------------------

TEST(AdmobAdsManager, StoredConsentSkipsTheConsentSdk) {
    AdsWorld w;
    // The argument makes the manager start with the consent answer already stored.
    w.Create(true);
    w.Seconds(2.0f);
    // Not even the information request is made, yet the step counts as done and the ad network
    // starts.
    EXPECT_EQ(w.consent().infoRequests(), 0);
    EXPECT_TRUE(w.ads()->ConsentPanelAlreadyShow);
    EXPECT_TRUE(w.ads()->AdNetworkReady);
}

// Runs the consent step once for each scripted answer. An error or an unknown status ends the step
// without storing anything, while "not required" and "already obtained" also store 1. Two cases
// leave the step open: no form available, and a required form that waits for the player.
TEST(AdmobAdsManager, EachConsentAnswerEndsTheStepOrWaits) {
    using Status = engine::ConsentSdk::Status;
    using Script = engine::LocalConsentSdk::Script;
    struct Case {
        const char* name;
        std::function<void(Script&)> script;
        // Whether the step is over after two seconds without any input from the player.
        bool ends;
        int stored;  // GDPRConsentAd afterwards, -1 absent
    };
    const Case cases[] = {
        {"information error", [](Script& s) { s.infoError = "timeout"; }, true, -1},
        {"no form available", [](Script& s) { s.formAvailable = false; }, false, -1},
        {"form load error", [](Script& s) { s.loadError = "broken form"; }, true, -1},
        {"not required", [](Script& s) { s.status = Status::NotRequired; }, true, 1},
        {"already obtained", [](Script& s) { s.status = Status::Obtained; }, true, 1},
        {"unknown", [](Script& s) { s.status = Status::Unknown; }, true, -1},
        {"required: the form waits for the player", [](Script& s) { s.status = Status::Required; },
         false, -1},
        {"required, the form fails to show",
         [](Script& s) {
             // The status must be `Required` for the form to be shown at all, and only then can
             // showing it fail.
             s.status = Status::Required;
             s.showError = "no view";
         },
         true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld w;
        // Starts from the default answers, so a case changes only the fields it names.
        Script script;
        c.script(script);
        // The script has to be in place before the manager is created, as creating it sets off the
        // consent request.
        w.consent().SetScript(script);
        w.Create(false);
        w.Seconds(2.0f);
        EXPECT_EQ(w.consent().infoRequests(), 1);
        EXPECT_EQ(w.ads()->ConsentPanelAlreadyShow, c.ends);
        EXPECT_EQ(w.ads()->AdNetworkReady, c.ends) << "the chain starts with the end of the step";
        // -1 is the value given back for a missing key, which tells "nothing stored" from a stored
        // number.
        EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::kGDPRConsentAd, -1), c.stored);
    }
}

// Runs the form once for each button, with settings under which the consent SDK shows its own
// form.
TEST(AdmobAdsManager, ConsentFormInTheEeaEndsTheStepWithTheAnswer) {
    for (const char* button : {"AcceptButton", "DeclineButton"}) {
        SCOPED_TRACE(button);
        AdsWorld w(AdsConfig("eea.toml"));
        w.Create(false);
        w.Seconds(1.5f);
        ASSERT_NE(engine::ConsentFormPanel::Showing(), nullptr) << "the form is shown";
        // A visible form keeps the step open until a button is pressed.
        EXPECT_FALSE(w.ads()->ConsentPanelAlreadyShow);
        engine::GameObject* b =
            engine::GameObject::Find(std::string("/ConsentForm/Card/") + button);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->GetComponent<engine::Button>()->Press());
        w.Seconds(1.5f);
        EXPECT_EQ(engine::ConsentFormPanel::Showing(), nullptr);
        EXPECT_TRUE(w.ads()->ConsentPanelAlreadyShow);
        // Both buttons store 1, so the key records that the step was completed and not what the
        // player chose. The choice is read from the consent SDK below.
        EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::kGDPRConsentAd, -1), 1);
        EXPECT_EQ(w.consent().accepted(), std::string(button) == "AcceptButton");
    }
}

// With a gate the manager does nothing about consent until told that the gate was answered. Both
// settings are tried, because under one of them the consent SDK then asks with a form of its own,
// and the chain has to wait for that answer too.
TEST(AdmobAdsManager, WithAConsentGateTheStepWaitsForTheGatesAnswer) {
    struct Case {
        const char* settings;
        bool formShown;  // the consent SDK's own form follows the gate's answer
    };
    for (const Case c : {Case{"settings.toml", false}, Case{"eea.toml", true}}) {
        SCOPED_TRACE(c.settings);
        AdsWorld w(AdsConfig(c.settings));
        // The second argument adds the consent gate.
        w.Create(false, true);
        w.Seconds(3.0f);
        EXPECT_TRUE(w.ads()->WaitingForConsentGate());
        EXPECT_EQ(w.consent().infoRequests(), 0) << "the consent SDK waits for the gate";
        // The no-internet panel's retry starts nothing before the player has answered.
        w.ads()->CloseNoInternetPanel();
        w.Seconds(2.0f);
        EXPECT_FALSE(w.ads()->AdNetworkReady);

        w.ads()->ConsentGateAnswered();
        w.ads()->ConsentGateAnswered();  // a second answer asks nothing more
        w.Seconds(1.5f);
        // One request after two answers: the second call found nothing left to start.
        EXPECT_EQ(w.consent().infoRequests(), 1);
        EXPECT_EQ(engine::ConsentFormPanel::Showing() != nullptr, c.formShown);
        // Without this press the step would stay open and the chain below would not finish.
        if (c.formShown) {
            ASSERT_TRUE(engine::GameObject::Find("/ConsentForm/Card/AcceptButton")
                            ->GetComponent<engine::Button>()
                            ->Press());
        }
        EXPECT_TRUE(w.RunUntilReady(8.0f)) << "the whole chain follows the answer";
        EXPECT_TRUE(w.ads()->AnalyticsReady);
    }
}

// ---- Start-up chain and the no-internet panel -------------------------------------------------

TEST(AdmobAdsManager, AnalyticsFailureKeepsVideosAwayUntilThePanelRetrySucceeds) {
    RewardRig w;
    // Set before `Create`, so the very first dependency check of the start-up chain already fails.
    w.events().ScriptDependenciesFail(true);
    w.Create();
    w.Seconds(5.0f);
    // The ad network comes before analytics in the chain and is not affected. The mediation SDK
    // comes after it and is held back.
    EXPECT_TRUE(w.ads()->AdNetworkReady);
    EXPECT_FALSE(w.ads()->AnalyticsReady);
    EXPECT_FALSE(w.ads()->InitSucceded) << "the mediation SDK is not started";
    // A request made in this state has to end without a show.
    w.Request();
    w.Seconds(1.5f);
    EXPECT_EQ(w.mediation().shows(), 0);

    // Offline: the panel blocks and freezes the game; its button does nothing while offline.
    w.Offline(true);
    // The panel is expected within little more than a second of losing the connection.
    w.Seconds(1.05f);
    EXPECT_TRUE(w.ads()->NoInternetPanelLandscap->activeInHierarchy());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    w.ads()->CloseNoInternetPanel();
    w.Seconds(0.5f);
    EXPECT_TRUE(w.ads()->NoInternetPanelLandscap->activeInHierarchy());
    // Still the one check from start-up: pressing the button offline must not start a retry.
    EXPECT_EQ(w.events().dependencyChecks(), 1);

    // Online again: the button hides the panel, restores time and retries the analytics link.
    w.events().ScriptDependenciesFail(false);
    // The connection has to be back before the button is pressed, because the press only has an
    // effect when online.
    w.Offline(false);
    w.ads()->CloseNoInternetPanel();
    EXPECT_FALSE(w.ads()->NoInternetPanelLandscap->activeInHierarchy());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    ASSERT_TRUE(w.RunUntilReady(5.0f));
    EXPECT_TRUE(w.ads()->AnalyticsReady);
    // The retry made exactly one more check.
    EXPECT_EQ(w.events().dependencyChecks(), 2);
    w.mediation().SetOverlayEnabled(false);
    w.mediation().ScriptLoaded();
    // The count of runs is not checked here. A show is enough to prove that requests are served
    // again after the recovery.
    w.RequestAndShow();
}

// The second start comes from a direct call while the chain's own start is under way. It must
// neither repeat the dependency check nor keep the first from finishing.
TEST(AdmobAdsManager, SecondAnalyticsStartWhileTheFirstRunsDoesNothing) {
    AdsWorld w;
    w.Create();
    w.Seconds(1.2f);  // the chain has asked for the analytics start-up
    ASSERT_EQ(w.events().dependencyChecks(), 1);
    AnalyticsHandler::Instance()->InitializeAnalytics();
    w.Seconds(3.0f);
    EXPECT_EQ(w.events().dependencyChecks(), 1);
    EXPECT_TRUE(AnalyticsHandler::Instance()->analyticsInitialized);
}

// ---- The analytics file ------------------------------------------------------------------

TEST(AdmobAdsManager, AnalyticsFileIsJsonLinesWithoutKeysOrUnitIds) {
    const std::string path = ::testing::TempDir() + "zelvo-ads-analytics.jsonl";
    // Removes what an earlier run may have left, so the lines read below come from this run.
    std::remove(path.c_str());
    engine::EngineConfig c = AdsConfig();
    c.options["analytics_log"] = path;
    {
        // The rig lives in a block of its own, so the engine is gone and its log finished before
        // the file is read. The overlay stays enabled here, unlike in `Ready`, so the video runs
        // through its real panel.
        RewardRig w(c);
        w.Create();
        engine::GameObject* attribution = w.scene->CreateObject("SolerEngineHandler");
        attribution->AddComponent<SolerEngineHandler>();
        ASSERT_TRUE(w.RunUntilReady());
        w.Seconds(10.0f);  // the preload
        w.Request();
        // The request shows after 0.5 s, so the overlay is up by now.
        w.Seconds(0.7f);
        ASSERT_NE(engine::SponsoredVideoOverlay::Showing(), nullptr);
        // The close button is looked up only after the video has run its full length, and closing
        // it then must bring the reward.
        w.Seconds(2.2f);  // the fixture's video is 2 s long
        engine::GameObject* close = engine::GameObject::Find("/SponsoredVideo/CloseButton");
        ASSERT_NE(close, nullptr);
        ASSERT_TRUE(close->GetComponent<engine::Button>()->Press());
        w.Seconds(0.2f);
        EXPECT_EQ(w.runs, 1);
        // The number is joined to the name, so the file is searched for "Level_Start7" below.
        EXPECT_TRUE(AnalyticsEvents::LogEvent("Level_Start", 7));
        ASSERT_EQ(w.sdk().localAttribution().impressions().size(), 1u);
        // Makes sure the identifier was really in use during the run. Otherwise its absence from
        // the file would prove nothing.
        EXPECT_EQ(w.sdk().localAttribution().impressions()[0].adUnitId, "SECRET-REWARDED-UNIT-4711")
            << "the SDK itself receives the unit id";
        EXPECT_DOUBLE_EQ(w.sdk().localAttribution().impressions()[0].ecpm, 20.0);
    }
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    std::string line;
    std::vector<std::string> names;
    while (std::getline(in, line)) {
        // Checked on the raw text of each line, so a match is found in any field or key, however
        // deeply nested.
        EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
        EXPECT_EQ(line.find("ab12cd34ef56ab78"), std::string::npos) << line;
        // With exceptions switched off, a malformed line gives a discarded value, and the failure
        // can then print the line.
        const engine::Json j = engine::Json::parse(line, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << line;
        // `contains` has to come first: on a constant JSON object, reading a missing key with
        // brackets is undefined behaviour.
        EXPECT_TRUE(j.contains("time") && j["time"].is_number()) << line;
        EXPECT_TRUE(j.contains("sdk") && j["sdk"].is_string()) << line;
        EXPECT_TRUE(j.contains("fields") && j["fields"].is_object()) << line;
        names.push_back(j.value("name", ""));
    }
    // Only presence counts. The file may hold other events, and the order is left open.
    for (const char* wanted : {"ad_impression", "Level_Start7", "init", "collection"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
    }
}

}  // namespace
}  // namespace zelvo::game::test
