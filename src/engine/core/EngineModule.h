#pragma once
// A service of the engine (physics, rendering, audio, tweens, input, the store) that takes
// part in the frame loop at fixed points. Modules run in registration order.
#include <memory>
#include <string>
#include <vector>

namespace zelvo::engine {

class Engine;
class Scene;

class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void OnInputPoll() {}
    virtual void OnPhysicsStepBegin() {}  // before the step's FixedUpdates
    virtual void OnPhysicsStepTweens(float /*dt*/) {}
    virtual void OnPhysicsStep(float /*dt*/) {}  // simulation, then notifications
    virtual void OnFrameTweens() {}
    virtual void OnRender() {}
    virtual void OnEndOfFrame() {}
    virtual void OnSceneUnloading(Scene& /*scene*/) {}
};

// Modules register a factory at static-initialisation time; every Engine creates one of each
// in `order` (low first). Each module has an order of its own (docs/ARCHITECTURE.md lists
// them): a second module asking for a taken order is refused.
class ModuleRegistry {
public:
    using Factory = std::unique_ptr<EngineModule> (*)(Engine&);
    // False (and a message on stderr) when `order` is taken.
    static bool Register(int order, const char* name, Factory factory);
    struct Entry {
        int order;
        const char* name;
        Factory factory;
    };
    static std::vector<Entry>& entries();
};

}  // namespace zelvo::engine
