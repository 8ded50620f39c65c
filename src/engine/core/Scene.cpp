/*
 * Owns a scene's objects through objects_ and keeps the order of the top-level ones in roots_, a
 * list of raw Transform pointers. Creating or adopting an object updates the lists, and Adopt and
 * Release move ownership by handing over the unique_ptr. AddRoot and RemoveRoot touch roots_
 * alone, so an entry there must not outlive its object in objects_.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace zelvo::engine {

Scene::Scene(std::string name, int buildIndex, std::string path)
    : name_(std::move(name)), buildIndex_(buildIndex), path_(std::move(path)) {}

Scene::~Scene() {
    // Children before parents is not needed: objects never delete each other.
    roots_.clear();
    objects_.clear();
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(std::move(name), this);
    GameObject* g = object.get();
    objects_.push_back(std::move(object));
    roots_.push_back(g->transform());
    g->live_ = loaded_;
    if (parent) g->transform()->SetParent(parent, false);
    // Asked after parenting, so the check sees the object's place under its new parent.
    if (g->live_ && g->activeInHierarchy()) g->ActivateTree();
    return g;
}

GameObject* Scene::CreateDormant(std::string name) {
    auto object = std::make_unique<GameObject>(std::move(name), this);
    GameObject* g = object.get();
    objects_.push_back(std::move(object));
    roots_.push_back(g->transform());
    return g;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (Transform* t : roots_) {
        // An object already flagged destroyed can still be listed in roots_, so it is filtered out
        // here.
        if (!t->gameObject()->destroyed_) out.push_back(t->gameObject());
    }
    return out;
}

GameObject* Scene::FindPath(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return nullptr;
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (Transform* t : roots_) {
        GameObject* g = t->gameObject();
        if (g->destroyed_ || g->name != first) continue;
        if (slash == std::string_view::npos) return g;
        // For "A/B/C" the first part is "A" and "B/C" is looked up below this root. If that fails
        // the loop goes on, so a second root named "A" gets its turn.
        if (Transform* found = t->Find(path.substr(slash + 1))) return found->gameObject();
    }
    return nullptr;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    if (!object->transform()->parent()) roots_.push_back(object->transform());
    objects_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    RemoveRoot(object->transform());
    auto it = std::find_if(objects_.begin(), objects_.end(),
                           [&](const std::unique_ptr<GameObject>& o) { return o.get() == object; });
    if (it == objects_.end()) return nullptr;
    // The last entry fills the gap, which avoids shifting the vector but changes the order of
    // objects_. Root order is unaffected, as it lives in roots_.
    std::unique_ptr<GameObject> out = std::move(*it);
    *it = std::move(objects_.back());
    objects_.pop_back();
    return out;
}

void Scene::AddRoot(Transform* t, int index) {
    if (std::find(roots_.begin(), roots_.end(), t) != roots_.end()) return;
    // With three roots, index 1 inserts before the second one, while 3 or -1 appends.
    if (index < 0 || index >= static_cast<int>(roots_.size())) {
        roots_.push_back(t);
    } else {
        roots_.insert(roots_.begin() + index, t);
    }
}

void Scene::RemoveRoot(Transform* t) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), t), roots_.end());
}

}  // namespace zelvo::engine
