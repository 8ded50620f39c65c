#pragma once
// A change notification that carries a value (a slider's float, a toggle's bool): calls bound
// in scene data plus listeners added at run time. A scene entry without an "arg" receives the
// new value; one with an "arg" is called with that fixed argument.
#include <spdlog/spdlog.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/ActionList.h"

namespace zelvo::engine {

template <class T>
class ValueEvent {
public:
    ActionList calls;

    // Scene entries in order, then the listeners in the order added.
    void Invoke(T value) const {
        const std::vector<ActionEntry> entries = calls.entries;  // a call may rebind the list
        for (const auto& e : entries) {
            const OpArg arg = std::holds_alternative<std::monostate>(e.arg) ? OpArg(value) : e.arg;
            std::string why;
            if (!ActionList::Call(e.target.Get(), e.component, e.call, arg, &why))
                spdlog::error("value action \"{}\" on \"{}\" skipped: {}", e.call, e.targetPath,
                              why);
        }
        const auto listeners = listeners_;
        for (const auto& [id, fn] : listeners) fn(value);
    }
    int AddListener(std::function<void(T)> listener) {
        listeners_.emplace_back(nextId_, std::move(listener));
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const auto& p) { return p.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

private:
    std::vector<std::pair<int, std::function<void(T)>>> listeners_;
    int nextId_ = 1;
};

using FloatEvent = ValueEvent<float>;
using BoolEvent = ValueEvent<bool>;

template <class T>
struct FieldCodec<ValueEvent<T>> {
    static const char* Kind() { return "actions"; }
    static void Load(ValueEvent<T>& v, const Json& j, LoadContext& ctx) {
        FieldCodec<ActionList>::Load(v.calls, j, ctx);
    }
    static Json Save(const ValueEvent<T>& v) { return FieldCodec<ActionList>::Save(v.calls); }
    static void Copy(ValueEvent<T>& d, const ValueEvent<T>& s, const CopyContext& c) {
        FieldCodec<ActionList>::Copy(d.calls, s.calls, c);
    }
};

}  // namespace zelvo::engine
