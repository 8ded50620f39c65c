#pragma once
// The reflection table: per component type its name, factory, scene fields (by their exact
// scene names) and public operations (at most one argument). It serves the scene loader,
// Instantiate, action lists, delayed calls, button bindings and the scene inspector.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/AssetError.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace zelvo::engine {

class GameObject;
class ActionList;

using Json = nlohmann::json;

enum class ArgKind { None, Int, Float, Bool, String, Object };
using OpArg = std::variant<std::monostate, int, float, bool, std::string, Ref<GameObject>>;

// What field codecs need from the loader: deferred path references and the object that
// holds the field (relative paths start there).
class LoadContext {
public:
    virtual ~LoadContext() = default;
    // `pick` turns the object found at `path` into the referenced object (the object itself
    // or one of its components) or returns null with `why` set.
    using Picker =
        std::function<Object*(GameObject*, const std::string& componentName, std::string& why)>;
    virtual void DeferReference(const std::string& path, Picker pick,
                                std::function<void(Object*)> assign) = 0;
    // Called after references resolve, for checks that need them (action list targets).
    virtual void DeferCheck(std::function<void()> check) = 0;
    virtual GameObject* holder() const = 0;
};

// Maps original objects to their copies while Instantiate copies a subtree.
struct CopyContext {
    std::unordered_map<Handle, Object*> map;
    Object* Remap(Handle h) const {
        auto it = map.find(h);
        return it == map.end() ? ObjectRegistry::Lookup(h) : it->second;
    }
};

struct FieldInfo {
    std::string name;
    std::string kind;
    std::function<void(void* owner, const Json&, LoadContext&)> load;
    std::function<Json(const void* owner)> save;
    std::function<void(void* dst, const void* src, const CopyContext&)> copy;
};

namespace detail {
// "" when an action's argument suits an operation taking `kind` (no argument always does),
// else what the operation takes ("an integer").
std::string ArgMismatch(ArgKind kind, const OpArg& arg);
}  // namespace detail

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const OpArg&)> call;
};

struct ComponentType {
    std::string name;
    std::type_index type;
    std::type_index baseType;
    std::function<std::unique_ptr<Component>()> factory;
    std::vector<FieldInfo> fields;    // own fields only
    std::vector<MethodInfo> methods;  // own operations only
    bool hasFixedUpdate = false;
    bool hasUpdate = false;
    bool hasLateUpdate = false;
    const ComponentType* base = nullptr;  // linked after static registration

    const FieldInfo* FindField(std::string_view name) const;  // includes base types
    const MethodInfo* FindMethod(std::string_view name) const;
    std::vector<const FieldInfo*> AllFields() const;  // base fields first
    bool IsA(const ComponentType& other) const;
};

// Enumerations may be written as names in scene files once registered.
class EnumNames {
public:
    static void Register(std::type_index type, std::vector<std::pair<std::string, int>> names);
    static const std::vector<std::pair<std::string, int>>* Find(std::type_index type);
};

template <class T>
struct FieldCodec;

template <class Owner>
class FieldList {
public:
    using OwnerType = Owner;
    // Registrations use ZELVO_FIELDS / ZELVO_FIELD_AS (below), which name each member once.
    template <class M>
    FieldList& AddField(std::string name, M Owner::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.kind = FieldCodec<M>::Kind();
        f.load = [member](void* o, const Json& j, LoadContext& ctx) {
            FieldCodec<M>::Load(static_cast<Owner*>(o)->*member, j, ctx);
        };
        f.save = [member](const void* o) {
            return FieldCodec<M>::Save(static_cast<const Owner*>(o)->*member);
        };
        f.copy = [member](void* d, const void* s, const CopyContext& c) {
            FieldCodec<M>::Copy(static_cast<Owner*>(d)->*member,
                                static_cast<const Owner*>(s)->*member, c);
        };
        fields_.push_back(std::move(f));
        return *this;
    }
    std::vector<FieldInfo>& fields() { return fields_; }

protected:
    std::vector<FieldInfo> fields_;
};

namespace detail {
template <class A>
struct ArgTraits;
template <>
struct ArgTraits<void> {
    static constexpr ArgKind kind = ArgKind::None;
};
template <>
struct ArgTraits<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    static int Get(const OpArg& a) { return std::holds_alternative<int>(a) ? std::get<int>(a) : 0; }
};
template <>
struct ArgTraits<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static float Get(const OpArg& a) {
        if (std::holds_alternative<float>(a)) return std::get<float>(a);
        if (std::holds_alternative<int>(a)) return static_cast<float>(std::get<int>(a));
        return 0.0f;
    }
};
template <>
struct ArgTraits<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    static bool Get(const OpArg& a) {
        return std::holds_alternative<bool>(a) ? std::get<bool>(a) : false;
    }
};
template <>
struct ArgTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
    static std::string Get(const OpArg& a) {
        return std::holds_alternative<std::string>(a) ? std::get<std::string>(a) : std::string();
    }
};
template <>
struct ArgTraits<GameObject*> {
    static constexpr ArgKind kind = ArgKind::Object;
    static GameObject* Get(const OpArg& a) {
        return std::holds_alternative<Ref<GameObject>>(a) ? std::get<Ref<GameObject>>(a).Get()
                                                          : nullptr;
    }
};
// Operations that return a task are started as a task hosted by the component.
template <class R>
void Finish(Component& c, R&& result) {
    if constexpr (std::is_same_v<std::decay_t<R>, Task>) c.StartCoroutine(std::forward<R>(result));
}
}  // namespace detail

template <class T>
class ComponentBuilder : public FieldList<T> {
public:
    template <class R>
    ComponentBuilder& AddMethod(std::string name, R (T::*fn)()) {
        methods_.push_back({std::move(name), ArgKind::None, [fn](Component& c, const OpArg&) {
                                if constexpr (std::is_void_v<R>) {
                                    (static_cast<T&>(c).*fn)();
                                } else {
                                    detail::Finish(c, (static_cast<T&>(c).*fn)());
                                }
                            }});
        return *this;
    }
    template <class R, class A>
    ComponentBuilder& AddMethod(std::string name, R (T::*fn)(A)) {
        using Plain = std::decay_t<A>;
        methods_.push_back(
            {std::move(name), detail::ArgTraits<Plain>::kind, [fn](Component& c, const OpArg& a) {
                 if constexpr (std::is_void_v<R>) {
                     (static_cast<T&>(c).*fn)(detail::ArgTraits<Plain>::Get(a));
                 } else {
                     detail::Finish(c, (static_cast<T&>(c).*fn)(detail::ArgTraits<Plain>::Get(a)));
                 }
             }});
        return *this;
    }
    // One operation in two forms under one name: called without an argument it runs the
    // first, with one the second.
    template <class R0, class R1, class A>
    ComponentBuilder& AddMethod(std::string name, R0 (T::*bare)(), R1 (T::*withArg)(A)) {
        using Plain = std::decay_t<A>;
        methods_.push_back({std::move(name), detail::ArgTraits<Plain>::kind,
                            [bare, withArg](Component& c, const OpArg& a) {
                                T& self = static_cast<T&>(c);
                                if (std::holds_alternative<std::monostate>(a)) {
                                    if constexpr (std::is_void_v<R0>) {
                                        (self.*bare)();
                                    } else {
                                        detail::Finish(c, (self.*bare)());
                                    }
                                } else if constexpr (std::is_void_v<R1>) {
                                    (self.*withArg)(detail::ArgTraits<Plain>::Get(a));
                                } else {
                                    detail::Finish(
                                        c, (self.*withArg)(detail::ArgTraits<Plain>::Get(a)));
                                }
                            }});
        return *this;
    }
    std::vector<MethodInfo>& methods() { return methods_; }

private:
    std::vector<MethodInfo> methods_;
};

namespace detail {
// The member-function pointer type of `Signature` (e.g. void(GameObject*)) in class C.
template <class C, class Signature>
struct MemberFn;
template <class C, class R, class... A>
struct MemberFn<C, R(A...)> {
    using type = R (C::*)(A...);
};
template <class Builder>
using BuilderOwner = typename std::remove_reference_t<Builder>::OwnerType;
}  // namespace detail

class TypeRegistry {
public:
    static TypeRegistry& Get();

    template <class T, class Base>
    static bool Register(const char* name, void (*describe)(ComponentBuilder<T>&)) {
        static_assert(std::is_base_of_v<Component, Base>,
                      "the declared base of a component must be Component or derive from it");
        static_assert(std::is_base_of_v<Base, T> && !std::is_same_v<Base, T>,
                      "the component does not derive from its declared base");
        ComponentBuilder<T> builder;
        if (describe) describe(builder);
        auto type = std::make_unique<ComponentType>(
            ComponentType{name, std::type_index(typeid(T)), std::type_index(typeid(Base)),
                          [] { return std::unique_ptr<Component>(new T()); },
                          std::move(builder.fields()), std::move(builder.methods())});
        type->hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
        type->hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        type->hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        Get().Add(std::move(type));
        return true;
    }

    const ComponentType* Find(std::string_view name);
    const ComponentType* Find(std::type_index type);
    template <class T>
    const ComponentType* Find() {
        return Find(std::type_index(typeid(T)));
    }
    std::vector<const ComponentType*> All();
    // Names registered more than once (the first registration is kept). The program refuses
    // to start while this is not empty.
    const std::vector<std::string>& duplicateNames() const { return duplicates_; }

private:
    void Add(std::unique_ptr<ComponentType> type);
    void Link();
    std::vector<std::unique_ptr<ComponentType>> types_;
    std::unordered_map<std::string, ComponentType*> byName_;
    std::unordered_map<std::type_index, ComponentType*> byType_;
    std::vector<std::string> duplicates_;
    bool linked_ = false;
};

// Registers component type T (derived from Base) with the fields and operations the body
// declares through `r`. Use inside T's namespace, in T's source file:
//
//   ZELVO_COMPONENT(Toggle, Selectable) {
//       ZELVO_FIELDS(group, graphic);           // scene name = member name
//       ZELVO_FIELD_AS("isOn", on);             // a scene name that differs from the member
//       ZELVO_OPS(SetIsOnWithoutNotify);        // operations, by their names
//       ZELVO_OP_AS(Spawn, void(GameObject*));  // one form of an overloaded operation
//       ZELVO_OP_OPTIONAL_ARG(LoadLevel);       // LoadLevel() bare, LoadLevel(float) with one
//   }
//
// Records (plain structs) list theirs the same way in `static void Reflect(FieldList<R>& r)`.
#define ZELVO_COMPONENT(T, Base)                                                  \
    static void zelvoDescribe_##T(::zelvo::engine::ComponentBuilder<T>& r);       \
    [[maybe_unused]] static const bool zelvoRegistered_##T =                      \
        ::zelvo::engine::TypeRegistry::Register<T, Base>(#T, &zelvoDescribe_##T); \
    static void zelvoDescribe_##T([[maybe_unused]] ::zelvo::engine::ComponentBuilder<T>& r)

// Calls macro(x) for each argument (up to 256).
#define ZELVO_PARENS ()
#define ZELVO_EXPAND(...) ZELVO_EXPAND4(ZELVO_EXPAND4(ZELVO_EXPAND4(ZELVO_EXPAND4(__VA_ARGS__))))
#define ZELVO_EXPAND4(...) ZELVO_EXPAND3(ZELVO_EXPAND3(ZELVO_EXPAND3(ZELVO_EXPAND3(__VA_ARGS__))))
#define ZELVO_EXPAND3(...) ZELVO_EXPAND2(ZELVO_EXPAND2(ZELVO_EXPAND2(ZELVO_EXPAND2(__VA_ARGS__))))
#define ZELVO_EXPAND2(...) ZELVO_EXPAND1(ZELVO_EXPAND1(ZELVO_EXPAND1(ZELVO_EXPAND1(__VA_ARGS__))))
#define ZELVO_EXPAND1(...) __VA_ARGS__
#define ZELVO_FOR_EACH(macro, ...) __VA_OPT__(ZELVO_EXPAND(ZELVO_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define ZELVO_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(ZELVO_FOR_EACH_AGAIN ZELVO_PARENS(macro, __VA_ARGS__))
#define ZELVO_FOR_EACH_AGAIN() ZELVO_FOR_EACH_STEP

#define ZELVO_OWNER ::zelvo::engine::detail::BuilderOwner<decltype(r)>
#define ZELVO_ONE_FIELD(m) r.AddField(#m, &ZELVO_OWNER::m);
#define ZELVO_ONE_OP(m) r.AddMethod(#m, &ZELVO_OWNER::m);
// Scene fields named as their members.
#define ZELVO_FIELDS(...) ZELVO_FOR_EACH(ZELVO_ONE_FIELD, __VA_ARGS__) static_assert(true)
// A scene field whose scene name differs from its member.
#define ZELVO_FIELD_AS(sceneName, m) r.AddField(sceneName, &ZELVO_OWNER::m)
// Operations named as their member functions (at most one argument).
#define ZELVO_OPS(...) ZELVO_FOR_EACH(ZELVO_ONE_OP, __VA_ARGS__) static_assert(true)
// The form `signature` (e.g. void(GameObject*)) of an overloaded operation.
#define ZELVO_OP_AS(m, signature)                                                                 \
    r.AddMethod(#m, static_cast<::zelvo::engine::detail::MemberFn<ZELVO_OWNER, signature>::type>( \
                        &ZELVO_OWNER::m))
// An operation overloaded as m() and m(Arg): no argument runs the first, one the second.
#define ZELVO_OP_OPTIONAL_ARG(m) r.AddMethod(#m, &ZELVO_OWNER::m, &ZELVO_OWNER::m)

}  // namespace zelvo::engine

#include "engine/core/FieldCodecs.h"
