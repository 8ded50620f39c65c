/*
 * Checks how coroutines and delayed calls run, pause and end along with the component that owns
 * them. The fixture builds an engine, a scene, an object and a worker for each test. A test starts
 * tasks or schedules Ping by name, advances the engine with RunSeconds, then reads the worker's
 * counters and, in places, the scheduler's own counts.
 */
#include <gtest/gtest.h>

#include "Probes.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace zelvo::engine::test {
namespace {

class Worker : public Probe {
public:
    int steps = 0;
    int realSteps = 0;
    bool finishedChild = false;
    // The loop has no exit, so this task lasts until its host is deactivated or destroyed.
    Task Count() {
        for (;;) {
            co_await WaitForSeconds(0.5f);
            ++steps;
        }
    }
    Task CountReal() {
        for (;;) {
            co_await WaitForSecondsRealtime(0.5f);
            ++realSteps;
        }
    }
    Task Child() {
        co_await WaitForSeconds(0.25f);
        finishedChild = true;
    }
    Task Parent() {
        co_await Child();
        ++steps;
    }
};
}  // namespace
ZELVO_COMPONENT(Worker, Probe) {}
namespace {

class Scheduling : public ::testing::Test {
protected:
    // The initializers run in declaration order and each one uses the member before it, so these
    // four lines cannot be reordered.
    Engine engine;
    Scene* scene = engine.CreateScene("test");
    GameObject* host = scene->CreateObject("host");
    Worker* w = host->AddComponent<Worker>();
};

TEST_F(Scheduling, TimeScaleZeroStopsGameTimeButNotRealTime) {
    w->StartCoroutine(w->Count());
    w->StartCoroutine(w->CountReal());
    w->Invoke("Ping", 0.75f);
    // The waits end at about 0.5 s and 1.0 s, giving two steps; the extra 0.01 s keeps the second
    // from hanging on the very last frame.
    engine.RunSeconds(1.01f);
    EXPECT_EQ(w->steps, 2);
    EXPECT_EQ(w->realSteps, 2);
    EXPECT_EQ(w->pings, 1);
    w->Invoke("Ping", 0.1f);
    Time::SetTimeScale(0.0f);
    engine.RunSeconds(2.0f);
    EXPECT_EQ(w->steps, 2);
    // Real time now totals 3.01 s, which holds six waits of 0.5 s.
    EXPECT_EQ(w->realSteps, 6);
    EXPECT_EQ(w->pings, 1);
    EXPECT_TRUE(w->IsInvoking("Ping"));
    Time::SetTimeScale(1.0f);
    engine.RunSeconds(0.2f);
    EXPECT_EQ(w->pings, 2);
}

TEST_F(Scheduling, DeactivationEndsTasksAndCallsForGoodDisablingDoesNot) {
    w->StartCoroutine(w->Count());
    w->InvokeRepeating("Ping", 0.1f, 0.1f);
    w->SetEnabled(false);
    engine.RunSeconds(1.01f);
    EXPECT_EQ(w->steps, 2) << "a disabled host keeps its tasks";
    EXPECT_GE(w->pings, 9) << "and its delayed calls";
    const int pings = w->pings;
    host->SetActive(false);
    EXPECT_FALSE(w->IsInvoking());
    host->SetActive(true);
    engine.RunSeconds(2.0f);
    EXPECT_EQ(w->steps, 2);
    EXPECT_EQ(w->pings, pings);
    EXPECT_EQ(engine.scheduler().TaskCount(), 0u);
}

TEST_F(Scheduling, DeactivatingAnAncestorEndsChildTasks) {
    GameObject* parent = scene->CreateObject("parent");
    // The host itself is not switched off here; it loses its task through its new parent.
    host->transform()->SetParent(parent->transform());
    w->StartCoroutine(w->Parent());
    parent->SetActive(false);
    parent->SetActive(true);
    engine.RunSeconds(1.0f);
    EXPECT_FALSE(w->finishedChild);
    EXPECT_EQ(w->steps, 0);
}

TEST_F(Scheduling, AwaitedChildTaskResumesItsParent) {
    w->StartCoroutine(w->Parent());
    // 0.2 s falls short of the child's 0.25 s wait, and the next 0.1 s passes it.
    engine.RunSeconds(0.2f);
    EXPECT_FALSE(w->finishedChild);
    engine.RunSeconds(0.1f);
    EXPECT_TRUE(w->finishedChild);
    EXPECT_EQ(w->steps, 1);
}

TEST_F(Scheduling, IsInvokingAndCancelInvokeByName) {
    w->Invoke("Ping", 1.0f);
    w->Invoke("Ping", 2.0f);
    EXPECT_TRUE(w->IsInvoking("Ping"));
    EXPECT_FALSE(w->IsInvoking("Add"));
    // One cancel removes both pending calls of that name.
    w->CancelInvoke("Ping");
    EXPECT_FALSE(w->IsInvoking("Ping"));
    w->Invoke("Ping", 0.5f);
    engine.RunSeconds(1.0f);
    EXPECT_EQ(w->pings, 1);
    EXPECT_FALSE(w->IsInvoking());
}

TEST_F(Scheduling, DestroyingTheHostEndsEverything) {
    w->StartCoroutine(w->Count());
    w->Invoke("Ping", 0.1f);
    Destroy(host);
    engine.RunSeconds(1.0f);
    EXPECT_EQ(engine.scheduler().TaskCount(), 0u);
    EXPECT_EQ(engine.scheduler().InvokeCount(), 0u);
}

}  // namespace
}  // namespace zelvo::engine::test
