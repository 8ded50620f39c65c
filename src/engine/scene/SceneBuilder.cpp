/*
 * Builds game objects from JSON scene and prefab files. BuildFile loads a file and BuildObject
 * makes each object with its components and children; a prefab instance leads back into BuildFile,
 * so the two recurse. References and checks are queued with their place in the file, because a
 * target may be built later, and Resolve handles them once building is done. Errors carry the file
 * and a JSON pointer. New objects start dormant and are recorded: Discard releases them, while
 * MakeLive brings a finished tree to life.
 */
#include "engine/scene/SceneBuilder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFile.h"
#include "engine/core/TextFile.h"

namespace zelvo::engine {

namespace {
// Works in one pass, so the tilde written for a slash is not escaped again: "a/b~c" becomes
// "a~1b~0c".
std::string Escape(const std::string& key) {
    // JSON pointer escaping: "~" -> "~0", "/" -> "~1".
    std::string out;
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

// The cast is needed where char is signed: bytes of non-ASCII UTF-8 text are negative there and
// would count as control characters.
bool HasControlCharacters(const std::string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// BuildObject rejects keys outside this list, so a misspelt key is reported instead of ignored. A
// newly supported key has to be added here as well.
const char* kObjectKeys[] = {"name",  "tag",        "layer",    "active", "position", "rotation",
                             "scale", "components", "children", "prefab", "set"};
}  // namespace

// Always throws, so callers rely on control not coming back and need no return after it.
void SceneBuilder::Fail(const std::string& file, const std::string& pointer,
                        const std::string& what) const {
    std::string where = file + ":" + (pointer.empty() ? "/" : pointer);
    // Searches from the innermost file outwards for the first one that differs from the failing
    // file, which is the one that instanced it. An error in a.json used by s.json reads
    // "a.json:/root (instanced from s.json): ...".
    for (auto it = fileStack_.rbegin(); it != fileStack_.rend(); ++it) {
        if (*it != file) {
            where += " (instanced from " + *it + ")";
            break;
        }
    }
    throw AssetError(where + ": " + what);
}

// Returns a reference into cache_. BuildFile keeps using it while nested prefabs append more
// entries, so cache_ must be a container that leaves its elements in place when it grows.
const Json& SceneBuilder::LoadJson(const std::string& assetPath) {
    for (const auto& [p, j] : cache_) {
        if (p == assetPath) return j;
    }
    if (assetPath.empty() || assetPath[0] == '/' || assetPath.find("..") != std::string::npos)
        Fail(assetPath, "", "asset paths are relative to assets/ and may not contain \"..\"");
    if (HasControlCharacters(assetPath))
        Fail(assetPath, "", "an asset path may not contain control characters");
    const std::string full = Engine::Current().AssetPath(assetPath);
    // With an error code the test returns false on a failed lookup instead of throwing a
    // filesystem exception, so the failure is reported through Fail.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(full, ec))
        Fail(assetPath, "", "cannot open the file (" + full + ": not a regular file)");
    std::string text;
    if (const LoadResult r = TextFile::Read(full, text, TextFile::kAssetLimit); r.failed())
        Fail(assetPath, "", "cannot open the file (" + r.message() + ")");
    Json j;
    if (const LoadResult r = JsonFile::Parse(text, j); r.failed()) Fail(assetPath, "", r.message());
    // Reached only after a successful parse, so a bad file is never cached.
    cache_.emplace_back(assetPath, std::move(j));
    return cache_.back().second;
}

std::vector<GameObject*> SceneBuilder::BuildFile(const std::string& assetPath, Transform* parent) {
    // fileStack_ holds the files being built right now, so this catches indirect cycles such as A,
    // B, A. Using one prefab twice side by side is fine, since its entry is popped in between.
    if (std::find(fileStack_.begin(), fileStack_.end(), assetPath) != fileStack_.end())
        Fail(assetPath, "", "instancing cycle: the file instances itself");
    const Json& doc = LoadJson(assetPath);
    fileStack_.push_back(assetPath);
    // Pops the entry on each way out, including the exceptions from Fail; a leftover entry would
    // later look like a cycle. The push comes after LoadJson, so a file that cannot be loaded is
    // reported with the file that asked for it.
    struct Pop {
        std::vector<std::string>& stack;
        ~Pop() { stack.pop_back(); }
    } pop{fileStack_};
    std::vector<GameObject*> top;
    if (!doc.is_object()) Fail(assetPath, "", "expected an object with \"objects\" or \"root\"");
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        // "comment" is accepted and otherwise ignored.
        if (it.key() != "objects" && it.key() != "root" && it.key() != "comment")
            Fail(assetPath, "/" + Escape(it.key()), "unknown key");
    }
    if (doc.contains("root")) {
        top.push_back(BuildObject(doc["root"], assetPath, "/root", parent));
    } else if (doc.contains("objects")) {
        const Json& list = doc["objects"];
        if (!list.is_array()) Fail(assetPath, "/objects", "expected an array of objects");
        for (std::size_t i = 0; i < list.size(); ++i)
            top.push_back(BuildObject(list[i], assetPath, "/objects/" + std::to_string(i), parent));
    } else {
        Fail(assetPath, "", "expected \"objects\" (a scene) or \"root\" (a prefab)");
    }
    return top;
}

// The order of the steps matters. The object or prefab instance comes first, then its own fields,
// components and children, and "set" last, so overrides win over the prefab's values and can also
// reach children added here.
GameObject* SceneBuilder::BuildObject(const Json& j, const std::string& file,
                                      const std::string& pointer, Transform* parent) {
    if (!j.is_object()) Fail(file, pointer, "expected an object");
    // Children and prefab instances nest at most kMaxObjectDepth deep, so building (and every
    // walk of the tree later) stays far from the stack's end.
    if (depth_ >= kMaxObjectDepth)
        Fail(file, pointer,
             "objects are nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    // Restores the depth on exceptions too. A prefab instance uses two levels, one for the entry
    // that names it and one for the prefab's root.
    struct Deeper {
        int& depth;
        explicit Deeper(int& d) : depth(d) { ++depth; }
        ~Deeper() { --depth; }
        Deeper(const Deeper&) = delete;
        Deeper& operator=(const Deeper&) = delete;
    } deeper(depth_);
    if (!j.contains("prefab") && j.contains("set"))
        Fail(file, pointer + "/set",
             "\"set\" overrides the fields of a prefab instance; this object has no \"prefab\"");
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), it.key()) ==
            std::end(kObjectKeys))
            Fail(file, pointer + "/" + Escape(it.key()), "unknown object key");
    }
    GameObject* g = nullptr;
    const bool isInstance = j.contains("prefab");
    if (isInstance) {
        if (!j["prefab"].is_string()) Fail(file, pointer + "/prefab", "expected a file path");
        const std::string prefab = j["prefab"].get<std::string>();
        if (HasControlCharacters(prefab))
            Fail(file, pointer + "/prefab",
                 "a file path may not contain control characters (\"" + prefab + "\")");
        std::vector<GameObject*> made;
        try {
            made = BuildFile(prefab, parent);
        } catch (const AssetError& e) {
            // Only a failure to open this very prefab is reworded, to point at the line that names
            // it. Other errors pass through unchanged, as they already give a more exact place
            // inside the prefab.
            if (e.message().rfind(prefab + ":", 0) == 0 &&
                e.message().find("cannot open") != std::string::npos)
                Fail(file, pointer + "/prefab", "missing prefab \"" + prefab + "\"");
            throw;
        }
        if (made.size() != 1)
            Fail(file, pointer + "/prefab", "a prefab file must hold one \"root\" object");
        g = made.front();
    } else {
        // A name that is not a string gets the fallback here and is reported by ApplyCommon below.
        const std::string name = j.contains("name") && j["name"].is_string()
                                     ? j["name"].get<std::string>()
                                     : std::string("GameObject");
        g = scene_.CreateDormant(name);
        // Recorded at once, so an error in any later step still leaves the object on the list that
        // Discard works through.
        created_.push_back(g);
        if (parent) g->transform()->SetParent(parent, false);
    }
    // For an instance this replaces the values of the prefab's root, such as its position, with
    // those given here.
    ApplyCommon(g, j, file, pointer, isInstance);
    if (j.contains("components")) AddComponents(g, j["components"], file, pointer + "/components");
    if (j.contains("children")) {
        const Json& kids = j["children"];
        if (!kids.is_array()) Fail(file, pointer + "/children", "expected an array of objects");
        // Under an instance these are added to whatever children the prefab already has.
        for (std::size_t i = 0; i < kids.size(); ++i)
            BuildObject(kids[i], file, pointer + "/children/" + std::to_string(i), g->transform());
    }
    if (isInstance && j.contains("set")) {
        const Json& set = j["set"];
        if (!set.is_object())
            Fail(file, pointer + "/set", "expected {path: {Component: {field: value}}}");
        for (auto it = set.begin(); it != set.end(); ++it) {
            const std::string sp = pointer + "/set/" + Escape(it.key());
            // "." means the root of the instance; other keys are looked up below it.
            GameObject* target = it.key() == "." ? g : g->FindChild(it.key());
            if (!target) Fail(file, sp, "no object \"" + it.key() + "\" in the instance");
            if (!it.value().is_object()) Fail(file, sp, "expected {Component: {field: value}}");
            for (auto c = it.value().begin(); c != it.value().end(); ++c) {
                const std::string cp = sp + "/" + Escape(c.key());
                // This key addresses the fields of the object itself, such as name or position,
                // rather than a component.
                if (c.key() == "GameObject") {
                    ApplyCommon(target, c.value(), file, cp, false);
                    continue;
                }
                Component* comp = nullptr;
                // Takes the first component that matches the name and skips those without type
                // information.
                for (const auto& owned : target->components()) {
                    if (owned->type() && detail::ComponentIsNamed(owned.get(), c.key())) {
                        comp = owned.get();
                        break;
                    }
                }
                if (!comp) Fail(file, cp, "the object has no component \"" + c.key() + "\"");
                // Passing false means "type" gets no special treatment: an override cannot change
                // what a component is.
                SetFields(comp, c.value(), file, cp, false);
            }
        }
    }
    return g;
}

// Changes only what the JSON mentions, which lets the same code fill a new object and override
// parts of a prefab instance.
void SceneBuilder::ApplyCommon(GameObject* g, const Json& j, const std::string& file,
                               const std::string& pointer, bool isInstance) {
    // Reads three numbers, or for scale also a single one: 2 becomes (2, 2, 2). Errors from
    // JsonFloat do not know their place in the file, so they are caught and raised again through
    // Fail.
    auto vec3 = [&](const char* key, Vec3& out) {
        const Json& v = j[key];
        if (std::string(key) == "scale" && v.is_number()) {
            try {
                out = Vec3(detail::JsonFloat(v));
            } catch (const AssetError& e) {
                Fail(file, pointer + "/" + key, e.message());
            }
            return;
        }
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
            !v[2].is_number())
            Fail(file, pointer + "/" + key, "expected an array of 3 numbers");
        try {
            out = Vec3(detail::JsonFloat(v[0]), detail::JsonFloat(v[1]), detail::JsonFloat(v[2]));
        } catch (const AssetError& e) {
            Fail(file, pointer + "/" + key, e.message());
        }
    };
    if (j.contains("name")) {
        if (!j["name"].is_string()) Fail(file, pointer + "/name", "expected a string");
        g->name = j["name"].get<std::string>();
    }
    if (j.contains("tag")) {
        if (!j["tag"].is_string()) Fail(file, pointer + "/tag", "expected a string");
        g->tag = j["tag"].get<std::string>();
    }
    if (j.contains("layer")) {
        const Json& l = j["layer"];
        // The type is tested before the value is read, so fractions, unknown names and numbers
        // outside 0 to 31 all end in the same error below.
        if (l.is_number_integer() && l.get<int>() >= 0 && l.get<int>() < 32) {
            g->layer = l.get<int>();
        } else if (l.is_string() && Layers::NameToLayer(l.get<std::string>()) >= 0) {
            g->layer = Layers::NameToLayer(l.get<std::string>());
        } else {
            Fail(file, pointer + "/layer", "expected a layer name or a number 0-31");
        }
    }
    if (j.contains("active")) {
        if (!j["active"].is_boolean()) Fail(file, pointer + "/active", "expected true or false");
        g->SetActive(j["active"].get<bool>());
    }
    Vec3 v;
    if (j.contains("position")) {
        vec3("position", v);
        g->transform()->SetLocalPosition(v);
    }
    if (j.contains("rotation")) {
        vec3("rotation", v);
        g->transform()->SetLocalEulerAngles(v);
    }
    if (j.contains("scale")) {
        vec3("scale", v);
        g->transform()->SetLocalScale(v);
    }
    (void)isInstance;
}

// Adds components in the order of the list and fills each one before the next is added, so an
// error names the exact index.
void SceneBuilder::AddComponents(GameObject* g, const Json& list, const std::string& file,
                                 const std::string& pointer) {
    if (!list.is_array()) Fail(file, pointer, "expected an array of components");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string p = pointer + "/" + std::to_string(i);
        const Json& cj = list[i];
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
            Fail(file, p, "a component needs \"type\"");
        const std::string typeName = cj["type"].get<std::string>();
        const ComponentType* type = TypeRegistry::Get().Find(typeName);
        if (!type) Fail(file, p + "/type", "unknown component \"" + typeName + "\"");
        Component* c = g->AddComponent(*type);
        if (!c) Fail(file, p, "cannot add component \"" + typeName + "\"");
        // The entry still contains the "type" key read above, so SetFields is told to skip it.
        SetFields(c, cj, file, p, true);
    }
}

// Finds each key in the field table of the component's type and leaves the conversion to the
// field's load function. Fields that are not mentioned keep their values.
void SceneBuilder::SetFields(Component* c, const Json& fields, const std::string& file,
                             const std::string& pointer, bool allowType) {
    if (!fields.is_object()) Fail(file, pointer, "expected an object of fields");
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string& key = it.key();
        const std::string fp = pointer + "/" + Escape(key);
        if (allowType && key == "type") continue;
        // Handled before the field lookup because it goes through SetEnabled instead of a
        // reflected field.
        if (key == "enabled") {
            if (!it.value().is_boolean()) Fail(file, fp, "expected true or false");
            c->SetEnabled(it.value().get<bool>());
            continue;
        }
        const FieldInfo* f = c->type()->FindField(key);
        if (!f) Fail(file, fp, "unknown field \"" + key + "\" of " + c->type()->name);
        // Both must be set before load runs: load receives this builder, and DeferReference and
        // DeferCheck store these members with whatever they queue.
        holder_ = c->gameObject();
        place_ = {file, fp};
        try {
            f->load(c, it.value(), *this);
        } catch (const AssetError& e) {
            const std::string& what = e.message();
            // Codecs report nested places as "/index: problem"; fold them into the pointer.
            std::string sub;
            std::string rest = what;
            // "/2: /1: expected a number" ends as the sub-pointer "/2/1" and the text "expected a
            // number". A part without ": " stops the loop and stays in the text.
            while (!rest.empty() && rest[0] == '/') {
                const auto colon = rest.find(": ");
                if (colon == std::string::npos) break;
                sub += rest.substr(0, colon);
                rest = rest.substr(colon + 2);
            }
            Fail(file, fp + sub, rest + " (field " + c->type()->name + "." + key + ")");
        }
    }
}

// Copies the current holder and place into the entry, since both members will have moved on to
// other fields by the time Resolve runs.
void SceneBuilder::DeferReference(const std::string& path, Picker pick,
                                  std::function<void(Object*)> assign) {
    deferred_.push_back({path, holder_, std::move(pick), std::move(assign), place_});
}

void SceneBuilder::DeferCheck(std::function<void()> check) {
    checks_.push_back({std::move(check), place_});
}

// Splits off an optional component name at the last colon, so "../Door:Light" gives the path
// "../Door" and the component "Light". On failure it returns null and puts the reason in `why`.
GameObject* SceneBuilder::ResolvePath(const std::string& pathIn, GameObject* holder,
                                      std::string& component, std::string& why) const {
    std::string path = pathIn;
    component.clear();
    if (const auto colon = path.rfind(':'); colon != std::string::npos) {
        component = path.substr(colon + 1);
        path = path.substr(0, colon);
    }
    if (path.empty()) {
        why = "an empty path";
        return nullptr;
    }
    // Absolute paths search the whole scene and ignore the holder.
    if (path[0] == '/') {
        GameObject* g = scene_.FindPath(path);
        if (!g) why = "no object at \"" + path + "\"";
        return g;
    }
    // rfind with position 0 is a prefix test. These paths start from the object whose field holds
    // the reference.
    if (path == "." || path.rfind("./", 0) == 0 || path.rfind("..", 0) == 0) {
        Transform* t = holder->transform()->Find(path);
        if (!t) why = "no object at \"" + path + "\" from " + holder->Path();
        return t ? t->gameObject() : nullptr;
    }
    // A bare name is refused rather than taken as relative or absolute.
    why = "a path must start with \"/\" (from the scene root) or \".\" (from this object)";
    return nullptr;
}

// References come first, so the checks see fields that are already assigned. The queues are
// emptied only when everything has passed, because Fail leaves by exception.
void SceneBuilder::Resolve() {
    for (auto& d : deferred_) {
        std::string component, why;
        GameObject* g = ResolvePath(d.path, d.holder, component, why);
        if (!g) Fail(d.place.file, d.place.pointer, "broken reference \"" + d.path + "\": " + why);
        // pick turns the object and the optional component name into the value to assign; a null
        // result counts as a broken reference.
        Object* o = d.pick(g, component, why);
        if (!o)
            Fail(d.place.file, d.place.pointer,
                 "broken reference \"" + d.path + "\": " + g->Path() + " " + why);
        d.assign(o);
    }
    for (auto& c : checks_) {
        try {
            c.check();
        } catch (const AssetError& e) {
            std::string what = e.message();
            std::string sub;
            // As in SetFields, a leading "/index" moves from the message into the pointer, here
            // for one level.
            if (!what.empty() && what[0] == '/') {
                const auto colon = what.find(": ");
                sub = what.substr(0, colon);
                what = what.substr(colon + 2);
            }
            Fail(c.place.file, c.place.pointer + sub, what);
        }
    }
    deferred_.clear();
    checks_.clear();
}

// Cuts the parent and child links of all recorded objects before releasing the first one, so none
// of them still points to an object that has already been released.
void SceneBuilder::Discard() {
    for (auto it = created_.rbegin(); it != created_.rend(); ++it) {
        GameObject* g = *it;
        g->transform()->parent_ = nullptr;
        g->transform()->children_.clear();
    }
    for (GameObject* g : created_) scene_.Release(g);
    created_.clear();
}

// The whole tree is marked live before anything is activated. An object that is inactive in the
// hierarchy becomes live without being activated.
void SceneBuilder::MakeLive(GameObject* object) {
    object->SetLiveTree(true);
    if (object->activeInHierarchy()) object->ActivateTree();
}

}  // namespace zelvo::engine
