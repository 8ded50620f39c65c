/*
 * Reads typed fields from JSON, writes them back and copies them between objects, picking a
 * FieldCodec specialization from the field's static type. The specializations share the same
 * statics (Kind, Load, Save, Copy), so arrays, records and reported values delegate to the codec
 * of what they hold and nest freely. Bad data is reported by throwing; the record and array codecs
 * catch an AssetError and rethrow it with their key or index in front, so the message grows into a
 * path while it unwinds. A reference is not resolved during Load: it hands callbacks to the
 * LoadContext, and its Copy goes through the CopyContext.
 */
#pragma once
// How each kind of scene field is read from JSON, written for the inspector and copied by
// Instantiate. Included by Reflection.h.
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Reported.h"

namespace zelvo::engine {

// A reference to an asset file (prefab, clip, course) by its path under assets/.
struct AssetRef {
    std::string path;
    bool empty() const { return path.empty(); }
};

namespace detail {
// Callers rely on this not returning: the code after such a check uses the value as if its type
// were proven.
[[noreturn]] void ThrowType(const char* expected, const Json& got);
float JsonFloat(const Json& j);  // finite and within the float range
int JsonInt(const Json& j);      // within the 32-bit range

// A shared asset named in scene data by its file path (null: none), loaded through `load`.
// `expected` names the field's kind in the type error, e.g. "a video file path or null".
template <class Ptr, class LoadFn>
void LoadAssetByPath(Ptr& v, const Json& j, const char* expected, LoadFn load) {
    // Null is settled here, so `load` runs only for strings, an empty one included.
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (!j.is_string()) ThrowType(expected, j);
    v = load(j.template get<std::string>());
}
}  // namespace detail

// Chosen when no specialization fits. The condition is false for every type but depends on T, so
// it fires only when such a field is really used, not when this header is read.
template <class T>
struct FieldCodec {
    static_assert(sizeof(T) == 0, "no FieldCodec for this field type");
};

template <>
struct FieldCodec<bool> {
    static const char* Kind() { return "bool"; }
    static void Load(bool& v, const Json& j, LoadContext&) {
        // Strict: the numbers 0 and 1 are refused, not converted.
        if (!j.is_boolean()) detail::ThrowType("a boolean", j);
        v = j.get<bool>();
    }
    static Json Save(bool v) { return v; }
    static void Copy(bool& d, bool s, const CopyContext&) { d = s; }
};

template <>
struct FieldCodec<int> {
    static const char* Kind() { return "int"; }
    static void Load(int& v, const Json& j, LoadContext&) { v = detail::JsonInt(j); }
    static Json Save(int v) { return v; }
    static void Copy(int& d, int s, const CopyContext&) { d = s; }
};

template <>
struct FieldCodec<float> {
    static const char* Kind() { return "float"; }
    static void Load(float& v, const Json& j, LoadContext&) { v = detail::JsonFloat(j); }
    static Json Save(float v) { return v; }
    static void Copy(float& d, float s, const CopyContext&) { d = s; }
};

template <>
struct FieldCodec<std::string> {
    static const char* Kind() { return "string"; }
    static void Load(std::string& v, const Json& j, LoadContext&) {
        if (!j.is_string()) detail::ThrowType("a string", j);
        v = j.get<std::string>();
    }
    static Json Save(const std::string& v) { return v; }
    static void Copy(std::string& d, const std::string& s, const CopyContext&) { d = s; }
};

// Shared by the vector codecs; V only needs to be indexable from 0 to N - 1.
template <int N>
struct VecCodec {
    template <class V>
    static void Load(V& v, const Json& j) {
        // The length must match exactly: [1, 2] for a three-component vector throws and does not
        // leave the last component as it was.
        if (!j.is_array() || j.size() != N) {
            // Static so the text is built once for each N, on the first failure.
            static const std::string what = "an array of " + std::to_string(N) + " numbers";
            detail::ThrowType(what.c_str(), j);
        }
        // Components are stored as they are read: with [1, 2, "x"] the first two are already
        // overwritten when the third one throws.
        for (int i = 0; i < N; ++i) v[i] = detail::JsonFloat(j[i]);
    }
    template <class V>
    static Json Save(const V& v) {
        Json a = Json::array();
        for (int i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
};

template <>
struct FieldCodec<Vec2> {
    static const char* Kind() { return "vec2"; }
    static void Load(Vec2& v, const Json& j, LoadContext&) { VecCodec<2>::Load(v, j); }
    static Json Save(const Vec2& v) { return VecCodec<2>::Save(v); }
    static void Copy(Vec2& d, const Vec2& s, const CopyContext&) { d = s; }
};
template <>
struct FieldCodec<Vec3> {
    static const char* Kind() { return "vec3"; }
    static void Load(Vec3& v, const Json& j, LoadContext&) { VecCodec<3>::Load(v, j); }
    static Json Save(const Vec3& v) { return VecCodec<3>::Save(v); }
    static void Copy(Vec3& d, const Vec3& s, const CopyContext&) { d = s; }
};
// Vec4 doubles as Color: [r, g, b, a] or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Vec4> {
    static const char* Kind() { return "vec4"; }
    static void Load(Vec4& v, const Json& j, LoadContext&);
    // Writes four numbers whichever form was read, so a colour given as a "#rrggbb" string comes
    // back as an array.
    static Json Save(const Vec4& v) { return VecCodec<4>::Save(v); }
    static void Copy(Vec4& d, const Vec4& s, const CopyContext&) { d = s; }
};

template <>
struct FieldCodec<LayerMask> {
    static const char* Kind() { return "layermask"; }
    // An integer mask or an array of layer names.
    static void Load(LayerMask& v, const Json& j, LoadContext&);
    // Writes the mask's value; layer names that were read are not restored.
    static Json Save(const LayerMask& v) { return v.value; }
    static void Copy(LayerMask& d, const LayerMask& s, const CopyContext&) { d = s; }
};

template <>
struct FieldCodec<AssetRef> {
    static const char* Kind() { return "asset"; }
    static void Load(AssetRef& v, const Json& j, LoadContext&);
    static Json Save(const AssetRef& v) { return v.path; }
    static void Copy(AssetRef& d, const AssetRef& s, const CopyContext&) { d = s; }
};

template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
    static const char* Kind() { return "enum"; }
    static void Load(E& v, const Json& j, LoadContext&) {
        // An integer is cast as it stands, without a look at the registered names, so values that
        // have no name load too.
        if (j.is_number_integer()) {
            v = static_cast<E>(j.get<int>());
            return;
        }
        if (j.is_string()) {
            // Names compare exactly, case included. For an enumeration with no registered names
            // the search is skipped, and any string ends in the error below.
            if (const auto* names = EnumNames::Find(typeid(E))) {
                for (const auto& [name, value] : *names) {
                    if (name == j.get<std::string>()) {
                        v = static_cast<E>(value);
                        return;
                    }
                }
            }
            throw AssetError("unknown enumeration value \"" + j.get<std::string>() + "\"");
        }
        detail::ThrowType("an enumeration name or integer", j);
    }
    // Saved as a number, which Load takes back even when the enumeration has no registered names.
    static Json Save(E v) { return static_cast<int>(v); }
    static void Copy(E& d, E s, const CopyContext&) { d = s; }
};

// Records (plain structs) describe their fields with a static Reflect(FieldList<R>&).
template <class R>
concept ReflectedRecord = requires(FieldList<R>& f) {
    // Being callable with a FieldList is enough to select the record codec below; what Reflect
    // returns does not matter.
    R::Reflect(f);
};

template <ReflectedRecord R>
struct FieldCodec<R> {
    // The table is built on the first call for R and shared from then on, so Reflect runs once for
    // each record type and the returned reference stays valid.
    static const std::vector<FieldInfo>& Fields() {
        static const std::vector<FieldInfo> fields = [] {
            FieldList<R> list;
            R::Reflect(list);
            return std::move(list.fields());
        }();
        return fields;
    }
    static const char* Kind() { return "record"; }
    // Walks the JSON keys, not the fields: members the JSON leaves out keep their current values,
    // while a key that matches no field is an error.
    static void Load(R& v, const Json& j, LoadContext& ctx) {
        if (!j.is_object()) detail::ThrowType("an object", j);
        for (auto it = j.begin(); it != j.end(); ++it) {
            const FieldInfo* found = nullptr;
            for (const auto& f : Fields()) {
                // There is no early exit, so if two fields shared a name the later one would be
                // used.
                if (f.name == it.key()) found = &f;
            }
            if (!found) throw AssetError("unknown record field \"" + it.key() + "\"");
            try {
                found->load(&v, it.value(), ctx);
            } catch (const AssetError& e) {
                // Each level adds its own step. An unknown enumeration name in field "mode" of the
                // third element of "parts" gets "/mode: ", then "/2: " from the array codec, then
                // "/parts: ", and reads "/parts: /2: /mode: unknown enumeration value ...".
                throw AssetError("/" + it.key() + ": " + e.message());
            }
        }
    }
    static Json Save(const R& v) {
        Json o = Json::object();
        for (const auto& f : Fields()) o[f.name] = f.save(&v);
        return o;
    }
    static void Copy(R& d, const R& s, const CopyContext& c) {
        // Goes field by field, not by struct assignment, so that references inside the record pass
        // through the CopyContext.
        for (const auto& f : Fields()) f.copy(&d, &s, c);
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static const char* Kind() { return "array"; }
    static void Load(std::vector<T>& v, const Json& j, LoadContext& ctx) {
        if (!j.is_array()) detail::ThrowType("an array", j);
        // Emptied first so that resize makes every element anew: a record element starts from its
        // defaults, not from what that position held before.
        v.clear();
        v.resize(j.size());  // elements keep their addresses from here on (references)
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                FieldCodec<T>::Load(v[i], j[i], ctx);
            } catch (const AssetError& e) {
                throw AssetError("/" + std::to_string(i) + ": " + e.message());
            }
        }
    }
    static Json Save(const std::vector<T>& v) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(FieldCodec<T>::Save(e));
        return a;
    }
    // `d` and `s` must be different vectors, since `d` is emptied before `s` is read. Elements are
    // copied through their codec so that references in them are remapped.
    static void Copy(std::vector<T>& d, const std::vector<T>& s, const CopyContext& c) {
        d.clear();
        d.resize(s.size());
        for (std::size_t i = 0; i < s.size(); ++i) FieldCodec<T>::Copy(d[i], s[i], c);
    }
};

// A reported field reads and copies as its value does, and is written through its
// assignment so that the write is reported like game code's.
namespace detail {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
}  // namespace detail

template <class T>
struct FieldCodec<Reported<T>> {
    // A reference is filled in after the load, past the reported assignment.
    static_assert(!detail::IsRef<T>::value, "a reference field cannot be reported");
    static const char* Kind() { return FieldCodec<T>::Kind(); }
    // Loads into a local, so a throw leaves the field unwritten and nothing is reported. The local
    // is gone once this returns, so T must not hold a reference: its deferred setter would write
    // to that dead address.
    static void Load(Reported<T>& v, const Json& j, LoadContext& ctx) {
        T value = v.get();  // a record keeps the members the scene does not name
        FieldCodec<T>::Load(value, j, ctx);
        // One assignment for the whole value, however many members of a record were read.
        v = std::move(value);
    }
    static Json Save(const Reported<T>& v) { return FieldCodec<T>::Save(v.get()); }
    static void Copy(Reported<T>& d, const Reported<T>& s, const CopyContext& c) {
        // Starts from the destination's value and assigns once at the end, as Load does.
        T value = d.get();
        FieldCodec<T>::Copy(value, s.get(), c);
        d = std::move(value);
    }
};

// References: a path ("/Canvas/Panel", "./Child", "../Sibling"), optionally ":Component"
// to name the component; null for none.
template <class T>
struct FieldCodec<Ref<T>> {
    static const char* Kind() { return "reference"; }
    static void Load(Ref<T>& v, const Json& j, LoadContext& ctx) {
        // Cleared before anything else: the field reads as null until the deferred setter runs,
        // and stays null if it is not run.
        v = nullptr;
        if (j.is_null()) return;
        if (!j.is_string()) detail::ThrowType("a reference path or null", j);
        // Passes the path, a resolver that turns the object found into the field's type (or
        // returns null and says why), and the setter. The setter holds the address of `v`, so the
        // field must not move or die before references are resolved.
        ctx.DeferReference(
            j.get<std::string>(),
            [](GameObject* go, const std::string& componentName, std::string& why) -> Object* {
                // The field's type decides what the path yields: a GameObject field refuses a
                // component name, a Transform field ignores it, and other fields search the
                // object's components.
                if constexpr (std::is_same_v<T, GameObject>) {
                    if (!componentName.empty()) {
                        why = "a scene object is expected here, not a component";
                        return nullptr;
                    }
                    return go;
                } else if constexpr (std::is_same_v<T, Transform>) {
                    return go->transform();
                } else {
                    // The first match wins. Without a component name that is the first component
                    // of type T; with one it must also carry that name, so the name can pick
                    // between several components that all fit the field.
                    for (Component* c : go->GetComponents<T>()) {
                        if (componentName.empty() || c->type()->name == componentName ||
                            TypeNameMatches(c, componentName))
                            return c;
                    }
                    why = componentName.empty()
                              ? std::string("has no component of the field's type")
                              : "has no component " + componentName + " of the field's type";
                    return nullptr;
                }
            },
            [&v](Object* o) { v = Ref<T>(static_cast<T*>(o)); });
    }
    static Json Save(const Ref<T>& v);
    static void Copy(Ref<T>& d, const Ref<T>& s, const CopyContext& c) {
        // Works from the handle, not the pointer. The cast is unchecked and relies on Remap
        // answering with an object of the same type.
        d = Ref<T>(static_cast<T*>(c.Remap(s.handle())));
    }
    static bool TypeNameMatches(Component* c, const std::string& name);
};

namespace detail {
// Declared ahead of the two definitions below, which is why those sit outside the class: a
// qualified name in a template must already be declared where the template is defined.
Json SaveObjectPath(Object* o);
bool ComponentIsNamed(Component* c, const std::string& name);
}  // namespace detail

template <class T>
Json FieldCodec<Ref<T>>::Save(const Ref<T>& v) {
    return detail::SaveObjectPath(v.Get());
}
template <class T>
bool FieldCodec<Ref<T>>::TypeNameMatches(Component* c, const std::string& name) {
    return detail::ComponentIsNamed(c, name);
}

}  // namespace zelvo::engine
