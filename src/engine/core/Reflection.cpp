/*
 * Holds the process-wide tables of component types and enum names, and converts JSON values into
 * field values. Types arrive during static initialisation in no dependable order, so their base
 * pointers are set by the first Find or All after an Add. Walks along the base chain need that
 * lookup to have happened. The loading code reports unusable input by throwing AssetError with
 * what was expected and what was found.
 */
#include "engine/core/Reflection.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "engine/core/ActionList.h"
#include "engine/core/GameObject.h"

namespace zelvo::engine {

// Starts at the most derived type, so a field there hides one of the same name in a base.
const FieldInfo* ComponentType::FindField(std::string_view n) const {
    for (const ComponentType* t = this; t; t = t->base) {
        for (const auto& f : t->fields) {
            if (f.name == n) return &f;
        }
    }
    return nullptr;
}

const MethodInfo* ComponentType::FindMethod(std::string_view n) const {
    for (const ComponentType* t = this; t; t = t->base) {
        for (const auto& m : t->methods) {
            if (m.name == n) return &m;
        }
    }
    return nullptr;
}

// Unlike FindField, this lists a name declared in both base and derived type twice. The pointers
// lead into the types' own vectors and hold only while those stay unchanged.
std::vector<const FieldInfo*> ComponentType::AllFields() const {
    std::vector<const ComponentType*> chain;
    for (const ComponentType* t = this; t; t = t->base) chain.push_back(t);
    std::vector<const FieldInfo*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (const auto& f : (*it)->fields) out.push_back(&f);
    }
    return out;
}

// Compares descriptors by address, and a type counts as being itself.
bool ComponentType::IsA(const ComponentType& other) const {
    for (const ComponentType* t = this; t; t = t->base) {
        if (t == &other) return true;
    }
    return false;
}

namespace {
std::unordered_map<std::type_index, std::vector<std::pair<std::string, int>>>& enumTable() {
    // A function-local static is built on first use, so registrations from other files' static
    // initialisers find it ready. TypeRegistry::Get relies on the same.
    static std::unordered_map<std::type_index, std::vector<std::pair<std::string, int>>> t;
    return t;
}
}  // namespace

void EnumNames::Register(std::type_index type, std::vector<std::pair<std::string, int>> names) {
    enumTable()[type] = std::move(names);
}

// The pointer survives later registrations of other enums, since an unordered_map does not move
// its elements; registering the same type again replaces the list behind it.
const std::vector<std::pair<std::string, int>>* EnumNames::Find(std::type_index type) {
    auto it = enumTable().find(type);
    return it == enumTable().end() ? nullptr : &it->second;
}

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::Add(std::unique_ptr<ComponentType> type) {
    ComponentType* t = type.get();
    // A second type under a taken name would silently replace the first in every scene.
    if (byName_.count(t->name)) {
        duplicates_.push_back(t->name);
        return;
    }
    byName_[t->name] = t;
    byType_.emplace(t->type, t);
    // The maps hold plain pointers to types owned here; they stay valid when the vector grows,
    // because only the unique_ptrs move.
    types_.push_back(std::move(type));
    // The new type may be the missing base of one added earlier, so every link is worked out
    // again.
    linked_ = false;
}

void TypeRegistry::Link() {
    for (auto& t : types_) {
        auto it = byType_.find(t->baseType);
        // A base that is not registered leaves null and ends the chain. Component itself cannot be
        // registered, so its direct children end here.
        t->base = (it != byType_.end() && it->second != t.get()) ? it->second : nullptr;
    }
    linked_ = true;
}

const ComponentType* TypeRegistry::Find(std::string_view name) {
    if (!linked_) Link();
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* TypeRegistry::Find(std::type_index type) {
    if (!linked_) Link();
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> TypeRegistry::All() {
    if (!linked_) Link();
    std::vector<const ComponentType*> out;
    for (auto& t : types_) out.push_back(t.get());
    // Sorting by name hides the registration order, which can change with the link order of the
    // source files.
    std::sort(out.begin(), out.end(),
              [](const ComponentType* a, const ComponentType* b) { return a->name < b->name; });
    return out;
}

namespace detail {

// Does not return; callers go on to read the value without checking its kind again.
void ThrowType(const char* expected, const Json& got) {
    throw AssetError(std::string("expected ") + expected + ", found " +
                     std::string(got.type_name()));
}

float JsonFloat(const Json& j) {
    if (!j.is_number()) ThrowType("a number", j);
    // 1e999 reads as infinity and 1e308 overflows a float: neither is a usable value.
    const double d = j.get<double>();
    // The range is tested on the double, since narrowing an out-of-range value to float is
    // undefined behaviour.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        throw AssetError("expected a finite number within the float range, found " + j.dump());
    return static_cast<float>(d);
}

// An integer suits a float operation because ArgTraits<float> converts it. The reverse is
// reported: ArgTraits<int> would turn 2.5 into 0, not 2. An operation without a parameter accepts
// any argument and ignores it.
std::string ArgMismatch(ArgKind kind, const OpArg& arg) {
    if (std::holds_alternative<std::monostate>(arg)) return "";
    switch (kind) {
        case ArgKind::None:
            return "";
        case ArgKind::Int:
            return std::holds_alternative<int>(arg) ? "" : "an integer";
        case ArgKind::Float:
            return std::holds_alternative<int>(arg) || std::holds_alternative<float>(arg)
                       ? ""
                       : "a number";
        case ArgKind::Bool:
            return std::holds_alternative<bool>(arg) ? "" : "true or false";
        case ArgKind::String:
            return std::holds_alternative<std::string>(arg) ? "" : "a string";
        case ArgKind::Object:
            return std::holds_alternative<Ref<GameObject>>(arg) ? "" : "{\"object\": path}";
    }
    return "";
}

int JsonInt(const Json& j) {
    if (!j.is_number_integer()) ThrowType("an integer", j);
    // Unsigned values are compared as unsigned: 18446744073709551615 read as signed would wrap to
    // -1 and pass the range test. A number written as 3.0 has already failed above, as it is
    // stored as a float.
    if (j.is_number_unsigned()
            ? j.get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX)
            : (j.get<std::int64_t>() < INT_MIN || j.get<std::int64_t>() > INT_MAX))
        throw AssetError("expected an integer within the 32-bit range, found " + j.dump());
    return static_cast<int>(j.get<std::int64_t>());
}

// A game object gives its path, and a Toggle component gives its object's path followed by
// ":Toggle". Null, or a component without a game object, is saved as JSON null.
Json SaveObjectPath(Object* o) {
    if (!o) return nullptr;
    if (auto* g = dynamic_cast<GameObject*>(o)) return g->Path();
    if (auto* c = dynamic_cast<Component*>(o)) {
        if (!c->gameObject()) return nullptr;
        return c->gameObject()->Path() + ":" + (c->type() ? c->type()->name : "?");
    }
    return nullptr;
}

// Base type names match too, so a component can be referred to by the name of a registered base. A
// component without a type matches nothing.
bool ComponentIsNamed(Component* c, const std::string& name) {
    for (const ComponentType* t = c->type(); t; t = t->base) {
        if (t->name == name) return true;
    }
    return false;
}

}  // namespace detail

void FieldCodec<Vec4>::Load(Vec4& v, const Json& j, LoadContext&) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        // Counts the channels read; with seven characters alpha keeps its preset 255. "#ff8000"
        // yields 255, 128, 0 and becomes about (1, 0.502, 0, 1), while "#ff80zz" stops at two and
        // is refused.
        const int n = (s.size() == 7 || s.size() == 9) && s[0] == '#'
                          ? std::sscanf(s.c_str() + 1, "%02x%02x%02x%02x", &r, &g, &b, &a)
                          : 0;
        if (n < 3)
            throw AssetError("expected a colour \"#rrggbb\" or \"#rrggbbaa\", found \"" + s + "\"");
        v = Vec4(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
        return;
    }
    if (j.is_array() && j.size() == 3) {
        VecCodec<3>::Load(v, j);
        // Three components carry no alpha, so the colour is made opaque.
        v.w = 1.0f;
        return;
    }
    VecCodec<4>::Load(v, j);
}

void FieldCodec<LayerMask>::Load(LayerMask& v, const Json& j, LoadContext&) {
    if (j.is_number_integer()) {
        // An integer is the mask itself, not a layer number: 4 selects layer 2.
        v.value = j.get<int>();
        return;
    }
    if (!j.is_array()) detail::ThrowType("a layer mask (integer or array of layer names)", j);
    // The names replace the previous mask instead of adding to it, so an empty array selects no
    // layer. Names at layers 0 and 2 give 1 | 4 = 5.
    v.value = 0;
    for (const auto& e : j) {
        if (!e.is_string()) detail::ThrowType("a layer name", e);
        const int layer = Layers::NameToLayer(e.get<std::string>());
        if (layer < 0) throw AssetError("unknown layer \"" + e.get<std::string>() + "\"");
        v.value |= 1 << layer;
    }
}

// Null and an empty string both leave an empty path. The test for ".." covers the whole text, so a
// file name such as "a..b" is refused as well. The old path stays in place when a value is
// refused.
void FieldCodec<AssetRef>::Load(AssetRef& v, const Json& j, LoadContext&) {
    if (j.is_null()) {
        v.path.clear();
        return;
    }
    if (!j.is_string()) detail::ThrowType("an asset path", j);
    const std::string p = j.get<std::string>();
    // Asset paths stay inside assets/: no absolute paths, no parent steps.
    if (!p.empty() && (p[0] == '/' || p.find("..") != std::string::npos))
        throw AssetError("asset path \"" + p + "\" must be relative to assets/ without \"..\"");
    v.path = p;
}

}  // namespace zelvo::engine
