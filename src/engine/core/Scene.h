#pragma once
// A loaded scene: owns its objects and keeps the order of its root objects.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zelvo::engine {

class GameObject;
class Transform;

class Scene {
public:
    Scene(std::string name, int buildIndex, std::string path);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    const std::string& path() const { return path_; }
    bool isLoaded() const { return loaded_; }

    // A new active object; it receives its lifecycle calls at once when the scene is live.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    std::vector<GameObject*> GetRootGameObjects() const;
    const std::vector<Transform*>& roots() const { return roots_; }
    // "/A/B" or "A/B" from this scene's roots; inactive objects included.
    GameObject* FindPath(std::string_view path) const;
    std::size_t objectCount() const { return objects_.size(); }

private:
    friend class GameObject;
    friend class Transform;
    friend class Engine;
    friend class SceneBuilder;

    // A new object that stays out of the lifecycle until the builder makes it live.
    GameObject* CreateDormant(std::string name);
    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject* object);
    void AddRoot(Transform* t, int index = -1);
    void RemoveRoot(Transform* t);

    std::string name_;
    int buildIndex_;
    std::string path_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
};

}  // namespace zelvo::engine
