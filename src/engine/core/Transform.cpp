/*
 * Computes world poses on demand by recursing up the parent chain from stored local values, with
 * no cached matrix, so a change to an ancestor shows in its descendants at once. World setters go
 * the other way: they convert into the parent's space, store the local result and call Written()
 * so a watching TransformChanges learns of it. SetParent relinks the tree and the root lists, then
 * reuses those setters to restore the world pose.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"

namespace zelvo::engine {

ZELVO_COMPONENT(Transform, Component) {}

Transform::~Transform() {
    // The change list holds raw pointers, so a listed transform must leave it before it dies.
    if (changes_ && changeIndex_ != TransformChanges::kNotListed) changes_->Remove(this);
}

Vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

Vec3 Transform::lossyScale() const {
    // Multiplies per axis and ignores rotation: under a parent scaled (2, 1, 1), a child turned 90
    // degrees about z still reports (2, 1, 1), though the stretch runs along its own y.
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const Vec3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Written();
}

void Transform::SetRotation(const Quat& q) {
    // Solves parent rotation * local = q for local.
    localRotation_ =
        parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : glm::normalize(q);
    Written();
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

glm::mat4 Transform::localToWorldMatrix() const {
    // Applies right to left: with scale 2, no rotation and position (5, 0, 0), the local point (1,
    // 0, 0) becomes (2, 0, 0), then (7, 0, 0).
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                      glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

void Transform::Translate(const Vec3& delta, bool worldSpace) {
    // A local delta is turned but not scaled, so its length is in world units.
    SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(const Vec3& eulerDegrees, bool worldSpace) {
    const Quat r = math::Euler(eulerDegrees);
    if (worldSpace) {
        // Multiplying on the left turns about the world axes; the local branch multiplies on the
        // right to turn about the object's own.
        SetRotation(r * rotation());
    } else {
        localRotation_ = glm::normalize(localRotation_ * r);
        Written();
    }
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
    const Vec3 dir = target - position();
    // Targets within about 1e-6 units give no usable direction, so the rotation stays as it is.
    if (glm::dot(dir, dir) > 1e-12f) SetRotation(math::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    GameObject* go = gameObject();
    const bool wasActive = go->activeInHierarchy();
    // Read before parent_ changes, because these getters go through the current parent.
    const Vec3 wp = position();
    const Quat wr = rotation();
    const Vec3 ws = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    } else if (go->scene()) {
        go->scene()->RemoveRoot(this);
    }
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
        if (parent_->gameObject()->scene() != go->scene() && parent_->gameObject()->scene()) {
            // Moving under an object of another scene moves the subtree into that scene.
            Scene* from = go->scene();
            Scene* to = parent_->gameObject()->scene();
            std::vector<GameObject*> subtree;
            // Collects the whole subtree, parents ahead of their descendants, before any object
            // changes scene.
            std::vector<Transform*> stack{this};
            while (!stack.empty()) {
                Transform* t = stack.back();
                stack.pop_back();
                subtree.push_back(t->gameObject());
                for (Transform* c : t->children_) stack.push_back(c);
            }
            for (GameObject* g : subtree) to->Adopt(from->Release(g));
        }
    } else if (go->scene()) {
        go->scene()->AddRoot(this);
    }
    // A watched subtree keeps reporting under its new ancestors; the move itself is a change.
    if (changes_) {
        if (parent_) changes_->Watch(parent_);
        Written();
    }
    if (worldPositionStays) {
        // parent_ is already the new one, so the setters convert the saved world pose into its
        // space.
        SetPosition(wp);
        SetRotation(wr);
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        // World scale 6 under a parent scale of 3 stores 2; an axis where the parent's scale is 0
        // keeps the world value instead of dividing.
        localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                           ps.z != 0 ? ws.z / ps.z : ws.z);
        Written();
    }
    const bool isActive = go->activeInHierarchy();
    if (go->live_ && wasActive != isActive) {
        if (isActive) {
            go->ActivateTree();
        } else {
            go->DeactivateTree();
        }
    }
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[index];
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : gameObject()->scene()->roots();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        if (Scene* s = gameObject()->scene()) {
            s->RemoveRoot(this);
            s->AddRoot(this, index);
        }
        return;
    }
    auto& list = parent_->children_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // Clamped after the removal, so the index is the final place: in A, B, C, moving A to 5 clamps
    // to 2 and gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

// Walks one segment at a time; empty segments are skipped, so "/A" means the same as "A", an empty
// path returns this transform, and ".." above the root gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            t = t->parent_;
            continue;
        }
        const Transform* next = nullptr;
        for (Transform* c : t->children_) {
            // Among live children of the same name, the first in sibling order wins.
            if (c->gameObject()->name == part && !c->gameObject()->destroyed_) {
                next = c;
                break;
            }
        }
        t = next;
    }
    return const_cast<Transform*>(t);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

// The walk starts at this transform, so it counts as a child of itself; a null `other` gives
// false.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == other) return true;
    }
    return false;
}

}  // namespace zelvo::engine
