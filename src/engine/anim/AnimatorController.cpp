/*
 * Turns JSON into an AnimatorController. Parse builds it in a fixed order: parameters, states,
 * default state, then transitions, because transitions are stored as indexes that FindParameter
 * and FindState look up in the lists already filled. A document without "states" goes to the clip
 * parser and becomes a one-state controller. Malformed input throws AssetError with the place in
 * the file, so a caller gets a complete controller or none. The FieldCodec functions tie
 * controllers to scene fields, which hold just the file path.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

namespace zelvo::engine {
namespace {

// Rejects keys outside the list, so a misspelt optional key is an error and not a silently kept
// default. With "lopp" in the first state of anim/hammer.json the message begins
// "anim/hammer.json: /states/0: unknown key". Callers make sure that `o` is an object first, since
// it.key() needs one.
void CheckKeys(const Json& o, std::initializer_list<const char*> allowed,
               const std::string& where) {
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (std::find_if(allowed.begin(), allowed.end(),
                         [&](const char* k) { return it.key() == k; }) == allowed.end())
            throw AssetError(where + ": unknown key \"" + it.key() + "\"");
    }
}

// Throws instead of returning a negative index, which leaves -1 in AnimTransition::from free to
// mean any state. It finds just the states pushed so far, so Parse calls it after the state loop.
int StateIndex(const AnimatorController& c, const Json& name, const std::string& where) {
    if (!name.is_string()) throw AssetError(where + ": expected a state name");
    const int i = c.FindState(name.get<std::string>());
    if (i < 0) throw AssetError(where + ": unknown state \"" + name.get<std::string>() + "\"");
    return i;
}

// The parameter's declared type decides which tests are legal: numbers need a comparison, bools
// and triggers use "is". For an int "count", {"param": "count", "greater": 2} gives Op::Greater
// with threshold 2; for a bool "open", {"param": "open", "is": false} gives Op::IfNot.
AnimCondition Condition(const AnimatorController& c, const Json& j, const std::string& where) {
    if (!j.is_object() || !j.contains("param") || !j["param"].is_string())
        throw AssetError(where + ": a condition is {\"param\": name, ...}");
    CheckKeys(j, {"param", "is", "greater", "less", "equals", "notEqual"}, where);
    AnimCondition cond;
    const std::string name = j["param"].get<std::string>();
    cond.param = c.FindParameter(name);
    // Must come before the type lookup below, which uses the index unchecked.
    if (cond.param < 0) throw AssetError(where + ": unknown parameter \"" + name + "\"");
    const AnimParamType type = c.parameters[static_cast<std::size_t>(cond.param)].type;
    const char* ops[] = {"greater", "less", "equals", "notEqual"};
    // Runs parallel to `ops`: the same position must hold the matching operator, and the loop
    // bound of 4 must follow when one is added.
    const AnimCondition::Op kinds[] = {AnimCondition::Op::Greater, AnimCondition::Op::Less,
                                       AnimCondition::Op::Equals, AnimCondition::Op::NotEqual};
    for (int k = 0; k < 4; ++k) {
        if (!j.contains(ops[k])) continue;
        if (type == AnimParamType::Trigger || type == AnimParamType::Bool)
            throw AssetError(where + ": \"" + name +
                             "\" is a trigger or bool; test it with \"is\"");
        if (!j[ops[k]].is_number()) throw AssetError(where + "/" + ops[k] + ": expected a number");
        cond.op = kinds[k];
        cond.threshold = j[ops[k]].get<float>();
        return cond;
    }
    // Reached when no comparison key was present, which for a number leaves nothing to test
    // against.
    if (type == AnimParamType::Int || type == AnimParamType::Float)
        throw AssetError(where + ": \"" + name +
                         "\" is a number; test it with greater, less, equals or notEqual");
    // "is" may be left out, so {"param": "hit"} alone means that the trigger is set or the bool is
    // true.
    bool is = true;
    if (j.contains("is")) {
        if (!j["is"].is_boolean()) throw AssetError(where + "/is: expected true or false");
        is = j["is"].get<bool>();
    }
    if (type == AnimParamType::Trigger && !is)
        throw AssetError(where + ": a trigger condition cannot be \"is\": false");
    cond.op = is ? AnimCondition::Op::If : AnimCondition::Op::IfNot;
    return cond;
}

}  // namespace

// Linear search; the returned index is what AnimCondition::param stores, so reordering
// `parameters` after parsing would make conditions point at other entries.
int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// `where` is both the prefix of the error messages and the stored path, so for a file it has to be
// the asset path itself.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(const Json& j,
                                                                    const std::string& where) {
    auto c = std::make_shared<AnimatorController>();
    // FieldCodec Save writes this string back into the scene.
    c->path = where;
    if (!j.is_object()) throw AssetError(where + ": an animator file is a JSON object");
    if (!j.contains("states")) {
        // A bare clip: one state that plays it.
        AnimState s;
        s.name = "Default";
        s.clip = AnimationClip::Parse(j, where);
        // AnimState::loop starts as false, so the clip's own setting has to be copied.
        // defaultState stays 0, the index of this single state.
        s.loop = s.clip->loop;
        c->states.push_back(std::move(s));
        return c;
    }
    CheckKeys(j, {"parameters", "default", "states", "transitions"}, where);
    if (j.contains("parameters")) {
        const Json& params = j["parameters"];
        if (!params.is_object()) throw AssetError(where + ": /parameters: expected {name: type}");
        for (auto it = params.begin(); it != params.end(); ++it) {
            const std::string at = where + ": /parameters/" + it.key();
            AnimParam p;
            p.name = it.key();
            const std::string type = it.value().is_string() ? it.value().get<std::string>() : "";
            if (type == "trigger") {
                p.type = AnimParamType::Trigger;
            } else if (type == "bool") {
                p.type = AnimParamType::Bool;
            } else if (type == "int") {
                p.type = AnimParamType::Int;
            } else if (type == "float") {
                p.type = AnimParamType::Float;
            } else {
                throw AssetError(at + ": expected \"trigger\", \"bool\", \"int\" or \"float\"");
            }
            c->parameters.push_back(std::move(p));
        }
    }
    const Json& states = j["states"];
    // An empty array is refused so that defaultState 0 is a valid index even when "default" is
    // missing.
    if (!states.is_array() || states.empty())
        throw AssetError(where + ": /states: expected a non-empty array");
    for (std::size_t i = 0; i < states.size(); ++i) {
        const std::string at = where + ": /states/" + std::to_string(i);
        const Json& s = states[i];
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("clip"))
            throw AssetError(at + ": a state needs \"name\" and \"clip\"");
        CheckKeys(s, {"name", "clip", "loop", "speed"}, at);
        AnimState state;
        state.name = s["name"].get<std::string>();
        // Compares with the states already added, so the error names the later of two equal names.
        // Unique names keep "from", "to" and "default" unambiguous.
        if (c->FindState(state.name) >= 0)
            throw AssetError(at + ": a second state \"" + state.name + "\"");
        try {
            state.clip = s["clip"].is_string() ? AnimationClip::Load(s["clip"].get<std::string>())
                                               : AnimationClip::Parse(s["clip"], at + "/clip");
        } catch (const AssetError& e) {
            // An inline clip was parsed with this state's "/clip" place already in its messages,
            // so its error passes through unchanged. An error from a clip file gets the place of
            // the state that refers to it put in front.
            if (!s["clip"].is_string()) throw;
            throw AssetError(at + "/clip: " + e.message());
        }
        // The clip supplies the default and the state's own "loop" overrides it, so one clip can
        // loop in one state and play once in another.
        state.loop = state.clip->loop;
        if (s.contains("loop")) {
            if (!s["loop"].is_boolean()) throw AssetError(at + "/loop: expected true or false");
            state.loop = s["loop"].get<bool>();
        }
        if (s.contains("speed")) {
            if (!s["speed"].is_number()) throw AssetError(at + "/speed: expected a number");
            state.speed = s["speed"].get<float>();
        }
        c->states.push_back(std::move(state));
    }
    // Resolved after the loop, so "default" may name a state anywhere in the array.
    if (j.contains("default")) c->defaultState = StateIndex(*c, j["default"], where + ": /default");
    if (j.contains("transitions")) {
        const Json& ts = j["transitions"];
        if (!ts.is_array()) throw AssetError(where + ": /transitions: expected an array");
        for (std::size_t i = 0; i < ts.size(); ++i) {
            const std::string at = where + ": /transitions/" + std::to_string(i);
            const Json& t = ts[i];
            if (!t.is_object() || !t.contains("from") || !t.contains("to"))
                throw AssetError(at + ": a transition needs \"from\" and \"to\"");
            CheckKeys(t, {"from", "to", "conditions", "exitTime", "duration"}, at);
            AnimTransition tr;
            // Just "from" gives "any" this meaning; "to" passes through StateIndex and must name a
            // real state.
            tr.from = (t["from"].is_string() && t["from"].get<std::string>() == "any")
                          ? -1
                          : StateIndex(*c, t["from"], at + "/from");
            tr.to = StateIndex(*c, t["to"], at + "/to");
            if (t.contains("conditions")) {
                if (!t["conditions"].is_array())
                    throw AssetError(at + "/conditions: expected an array");
                for (std::size_t k = 0; k < t["conditions"].size(); ++k)
                    tr.conditions.push_back(
                        Condition(*c, t["conditions"][k], at + "/conditions/" + std::to_string(k)));
            }
            if (t.contains("exitTime")) {
                if (!t["exitTime"].is_number())
                    throw AssetError(at + "/exitTime: expected a number");
                // The flag is needed because exitTime holds 1.0 even when the file gives none, so
                // the value alone cannot tell whether an exit time was asked for.
                tr.hasExitTime = true;
                tr.exitTime = t["exitTime"].get<float>();
            }
            if (t.contains("duration")) {
                if (!t["duration"].is_number() || t["duration"].get<float>() < 0.0f)
                    throw AssetError(at + "/duration: expected seconds (0 or more)");
                tr.duration = t["duration"].get<float>();
            }
            // "duration" does not count here: a transition with just "from", "to" and "duration":
            // 0.2 says how long to fade but not when to start, and is rejected.
            if (tr.conditions.empty() && !tr.hasExitTime)
                throw AssetError(at + ": a transition needs conditions or an exit time");
            c->transitions.push_back(std::move(tr));
        }
    }
    return c;
}

// The same path is passed on as `where`, which makes it the controller's `path` and the start of
// its error messages.
std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& assetPath) {
    return Parse(detail::ReadAssetJson(assetPath), assetPath);
}

void FieldCodec<AnimatorControllerPtr>::Load(AnimatorControllerPtr& v, const Json& j,
                                             LoadContext&) {
    detail::LoadAssetByPath(v, j, "an animator file path or null", &AnimatorController::Load);
}

// A null controller is saved as JSON null; otherwise the path alone is written, so changes made to
// a controller in memory do not reach the scene file.
Json FieldCodec<AnimatorControllerPtr>::Save(const AnimatorControllerPtr& v) {
    return v ? Json(v->path) : Json();
}

}  // namespace zelvo::engine
