#pragma once
// The state machine an Animator runs, read from a JSON file: parameters, states that play a
// clip (looping or holding its last pose) and transitions on parameter conditions or at an
// exit time, optionally cross-faded.
//
//   {"parameters": {"hit": "trigger", "open": "bool", "count": "int", "speed": "float"},
//    "default": "Idle",
//    "states": [{"name": "Idle", "clip": "anim/hammer_idle.json", "loop": true},
//               {"name": "Hit", "clip": {"length": 0.6, "tracks": [...]}}],
//    "transitions": [{"from": "Idle", "to": "Hit", "conditions": [{"param": "hit"}]},
//                    {"from": "Hit", "to": "Idle", "exitTime": 1.0, "duration": 0.2},
//                    {"from": "any", "to": "Idle", "conditions": [{"param": "count", "greater":
//                    2}]}]}
//
// A plain clip file works too: one state, "Default", looping as the clip says.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace zelvo::engine {

enum class AnimParamType { Trigger, Bool, Int, Float };

struct AnimParam {
    std::string name;
    AnimParamType type = AnimParamType::Trigger;
    float defaultValue = 0.0f;  // bools and triggers: 0 or 1
};

struct AnimCondition {
    enum class Op { If, IfNot, Greater, Less, Equals, NotEqual };
    int param = 0;
    Op op = Op::If;
    float threshold = 0.0f;
};

struct AnimState {
    std::string name;
    AnimationClipPtr clip;
    bool loop = false;
    float speed = 1.0f;
};

struct AnimTransition {
    int from = -1;  // -1: from any state
    int to = 0;
    std::vector<AnimCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;  // in passes of the source state's clip
    float duration = 0.0f;  // cross-fade, seconds
};

class AnimatorController {
public:
    std::string path;
    std::vector<AnimParam> parameters;
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;
    int defaultState = 0;

    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;

    // Reads a controller or clip file (path under the assets folder). Throws AssetError
    // naming the file and the place in it.
    static std::shared_ptr<const AnimatorController> Load(const std::string& assetPath);
    static std::shared_ptr<const AnimatorController> Parse(const Json& j, const std::string& where);
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

// Scene fields name the file: "controller": "anim/hammer.json"; read and checked when the
// scene loads, so a broken animation rejects the scene with its place.
template <>
struct FieldCodec<AnimatorControllerPtr> {
    static const char* Kind() { return "animator"; }
    static void Load(AnimatorControllerPtr& v, const Json& j, LoadContext& ctx);
    static Json Save(const AnimatorControllerPtr& v);
    static void Copy(AnimatorControllerPtr& d, const AnimatorControllerPtr& s, const CopyContext&) {
        d = s;
    }
};

}  // namespace zelvo::engine
