/*
 * Supplies the components that the lifecycle and scene tests attach to objects. Probe logs or
 * counts its calls and carries references and an action list for scene files to fill, while the
 * others hold a single value.
 */
#pragma once
// Test components that record what the engine calls on them.
#include <string>
#include <vector>

#include "engine/core/ActionList.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/core/Singleton.h"

namespace zelvo::engine::test {

// Shared journal of lifecycle calls: "name:Awake", "name:Update", ...
std::vector<std::string>& Journal();

// The label is read at each call, so changing it affects later journal entries only.
class Probe : public Component {
public:
    std::string label = "probe";
    int updates = 0;
    int fixedUpdates = 0;
    int pings = 0;
    Ref<GameObject> other;
    Ref<Probe> otherProbe;
    ActionList actions;

    void Awake() override { Journal().push_back(label + ":Awake"); }
    void OnEnable() override { Journal().push_back(label + ":OnEnable"); }
    void Start() override { Journal().push_back(label + ":Start"); }
    void FixedUpdate() override { ++fixedUpdates; }
    void Update() override {
        ++updates;
        // Logs the first update only, so long runs do not flood the journal; `updates` has the
        // full count.
        if (updates == 1) Journal().push_back(label + ":Update");
    }
    void LateUpdate() override {
        if (updates == 1) Journal().push_back(label + ":LateUpdate");
    }
    void OnDisable() override { Journal().push_back(label + ":OnDisable"); }
    void OnDestroy() override { Journal().push_back(label + ":OnDestroy"); }
    void Ping() { ++pings; }
    void Add(int n) { pings += n; }
};

// A component that does not override any per-frame hook.
class Idle : public Component {
public:
    int value = 0;
};

// Goes away with its scene; Instance() makes a new one in the next.
class SceneSingletonProbe : public SimpleSingleton<SceneSingletonProbe> {
public:
    int value = 0;
};

// Survives a scene change with its value.
class PersistentProbe : public Singleton<PersistentProbe> {
public:
    int value = 0;
};

}  // namespace zelvo::engine::test
