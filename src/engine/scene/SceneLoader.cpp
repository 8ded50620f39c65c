/*
 * Turns scene and prefab JSON files into game objects, and live scenes back into JSON text.
 * Loading runs through BuildInto, which has a SceneBuilder create dormant objects, then resolve
 * their references, and discards them all if either step throws AssetError. Prefab instantiation
 * and file checking both reuse that path, and the scene reader reaches it through a hook
 * registered during static initialisation. Dumping walks the object tree recursively from the
 * scene's roots.
 */
#include "engine/scene/SceneLoader.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneReader.h"
#include "engine/scene/SceneBuilder.h"

namespace zelvo::engine {
namespace {
// The engine's build-list loads read scene files through this loader.
[[maybe_unused]] const bool kReaderRegistered =
    SceneReader::Register([](Scene& scene, const std::string& assetPath) {
        return SceneLoader::BuildInto(scene, assetPath);
    });
}  // namespace

LoadResult SceneLoader::BuildInto(Scene& scene, const std::string& assetPath, Transform* parent,
                                  std::vector<GameObject*>* created) {
    SceneBuilder builder(scene);
    try {
        auto top = builder.BuildFile(assetPath, parent);
        // References can only be resolved once the whole file is built, since a path may name an
        // object that comes later in it.
        builder.Resolve();
        // Written only after Resolve succeeds, so on failure the caller's vector keeps its old
        // contents.
        if (created) *created = top;
    } catch (const AssetError& e) {
        builder.Discard();
        return LoadResult::Fail(e.message());
    }
    return LoadResult::Ok();
}

LoadResult SceneLoader::Check(const std::string& assetPath) {
    // The scratch scene is a local, so whatever the check builds stays out of the engine's active
    // scene.
    Scene scratch("check", -1, assetPath);
    return BuildInto(scratch, assetPath);
}

GameObject* SceneLoader::InstantiatePrefab(const std::string& assetPath, Transform* parent,
                                           std::string* error) {
    Engine& engine = Engine::Current();
    // The parent's scene wins over the active one; with neither, a new scene is created to hold
    // the instance.
    Scene* scene = parent ? parent->gameObject()->scene() : engine.activeScene();
    if (!scene) scene = engine.CreateScene("Untitled");
    std::vector<GameObject*> top;
    // Build at the root, then attach: references inside the prefab resolve on its own tree.
    const LoadResult built = BuildInto(*scene, assetPath, nullptr, &top);
    if (built.failed()) {
        if (error) *error = built.message();
        return nullptr;
    }
    if (top.size() != 1) {
        if (error) *error = assetPath + ": a prefab file must hold one \"root\" object";
        // The build itself succeeded, so BuildInto discarded nothing and the surplus objects must
        // be destroyed here. With an empty file the loop does nothing.
        for (GameObject* g : top) SceneBuilder::MakeLive(g), engine.Destroy(g);
        return nullptr;
    }
    GameObject* g = top.front();
    // Attached while still dormant; MakeLive comes last.
    if (parent) g->transform()->SetParent(parent, false);
    SceneBuilder::MakeLive(g);
    return g;
}

std::vector<std::string> SceneLoader::ListAssetFiles() {
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    const fs::path root = Engine::Current().assetsDir();
    for (const char* folder : {"scenes", "prefabs", "courses"}) {
        const fs::path dir = root / folder;
        std::error_code ec;
        // A missing folder is skipped, not reported as an error.
        if (!fs::is_directory(dir, ec)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir, ec)) {
            if (entry.is_regular_file() && entry.path().extension() == ".json")
                out.push_back(fs::relative(entry.path(), root).generic_string());
        }
    }
    // Directory iteration order is unspecified, so sorting keeps the list the same between runs.
    std::sort(out.begin(), out.end());
    return out;
}

namespace {
Json DumpObject(const GameObject* g) {
    Json o;
    o["name"] = g->name;
    o["tag"] = g->tag;
    o["layer"] = g->layer.get();
    o["active"] = g->activeSelf();
    const Vec3 p = g->transform()->localPosition();
    const Vec3 r = g->transform()->localEulerAngles();
    const Vec3 s = g->transform()->localScale();
    o["position"] = {p.x, p.y, p.z};
    o["rotation"] = {r.x, r.y, r.z};
    o["scale"] = {s.x, s.y, s.z};
    Json comps = Json::array();
    for (const auto& c : g->components()) {
        // The transform is left out because its position, rotation and scale are already written
        // above; a component without type information has no name or fields to write.
        if (c.get() == g->transform() || !c->type()) continue;
        Json cj;
        cj["type"] = c->type()->name;
        cj["enabled"] = c->enabled();
        for (const FieldInfo* f : c->type()->AllFields()) cj[f->name] = f->save(c.get());
        comps.push_back(cj);
    }
    o["components"] = comps;
    Json kids = Json::array();
    for (Transform* t : g->transform()->children()) kids.push_back(DumpObject(t->gameObject()));
    o["children"] = kids;
    return o;
}
}  // namespace

std::string SceneLoader::DumpScene(const Scene& scene) {
    Json out;
    out["scene"] = scene.name();
    Json objects = Json::array();
    for (GameObject* g : scene.GetRootGameObjects()) objects.push_back(DumpObject(g));
    out["objects"] = objects;
    return out.dump(2);
}

}  // namespace zelvo::engine
