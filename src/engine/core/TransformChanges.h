#pragma once
// The engine's list of watched transforms whose local pose, scale or parent was written
// since the list was last taken. A watcher (the physics world) marks the transforms it
// follows; those and their ancestors then list themselves when written, so the watcher
// visits only what changed instead of polling everything it follows. A transform written
// many times is listed once; a destroyed one leaves the list.
#include <cstdint>
#include <vector>

namespace zelvo::engine {

class Transform;

class TransformChanges {
public:
    TransformChanges() = default;
    TransformChanges(const TransformChanges&) = delete;
    TransformChanges& operator=(const TransformChanges&) = delete;
    ~TransformChanges();

    // `t` and its ancestors report their writes here from now on (for their life, or until
    // they are moved under a transform of another engine, which cannot happen).
    void Watch(Transform* t);
    // Written since the last Take, each once, in no particular order; cleared by Take.
    const std::vector<Transform*>& changed() const { return changed_; }
    // Hands over the listed transforms (the vector is reused: pass the one handed back).
    void Take(std::vector<Transform*>& out);

private:
    friend class Transform;
    static constexpr std::uint32_t kNotListed = UINT32_MAX;
    void Add(Transform* t);
    void Remove(Transform* t);
    std::vector<Transform*> changed_;
};

}  // namespace zelvo::engine
