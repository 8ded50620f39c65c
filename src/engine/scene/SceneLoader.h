#pragma once
// Builds scenes and prefabs from their JSON files (format: docs/scene-format.md). A file that
// does not load is rejected whole with one message naming the file, the JSON pointer and
// the problem; nothing of it is left behind.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LoadResult.h"
#include "engine/core/Scene.h"

namespace zelvo::engine {

class SceneLoader {
public:
    // Builds the file's objects into `scene` under `parent` (roots when null). The new objects
    // are not live yet: the caller activates them.
    static LoadResult BuildInto(Scene& scene, const std::string& assetPath,
                                Transform* parent = nullptr,
                                std::vector<GameObject*>* created = nullptr);
    // Loads the file into a scratch scene and throws nothing away but the scratch scene.
    static LoadResult Check(const std::string& assetPath);
    // A live copy of a prefab file under `parent`, or null with `error` set.
    static GameObject* InstantiatePrefab(const std::string& assetPath, Transform* parent,
                                         std::string* error = nullptr);
    // Scene and prefab files under assets/ (relative paths), for --check-assets.
    static std::vector<std::string> ListAssetFiles();
    // The objects of a scene and their components' fields, for --dump-scene.
    static std::string DumpScene(const Scene& scene);
};

}  // namespace zelvo::engine
