#pragma once
// A scene-bound list of calls (target object, operation, optional argument) invoked in order,
// plus listeners added at run time. Buttons, relays, finish lines and timed activators use it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"

namespace zelvo::engine {

struct ActionEntry {
    Ref<GameObject> target;
    std::string component;  // optional: the component type that has the operation
    std::string call;       // operation name; "SetActive" acts on the object itself
    OpArg arg;
    std::string targetPath;  // as written in the scene, for messages
};

class ActionList {
public:
    std::vector<ActionEntry> entries;

    // Runs the scene entries in order, then the runtime listeners in the order added.
    void Invoke() const;
    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }
    bool empty() const { return entries.empty() && listeners_.empty(); }

    // Runs one call on a target: used by entries and by tests.
    static bool Call(GameObject* target, const std::string& component, const std::string& call,
                     const OpArg& arg, std::string* why = nullptr);

private:
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextId_ = 1;
};

template <>
struct FieldCodec<ActionList> {
    static const char* Kind() { return "actions"; }
    // [{"target": "/Path", "call": "Type.Operation" or "Operation", "arg": value}]
    static void Load(ActionList& v, const Json& j, LoadContext& ctx);
    static Json Save(const ActionList& v);
    static void Copy(ActionList& d, const ActionList& s, const CopyContext& c);
};

}  // namespace zelvo::engine
