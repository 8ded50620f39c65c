#pragma once
// Turns one scene or prefab JSON document into dormant objects of a scene, resolving path
// references after everything is built. Used by SceneLoader; throws AssetError.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"

namespace zelvo::engine {

class SceneBuilder : public LoadContext {
public:
    // How deep objects may nest (children and prefab instances together).
    static constexpr int kMaxObjectDepth = 64;

    explicit SceneBuilder(Scene& scene) : scene_(scene) {}

    // Builds every object of the file under `parent`; returns the top objects.
    std::vector<GameObject*> BuildFile(const std::string& assetPath, Transform* parent);
    // Resolves references and runs checks; throws on the first problem.
    void Resolve();
    // Removes every object built so far (after a failure).
    void Discard();
    const std::vector<GameObject*>& created() const { return created_; }
    static void MakeLive(GameObject* object);

    void DeferReference(const std::string& path, Picker pick,
                        std::function<void(Object*)> assign) override;
    void DeferCheck(std::function<void()> check) override;
    GameObject* holder() const override { return holder_; }

private:
    struct Place {
        std::string file;
        std::string pointer;
    };
    struct Deferred {
        std::string path;
        GameObject* holder;
        Picker pick;
        std::function<void(Object*)> assign;
        Place place;
    };
    struct Check {
        std::function<void()> check;
        Place place;
    };
    GameObject* BuildObject(const Json& j, const std::string& file, const std::string& pointer,
                            Transform* parent);
    void ApplyCommon(GameObject* g, const Json& j, const std::string& file,
                     const std::string& pointer, bool isInstance);
    void AddComponents(GameObject* g, const Json& list, const std::string& file,
                       const std::string& pointer);
    void SetFields(Component* c, const Json& fields, const std::string& file,
                   const std::string& pointer, bool allowType);
    const Json& LoadJson(const std::string& assetPath);
    [[noreturn]] void Fail(const std::string& file, const std::string& pointer,
                           const std::string& what) const;
    GameObject* ResolvePath(const std::string& path, GameObject* holder, std::string& component,
                            std::string& why) const;

    Scene& scene_;
    std::vector<GameObject*> created_;
    std::vector<Deferred> deferred_;
    std::vector<Check> checks_;
    std::vector<std::string> fileStack_;
    std::vector<std::pair<std::string, Json>> cache_;
    GameObject* holder_ = nullptr;
    int depth_ = 0;
    Place place_;
};

}  // namespace zelvo::engine
