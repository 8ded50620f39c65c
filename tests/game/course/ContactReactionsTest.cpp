// The ball's contact handler (rails, pipes, power-ups, hazards and the ball-breaking sequence)
// and the relays, through the frame loop on the ball-forms rig.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/ball/FormRig.h"
#include "game/course/CollissionManager.h"
#include "game/course/HitCounter.h"
#include "game/course/OnCollissionEvent.h"
#include "game/course/OnTriggerBoxHitSound.h"
#include "game/course/TriggerEvent.h"

namespace zelvo::game::test {

// Counts the calls an action list makes, by operation.
class CallRecorder : public engine::Component {
public:
    // Kept in call order with repeats, so one vector comparison checks sequence and count
    // together.
    std::vector<std::string> calls;
    void Instant() { calls.push_back("instant"); }
    void Delayed() { calls.push_back("delayed"); }
    void Exit() { calls.push_back("exit"); }
};
// Action entries name their operation by string, so the names listed here must match the `call`
// values the tests fill in, such as "Instant".
ZELVO_COMPONENT(CallRecorder, engine::Component) { ZELVO_OPS(Instant, Delayed, Exit); }

namespace {

// A missing key reads as 0, which differs from both the 3 that ContactWorld stores and the 2 left
// after one failure.
int Chances() { return engine::PlayerPrefs::GetInt(PrefKeys::kChance, 0); }

// The forms rig with the contact handler on the ball, a respawn point and three chances.
struct ContactWorld : FormRig {
    ContactWorld() {
        body->useGravity = false;
        handler = player->AddComponent<CollissionManager>();
        handler->bUC = control;
        GameObject* fx = scene->CreateObject("RailHit");
        // The object stays inactive while its components are set up, so playOnAwake is already
        // false and the clip is in place when it is activated.
        fx->SetActive(false);
        effect = fx->AddComponent<engine::ParticleSystem>();
        effect->playOnAwake = false;
        effect->looping = false;
        sound = fx->AddComponent<engine::AudioSource>();
        sound->clip = engine::SoundLibrary::Find("land");
        fx->SetActive(true);
        handler->boundaryCollision = effect;
        handler->boundaryCollisionSound = sound;
        GameObject* respawn = scene->CreateObject("Respawn");
        respawn->transform()->SetPosition(Vec3(0.0f, 0.5f, -20.0f));
        level->currentCheckpointTransform = respawn->transform();
        // Written for every world, so a chance spent in one test or loop pass does not carry over
        // into the next.
        engine::PlayerPrefs::SetInt(PrefKeys::kChance, 3);
        PutBall(Vec3(0.0f));
        // Runs one frame with the ball at the origin, clear of the place where Thing() puts its
        // boxes, before any contact is made.
        Step();
    }
    // A trigger volume or a solid box with `tag` 10 m to the side, for Touch().
    GameObject* Thing(const std::string& tag, bool trigger) {
        GameObject* go = scene->CreateObject(tag);
        go->tag = tag;
        go->transform()->SetPosition(Vec3(10.0f, 0.0f, 0.0f));
        auto* box = go->AddComponent<engine::BoxCollider>();
        // Centred on x = 10, the box reaches from x = 9 to x = 11, which the offset in Touch()
        // relies on.
        box->size = Vec3(2.0f);
        box->isTrigger = trigger;
        if (trigger) go->layer = engine::Layers::kIgnoreRaycast;
        return go;
    }
    // The ball against (or inside) the thing, then away again.
    void Touch(GameObject* thing) {
        // A trigger takes the ball at its centre. A solid box takes it 1.49 m to the side: half
        // the box (1.0) plus a ball radius of 0.5 is 1.5, so the two overlap by 0.01 and a contact
        // is certain without pushing the ball deep inside.
        PutBall(
            thing->transform()->position() -
            Vec3(thing->GetComponent<engine::BoxCollider>()->isTrigger ? 0.0f : 1.49f, 0.0f, 0.0f));
        Step();
    }
    // The step after the move matters: the end of a contact or the exit from a volume is only seen
    // once physics has run with the ball elsewhere.
    void Away() {
        PutBall(Vec3(0.0f));
        Step();
    }
    // Holds only while ball 0 is the form in use; the test that changes forms keeps its own model
    // reference instead.
    GameObject* Shown() const { return level->playerBalls[0].Get(); }

    CollissionManager* handler = nullptr;
    engine::ParticleSystem* effect = nullptr;
    engine::AudioSource* sound = nullptr;
};

// ---- The reaction table ----------------------------------------------------------------------

TEST(ContactReactions, ARailContactPlaysItsEffectAndSoundEachTimeAndNeverTouchesOnPipes) {
    ContactWorld w;
    GameObject* rail = w.Thing("Boundary", false);
    // Both starting values are needed: true would expose a rail that clears the flag, false one
    // that sets it.
    for (bool onPipes : {true, false}) {
        w.control->onPipes = onPipes;
        // Effect and sound are silenced before each pass, so the second pass cannot succeed on
        // playback left over from the first.
        w.effect->Stop();
        w.effect->Clear();
        w.sound->Stop();
        w.Touch(rail);
        EXPECT_TRUE(w.effect->isPlaying());
        EXPECT_TRUE(w.sound->isPlaying());
        EXPECT_EQ(w.control->onPipes, onPipes);
        w.Away();
        EXPECT_EQ(w.control->onPipes, onPipes) << "the end of a rail contact leaves it too";
    }
}

TEST(ContactReactions, APipeContactSetsOnPipesUntilItEndsWhileLeavingAPipeVolumeKeepsIt) {
    ContactWorld w;
    GameObject* pipe = w.Thing("Pipe", false);
    w.Touch(pipe);
    EXPECT_TRUE(w.control->onPipes);
    w.Away();
    EXPECT_FALSE(w.control->onPipes) << "the end of the contact clears it";

    GameObject* volume = w.Thing("Pipe", true);
    // The solid pipe stands in the same place as the volume. Left active, its contact would set
    // the flag, and its end would clear it, hiding what the volume does.
    pipe->SetActive(false);
    w.Touch(volume);
    EXPECT_TRUE(w.control->onPipes);
    // Cleared by hand while the ball is still inside, so no new entry can set it again, only the
    // reaction to staying in the volume.
    w.control->onPipes = false;
    w.Step();
    EXPECT_TRUE(w.control->onPipes) << "every step inside the volume sets it again";
    w.Away();
    EXPECT_TRUE(w.control->onPipes) << "leaving the volume does not clear it";
}

TEST(ContactReactions, APowerUpSetsTheMovePowerTo20UntilABallFormSetsItsOwn) {
    ContactWorld w;
    ASSERT_FLOAT_EQ(w.motor->m_MovePower, kNormal.power);
    w.Touch(w.Thing("PowerUp", true));
    EXPECT_FLOAT_EQ(w.motor->m_MovePower, 20.0f);
    w.Away();
    // 100 steps of 0.02 s make 2 s, long enough to show that the boost does not run out shortly
    // after contact.
    w.Step(100);
    EXPECT_FLOAT_EQ(w.motor->m_MovePower, 20.0f) << "nothing here restores it";
    w.ShowForm(w.level->PaperBall);
    EXPECT_FLOAT_EQ(w.motor->m_MovePower, kPaper.power);
}

// ---- The ball-breaking sequence
// ------------------------------------------------------------------

TEST(ContactReactions, AHazardBreaksTheBallAndTwoSecondsLaterCostsAChance) {
    ContactWorld w;
    engine::LogCapture log;
    GameObject* hazard = w.Thing("HittedObj", true);
    w.Touch(hazard);
    // Read after the contact step, so the debris is compared with where the ball ended up, not
    // where it was placed.
    const Vec3 brokeAt = w.player->transform()->position();
    EXPECT_EQ(log.Count("HittedBall"), 1);
    EXPECT_TRUE(w.handler->Once);
    EXPECT_FALSE(w.Shown()->activeSelf());
    EXPECT_TRUE(w.body->isKinematic());
    // An assertion that stops the test, because the next line dereferences the debris copy.
    ASSERT_EQ(w.Debris("Br00"), 1);
    EXPECT_LT(glm::distance(w.DebrisCopy("Br00")->transform()->position(), brokeAt), 0.01f);
    EXPECT_FLOAT_EQ(w.follow->distance, 2.0f);
    EXPECT_FLOAT_EQ(w.follow->height, 2.0f);
    EXPECT_TRUE(w.follow->FailCheck);
    EXPECT_FLOAT_EQ(w.follow->heightDamping, 1.0f);
    EXPECT_FLOAT_EQ(w.follow->reachDamping, 200.0f);
    EXPECT_FALSE(w.follow->startMove);

    // A second hazard inside the 2 s does nothing.
    w.Away();
    // Leaving and coming back makes a fresh entry, so it is the Once flag, still set, that has to
    // hold off a second break.
    w.Touch(hazard);
    EXPECT_EQ(log.Count("HittedBall"), 1);
    EXPECT_EQ(w.Debris("Br00"), 1);
    // Steps since the break: 2 for leaving and returning plus these 40 make 42, or 0.84 s. The 60
    // that follow bring it to 102, or 2.04 s, just past the delay.
    w.Step(40);
    EXPECT_EQ(Chances(), 3) << "no failure before the 2 s are up";
    w.Step(60);
    EXPECT_TRUE(w.Shown()->activeSelf()) << "the model is back";
    EXPECT_EQ(Chances(), 2) << "one failure: a chance spent on the respawn";
    EXPECT_FALSE(w.handler->Once);
    // Within 1 m, not exact, since the ball may have moved in the steps after the respawn; the
    // hazard is more than 20 m away, so the two places cannot be confused.
    EXPECT_LT(glm::distance(w.player->transform()->position(), Vec3(0.0f, 0.5f, -20.0f)), 1.0f)
        << "back at the respawn point";
}

TEST(ContactReactions, ACourseCompletedWithinTheTwoSecondsShowsTheBallWithoutAFailure) {
    ContactWorld w;
    w.Touch(w.Thing("HittedObj", true));
    w.Step(20);
    // Set 0.4 s into the wait, so the sequence has already begun and must look at the flag when
    // the wait ends. The next 100 steps take it to 2.4 s.
    w.level->isCompleted = true;
    w.Step(100);
    EXPECT_TRUE(w.Shown()->activeSelf());
    EXPECT_EQ(Chances(), 3);
    EXPECT_FALSE(w.handler->Once);
}

TEST(ContactReactions, TheBrokenCopyFollowsTheFormTheBallIsIn) {
    struct Case {
        const char* form;  // "metal", "paper" or "" for the selected shop ball
        const char* debris;
    };
    for (const Case& c : {Case{"metal", "MetalBr"}, Case{"paper", "PaperBr"}, Case{"", "Br01"}}) {
        ContactWorld w;
        const std::string form = c.form;
        // Index 1 agrees with the selected ball stored below, so the empty form expects Br01
        // rather than the Br00 of the default ball.
        engine::Ref<GameObject> model = w.level->playerBalls[1];
        if (form == "metal") model = w.level->MetalBall;
        if (form == "paper") model = w.level->PaperBall;
        w.level->MetalBallChk = form == "metal";
        w.level->PaperBallChk = form == "paper";
        // Stored for the metal and paper cases too, which shows that those forms take precedence
        // over the selected shop ball.
        engine::PlayerPrefs::SetInt(PrefKeys::kSelectedBallIndex, 1);
        w.ShowForm(model);
        w.Touch(w.Thing("HittedObj", true));
        EXPECT_EQ(w.Debris(c.debris), 1) << c.debris;
        EXPECT_FALSE(model->activeSelf()) << c.debris;
        w.Step(110);
        EXPECT_TRUE(model->activeSelf()) << c.debris << ": the same model is shown again";
    }
}

// ---- Relays
// ---------------------------------------------------------------------------------------

struct RelayWorld : ContactWorld {
    // R must offer the tags, the delay and the three action lists used below. Each list gets one
    // entry aimed at the relay's own object, where the recorder sits, so the recorded words tell
    // which list ran.
    template <class R>
    R* Relay(bool trigger, const std::vector<std::string>& tags, float delay) {
        GameObject* go = Thing("Relay", trigger);
        go->tag = "Untagged";
        recorder = go->AddComponent<CallRecorder>();
        R* relay = go->AddComponent<R>();
        relay->tags = tags;
        relay->ontriggerEnterDelay = delay;
        auto entry = [go](const char* op) {
            engine::ActionEntry e;
            e.target = go;
            e.call = op;
            return e;
        };
        relay->OnTriggerEnterEventInstant.entries.push_back(entry("Instant"));
        relay->OnTriggerEnterEvent.entries.push_back(entry("Delayed"));
        relay->OnTriggerExitEvent.entries.push_back(entry("Exit"));
        return relay;
    }
    // Points at the recorder of the latest Relay() call; the object it was added to holds the
    // component.
    CallRecorder* recorder = nullptr;
};

TEST(Relays, TheTriggerRelayFiresPerMatchingTagInstantFirstThenDelayedAndOnExit) {
    using Calls = std::vector<std::string>;
    struct Case {
        std::vector<std::string> tags;
        float delay;
        Calls afterEntry, afterDelay, afterExit;
    };
    // An empty tag list matches nothing. A tag listed twice fires twice: "Player", "Props",
    // "Player" gives two instant calls on entry, two delayed ones after 0.5 s and two on exit,
    // grouped by kind, not interleaved.
    const Case cases[] = {
        {{}, 0.0f, {}, {}, {}},
        {{"Props"}, 0.0f, {}, {}, {}},
        {{"Player"},
         0.0f,
         {"instant", "delayed"},
         {"instant", "delayed"},
         {"instant", "delayed", "exit"}},
        {{"Player"}, 0.5f, {"instant"}, {"instant", "delayed"}, {"instant", "delayed", "exit"}},
        {{"Player", "Props", "Player"},
         0.5f,
         {"instant", "instant"},
         {"instant", "instant", "delayed", "delayed"},
         {"instant", "instant", "delayed", "delayed", "exit", "exit"}},
    };
    for (const Case& c : cases) {
        RelayWorld w;
        auto* relay = w.Relay<TriggerEvent>(true, c.tags, c.delay);
        w.Touch(relay->gameObject());
        // A copy, because the recorder goes on growing during the later steps.
        const Calls entry = w.recorder->calls;
        // 30 steps are 0.6 s, past the longest delay in the table, 0.5 s.
        w.Step(30);
        const Calls delayed = w.recorder->calls;
        w.Away();
        EXPECT_EQ(delayed, c.afterDelay) << c.tags.size() << " tags, delay " << c.delay;
        EXPECT_EQ(w.recorder->calls, c.afterExit) << c.tags.size() << " tags, delay " << c.delay;
        // With no delay the test leaves open whether the delayed call lands in the entry step
        // itself, and checks only the state after the wait.
        if (c.delay > 0.0f) {
            EXPECT_EQ(entry, c.afterEntry);
        }
    }
}

TEST(Relays, TheContactRelayFiresOnAContactAndNeverItsExitList) {
    for (bool trigger : {false, true}) {
        RelayWorld w;
        auto* relay = w.Relay<OnCollissionEvent>(trigger, {"Player"}, 0.2f);
        w.Touch(relay->gameObject());
        const auto entry = w.recorder->calls;
        // 0.4 s covers the 0.2 s delay, so the delayed call is recorded before the ball leaves and
        // anything added later could only come from the exit list.
        w.Step(20);
        w.Away();
        if (trigger) {
            EXPECT_TRUE(w.recorder->calls.empty()) << "a trigger volume does not fire it";
        } else {
            EXPECT_EQ(entry, std::vector<std::string>{"instant"});
            EXPECT_EQ(w.recorder->calls, (std::vector<std::string>{"instant", "delayed"}));
        }
    }
}

TEST(Relays, TheBoxHitRelayAndTheGlowFlashAnswerTheBallOnly) {
    ContactWorld w;
    GameObject* box = w.Thing("Untagged", false);
    auto* recorder = box->AddComponent<CallRecorder>();
    auto* hit = box->AddComponent<OnTriggerBoxHitSound>();
    engine::ActionEntry e;
    e.target = box;
    e.call = "Instant";
    hit->BoxTrigger.entries.push_back(e);
    auto* glow = box->AddComponent<engine::MeshRenderer>();
    auto* flash = box->AddComponent<HitCounter>();
    // The first colour is the resting one and the second the flash. Their red values, 0.1 and 1.0,
    // are far enough apart for the red channel alone to tell them apart.
    flash->colors = {engine::Color(0.1f, 0.1f, 0.1f, 1.0f), engine::Color(1.0f, 0.2f, 0.2f, 1.0f)};
    flash->InnerGlow = glow;
    w.Touch(box);
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"instant"});
    w.Step(2);
    EXPECT_NEAR(glow->material()->GetColor("_Color").r, 1.0f, 0.01f) << "flashed";
    w.Step(30);
    EXPECT_NEAR(glow->material()->GetColor("_Color").r, 0.1f, 0.01f) << "back to rest";
    // The ball is taken off the box first, so a further call could only come from the rock.
    w.Away();
    // Something that is not the ball does neither.
    GameObject* rock = w.scene->CreateObject("Rock");
    rock->tag = "Props";
    rock->AddComponent<engine::SphereCollider>();
    auto* rockBody = rock->AddComponent<engine::Rigidbody>();
    rockBody->useGravity = false;
    // The same 1.49 m offset as in Touch(), so the rock makes a real contact and differs from the
    // ball by its tag, not by missing the box.
    rockBody->SetPosition(box->transform()->position() - Vec3(1.49f, 0.0f, 0.0f));
    w.Step(3);
    // Still the single call the ball made.
    EXPECT_EQ(recorder->calls.size(), 1u);
}

}  // namespace
}  // namespace zelvo::game::test
