/*
 * Turns scene data into calls on objects and their components, looked up by name when they run.
 * Load parses the entries, then leaves binding the targets and checking the operations to
 * callbacks on the load context. Invoke passes each bound entry to Call and afterwards runs the
 * runtime listeners, which live apart from the entries and are neither saved nor copied. The
 * lookup in Load's check mirrors the one in Call, so a change to one has to be made in the other.
 */
#include "engine/core/ActionList.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"

namespace zelvo::engine {

// Searches the target's components in order and runs the first one that has the operation. An
// empty component name accepts any type. On failure it returns false and, if why is given, fills
// in the reason.
bool ActionList::Call(GameObject* target, const std::string& component, const std::string& call,
                      const OpArg& arg, std::string* why) {
    if (!target) {
        if (why) *why = "the target object does not exist";
        return false;
    }
    if (component.empty() || component == "GameObject") {
        if (call == "SetActive") {
            // An argument that is not a bool, or no argument at all, counts as false and
            // deactivates the target.
            target->SetActive(std::holds_alternative<bool>(arg) ? std::get<bool>(arg) : false);
            return true;
        }
    }
    for (const auto& c : target->components()) {
        // Without type information there is no method table to search.
        if (!c->type()) continue;
        if (!component.empty() && !detail::ComponentIsNamed(c.get(), component)) continue;
        if (const MethodInfo* m = c->type()->FindMethod(call)) {
            m->call(*c, arg);
            return true;
        }
    }
    if (why) {
        *why = "no operation \"" + (component.empty() ? call : component + "." + call) + "\" on " +
               target->Path();
    }
    return false;
}

void ActionList::Invoke() const {
    // Copies: a call may change this list (a panel rebinding its own button).
    const std::vector<ActionEntry> calls = entries;
    for (const auto& e : calls) {
        std::string why;
        // A failed entry is logged and the remaining ones still run.
        if (!Call(e.target.Get(), e.component, e.call, e.arg, &why)) {
            spdlog::error("action \"{}\" on \"{}\" skipped: {}", e.call, e.targetPath, why);
        }
    }
    // Copied after the entries have run, so a listener added by an entry is called in this pass,
    // while one added by another listener waits for the next Invoke.
    const auto listeners = listeners_;
    for (const auto& [id, fn] : listeners) fn();
}

int ActionList::AddListener(std::function<void()> listener) {
    listeners_.emplace_back(nextId_, std::move(listener));
    // Ids start at 1 and only count up, so a removed listener's id is not handed out again by this
    // list.
    return nextId_++;
}

void ActionList::RemoveListener(int id) {
    // An unknown id removes nothing, and the remaining listeners keep their order.
    std::erase_if(listeners_, [id](const auto& p) { return p.first == id; });
}

void FieldCodec<ActionList>::Load(ActionList& v, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) detail::ThrowType("an array of actions", j);
    v.entries.clear();
    // Sized once before the loop because the deferred callbacks below hold references to the
    // elements. Growing the vector, or moving its elements before those callbacks have run, would
    // leave them dangling.
    v.entries.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        const Json& a = j[i];
        const std::string where = "/" + std::to_string(i);
        if (!a.is_object() || !a.contains("target") || !a.contains("call") ||
            !a["target"].is_string() || !a["call"].is_string())
            throw AssetError(where +
                             ": an action needs \"target\" (path) and \"call\" (operation)");
        // Unknown keys are rejected, so a misspelt "arg" stops the load instead of being dropped
        // silently.
        for (auto it = a.begin(); it != a.end(); ++it) {
            if (it.key() != "target" && it.key() != "call" && it.key() != "arg")
                throw AssetError(where + ": unknown action key \"" + it.key() + "\"");
        }
        ActionEntry& e = v.entries[i];
        e.targetPath = a["target"].get<std::string>();
        std::string call = a["call"].get<std::string>();
        // Splits at the last dot: "A.B.Open" gives component "A.B" and operation "Open".
        if (const auto dot = call.rfind('.'); dot != std::string::npos) {
            e.component = call.substr(0, dot);
            call = call.substr(dot + 1);
        }
        e.call = call;
        if (a.contains("arg")) {
            const Json& arg = a["arg"];
            // Integers are tested before general numbers, because is_number also accepts them: 3
            // is stored as an int, 3.0 as a float.
            if (arg.is_boolean()) {
                e.arg = arg.get<bool>();
            } else if (arg.is_number_integer()) {
                e.arg = arg.get<int>();
            } else if (arg.is_number()) {
                e.arg = arg.get<float>();
            } else if (arg.is_string()) {
                e.arg = arg.get<std::string>();
            } else if (arg.is_object() && arg.contains("object") && arg["object"].is_string()) {
                ctx.DeferReference(
                    arg["object"].get<std::string>(),
                    [](GameObject* g, const std::string&, std::string&) -> Object* { return g; },
                    [&e](Object* o) { e.arg = Ref<GameObject>(static_cast<GameObject*>(o)); });
            } else {
                throw AssetError(where +
                                 "/arg: expected a bool, number, string or {\"object\": path}");
            }
        }
        ctx.DeferReference(
            e.targetPath,
            [](GameObject* g, const std::string&, std::string&) -> Object* { return g; },
            [&e](Object* o) { e.target = Ref<GameObject>(static_cast<GameObject*>(o)); });
        // This check reads the bound target and its components, so it has to run after the
        // reference above is resolved.
        ctx.DeferCheck([&e, where]() {
            GameObject* g = e.target.Get();
            if (!g) return;
            // Call handles SetActive itself, so there is no MethodInfo to find and the argument
            // type is not checked.
            if ((e.component.empty() || e.component == "GameObject") && e.call == "SetActive")
                return;
            for (const auto& c : g->components()) {
                if (!c->type()) continue;
                if (!e.component.empty() && !detail::ComponentIsNamed(c.get(), e.component))
                    continue;
                if (const MethodInfo* m = c->type()->FindMethod(e.call)) {
                    // An empty result means the argument fits; otherwise it is the text describing
                    // what the operation takes.
                    if (const std::string want = detail::ArgMismatch(m->arg, e.arg); !want.empty())
                        throw AssetError(where + "/arg: \"" + e.call + "\" takes " + want);
                    // Stops at the first component with the operation, the same one Call would
                    // pick.
                    return;
                }
            }
            throw AssetError(where + ": no operation \"" +
                             (e.component.empty() ? e.call : e.component + "." + e.call) +
                             "\" on " + e.targetPath);
        });
    }
}

Json FieldCodec<ActionList>::Save(const ActionList& v) {
    Json out = Json::array();
    for (const auto& e : v.entries) {
        Json a;
        // A live target is written with its current path, so moves and renames since loading are
        // kept; otherwise the path from the scene is written back.
        a["target"] = e.target ? Json(e.target->Path()) : Json(e.targetPath);
        a["call"] = e.component.empty() ? e.call : e.component + "." + e.call;
        std::visit(
            [&](const auto& x) {
                using X = std::decay_t<decltype(x)>;
                // No argument means no "arg" key, which Load accepts as absent.
                if constexpr (std::is_same_v<X, std::monostate>) {
                } else if constexpr (std::is_same_v<X, Ref<GameObject>>) {
                    a["arg"] = {{"object", x ? x->Path() : std::string()}};
                } else {
                    a["arg"] = x;
                }
            },
            e.arg);
        out.push_back(a);
    }
    return out;
}

void FieldCodec<ActionList>::Copy(ActionList& d, const ActionList& s, const CopyContext& c) {
    d.entries = s.entries;
    for (auto& e : d.entries) {
        // The copied handles still refer to the source's objects; Remap gives the copy the chance
        // to point at its own counterparts.
        e.target = Ref<GameObject>(static_cast<GameObject*>(c.Remap(e.target.handle())));
        if (auto* r = std::get_if<Ref<GameObject>>(&e.arg))
            *r = Ref<GameObject>(static_cast<GameObject*>(c.Remap(r->handle())));
    }
    // Runtime listeners belong to the original's code, not to the copy.
}

}  // namespace zelvo::engine
