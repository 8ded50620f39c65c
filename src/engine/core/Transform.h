#pragma once
// Position, rotation and scale of a GameObject, and its place in the hierarchy.
// Local values are stored; world values are computed through the parent chain.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TransformChanges.h"
#include "engine/math/Math.h"

namespace zelvo::engine {

class Transform : public Component {
public:
    ~Transform() override;

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return math::EulerAngles(localRotation_); }
    void SetLocalPosition(const Vec3& p) {
        localPosition_ = p;
        Written();
    }
    void SetLocalRotation(const Quat& q) {
        localRotation_ = glm::normalize(q);
        Written();
    }
    void SetLocalEulerAngles(const Vec3& e) {
        localRotation_ = math::Euler(e);
        Written();
    }
    void SetLocalScale(const Vec3& s) {
        localScale_ = s;
        Written();
    }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return math::EulerAngles(rotation()); }
    Vec3 lossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    void SetEulerAngles(const Vec3& e) { SetRotation(math::Euler(e)); }
    void SetPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 forward() const { return rotation() * math::kForward; }
    Vec3 right() const { return rotation() * math::kRight; }
    Vec3 up() const { return rotation() * math::kUp; }

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    // Directions are only rotated: position and scale play no part, so the length is kept. Use
    // TransformPoint for places.
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const {
        return glm::inverse(rotation()) * world;
    }

    void Translate(const Vec3& delta, bool worldSpace = false);
    void Rotate(const Vec3& eulerDegrees, bool worldSpace = false);
    // Does nothing when the target is practically at this position.
    void LookAt(const Vec3& worldTarget, const Vec3& worldUp = math::kUp);

    Transform* parent() const { return parent_; }
    // Reparents; keeps the world pose when `worldPositionStays`.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;  // null when out of range
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    Transform* Find(std::string_view path) const;
    Transform* root() const;
    bool IsChildOf(const Transform* other) const;
    // True once this transform or a descendant is watched (TransformChanges::Watch).
    bool reportsChanges() const { return changes_ != nullptr; }
    // Written (it or an ancestor) since the watcher last took the change list.
    bool changeListed() const {
        for (const Transform* t = this; t && t->changes_; t = t->parent_) {
            if (t->changeIndex_ != TransformChanges::kNotListed) return true;
        }
        return false;
    }

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    friend class SceneBuilder;
    friend class TransformChanges;
    // Lists a watched transform in its engine's change list (once until the list is taken).
    void Written() {
        if (changes_ && changeIndex_ == TransformChanges::kNotListed) changes_->Add(this);
    }
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    TransformChanges* changes_ = nullptr;  // set while this or a descendant is watched
    std::uint32_t changeIndex_ = TransformChanges::kNotListed;
};

}  // namespace zelvo::engine
