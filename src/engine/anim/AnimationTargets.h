#pragma once
// What the tracks of an animation drive: each distinct (object, property) found under the
// animated root, written from sampled values; and the dispatch of animation events to the
// operations they name. Shared by Animator and TimelinePlayer.
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Object.h"

namespace zelvo::engine {

class GameObject;

class AnimationTargets {
public:
    // Index of the target the track drives under `root`, or -1 (then `why` says what is
    // missing). The same object and property give the same index.
    int Bind(GameObject* root, const AnimTrack& track, std::string& why);
    std::size_t size() const { return targets_.size(); }
    // Writes a value; a target destroyed meanwhile is skipped.
    void Write(int index, const Vec4& value) const;
    void Clear() { targets_.clear(); }

    // Resolves "" / "." (the root), "Child/Grand", "../Sibling" and "/Absolute/Path".
    static GameObject* Resolve(GameObject* root, const std::string& path);
    // Calls the event's operation on every component of its target that has it ("SetActive"
    // acts on the object). False, with `why`, when there was no receiver.
    static bool Dispatch(GameObject* root, const AnimEvent& event, std::string& why);

private:
    struct Target {
        Ref<Object> object;  // the Transform, widget or GameObject written
        Handle key;          // the object found at the path (for sharing)
        AnimProperty property;
    };
    std::vector<Target> targets_;
};

// Says each problem of an animated object once (a missing child, an event without receiver).
class AnimationWarnings {
public:
    void Warn(const std::string& message);

private:
    std::unordered_set<std::string> said_;
};

}  // namespace zelvo::engine
