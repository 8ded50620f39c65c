/*
 * Turns a text description such as "sphere:radius=2" into a mesh and keeps the result for later
 * callers. AllKinds is the table that drives it: a row holds a kind's parameters with their
 * defaults and minimums, and the function that hands the checked values to MeshBuilder. Build
 * splits the text, checks it against the matching row and returns either a mesh or a message. Get
 * puts a mutex and a cache in front of Build, and Triangles goes through Get, so drawing and
 * physics read the same geometry.
 */
#include "engine/render/MeshLibrary.h"

#include <cmath>
#include <functional>
#include <map>
#include <mutex>

#include "engine/core/Description.h"
#include "engine/render/MeshBuilder.h"

namespace zelvo::engine {
namespace {

// Upper limit for the facet counts; other parameters are held to kMaxSize. Both limits are
// inclusive, so segments=1024 still builds.
constexpr float kMaxCount = 1024.0f;
constexpr float kMaxSize = 100000.0f;

struct Param {
    const char* name;
    float fallback;
    float minimum;  // values below are rejected
};

// One row of the table. `build` reads its values with at(), which throws on a missing key, so each
// name it asks for must also stand in `params`; Build fills the map from there.
struct Kind {
    const char* name;
    std::vector<Param> params;
    std::function<Mesh(const std::map<std::string, float>&)> build;
};

// Rounds to the nearest whole number, so segments=23.6 builds 24. The limits are checked on the
// unrounded value: segments=2.6 is rejected where the minimum is 3, although it would round to 3.
int AsInt(float v) { return static_cast<int>(std::lround(v)); }

// The table is built on the first call and never changes afterwards, so references and pointers to
// its rows stay valid for the rest of the run.
const std::vector<Kind>& AllKinds() {
    static const std::vector<Kind> kinds = [] {
        // Smallest size accepted. It lies just above zero, so x=0 or a negative radius is reported
        // as an error and no flat or inside-out shape is built.
        constexpr float tiny = 1e-4f;
        using P = std::map<std::string, float>;
        std::vector<Kind> k;
        k.push_back({"box", {{"x", 1, tiny}, {"y", 1, tiny}, {"z", 1, tiny}}, [](const P& p) {
                         return MeshBuilder::Box({p.at("x"), p.at("y"), p.at("z")});
                     }});
        k.push_back({"roundedbox",
                     {{"x", 1, tiny},
                      {"y", 1, tiny},
                      {"z", 1, tiny},
                      {"radius", 0.1f, 0},
                      {"segments", 2, 1}},
                     [](const P& p) {
                         return MeshBuilder::RoundedBox({p.at("x"), p.at("y"), p.at("z")},
                                                        p.at("radius"), AsInt(p.at("segments")));
                     }});
        k.push_back({"sphere",
                     {{"radius", 0.5f, tiny}, {"segments", 24, 3}, {"rings", 12, 2}},
                     [](const P& p) {
                         return MeshBuilder::Sphere(p.at("radius"), AsInt(p.at("segments")),
                                                    AsInt(p.at("rings")));
                     }});
        k.push_back({"cylinder",
                     {{"radius", 0.5f, tiny}, {"height", 2, tiny}, {"segments", 24, 3}},
                     [](const P& p) {
                         return MeshBuilder::Cylinder(p.at("radius"), p.at("height"),
                                                      AsInt(p.at("segments")));
                     }});
        k.push_back({"cone",
                     {{"radius", 0.5f, tiny}, {"height", 1, tiny}, {"segments", 16, 3}},
                     [](const P& p) {
                         return MeshBuilder::Cone(p.at("radius"), p.at("height"),
                                                  AsInt(p.at("segments")));
                     }});
        // The tube and the halfpipe share one parameter list and one build function; only the
        // default radius, arc and segment count differ. "halfpipe:arc=360" is therefore a full
        // pipe.
        auto tube = [](float radius, float arc, int segments) {
            return std::vector<Param>{{"radius", radius, tiny},
                                      {"thickness", 0.2f, tiny},
                                      {"length", 10, tiny},
                                      {"segments", float(segments), 3},
                                      {"arc", arc, 1}};
        };
        auto buildTube = [](const P& p) {
            // The table sets only a minimum for the arc, so larger values pass the checks and are
            // cut here: arc=720 gives the same closed pipe as arc=360.
            return MeshBuilder::Tube(p.at("radius"), p.at("thickness"), p.at("length"),
                                     AsInt(p.at("segments")), std::min(360.0f, p.at("arc")));
        };
        k.push_back({"tube", tube(1.5f, 360, 24), buildTube});
        k.push_back({"halfpipe", tube(2.0f, 180, 16), buildTube});
        auto ramp = [](const P& p) { return MeshBuilder::Ramp({p.at("x"), p.at("y"), p.at("z")}); };
        k.push_back({"ramp", {{"x", 1, tiny}, {"y", 1, tiny}, {"z", 1, tiny}}, ramp});
        k.push_back({"wedge", {{"x", 1, tiny}, {"y", 1, tiny}, {"z", 1, tiny}}, ramp});
        // The angle may be negative, down to a full turn, because its sign chooses the side the
        // road bends to. A rail of 0, the default, means no side walls.
        k.push_back({"curve",
                     {{"radius", 10, tiny},
                      {"width", 4, tiny},
                      {"thickness", 0.3f, tiny},
                      {"angle", 90, -360},
                      {"segments", 24, 1},
                      {"rail", 0, 0}},
                     [](const P& p) {
                         return MeshBuilder::Curve(p.at("radius"), p.at("width"), p.at("thickness"),
                                                   p.at("angle"), AsInt(p.at("segments")),
                                                   p.at("rail"));
                     }});
        k.push_back(
            {"torus",
             {{"radius", 1, tiny}, {"tube", 0.25f, tiny}, {"segments", 24, 3}, {"sides", 12, 3}},
             [](const P& p) {
                 return MeshBuilder::Torus(p.at("radius"), p.at("tube"), AsInt(p.at("segments")),
                                           AsInt(p.at("sides")));
             }});
        k.push_back(
            {"plane", {{"x", 10, tiny}, {"z", 10, tiny}, {"subdivisions", 1, 1}}, [](const P& p) {
                 return MeshBuilder::Plane(p.at("x"), p.at("z"), AsInt(p.at("subdivisions")));
             }});
        k.push_back({"quad", {{"x", 1, tiny}, {"y", 1, tiny}}, [](const P& p) {
                         return MeshBuilder::Quad(p.at("x"), p.at("y"));
                     }});
        return k;
    }();
    return kinds;
}

std::string KindList() {
    std::string out;
    for (const Kind& k : AllKinds()) out += (out.empty() ? "" : ", ") + std::string(k.name);
    return out;
}

// Builds the mesh of a description, or returns null with `error` set.
std::shared_ptr<Mesh> Build(const std::string& description, std::string& error) {
    // Checks run in a fixed order: first the kind, then each item's name, number, minimum and
    // maximum. The first failure ends the build, so a description with two mistakes reports only
    // the earlier one.
    std::string kindName;
    std::vector<Description::Item> items;
    Description::Split(description, kindName, items);
    const Kind* kind = nullptr;
    for (const Kind& k : AllKinds()) {
        if (kindName == k.name) kind = &k;
    }
    if (!kind) {
        error = "mesh \"" + description + "\": unknown kind \"" + kindName +
                "\" (known: " + KindList() + ")";
        return nullptr;
    }
    std::map<std::string, float> values;
    // Starting from the defaults gives the build function a complete set of values, however few
    // the description names. "box:y=3" becomes x=1, y=3, z=1.
    for (const Param& p : kind->params) values[p.name] = p.fallback;
    // Items are applied in order, so when a key is given twice the later value wins, but the
    // earlier one must still pass the checks.
    for (const Description::Item& item : items) {
        const Param* param = nullptr;
        for (const Param& p : kind->params) {
            if (item.key == p.name) param = &p;
        }
        if (!param) {
            std::string names;
            for (const Param& p : kind->params)
                names += (names.empty() ? "" : ", ") + std::string(p.name);
            error = "mesh \"" + description + "\": " + kind->name + " has no parameter \"" +
                    item.key + "\" (it has: " + names + ")";
            return nullptr;
        }
        float v = 0.0f;
        if (!Description::Number(item.value, v)) {
            error = "mesh \"" + description + "\": " + item.key + " needs a number, got \"" +
                    item.value + "\"";
            return nullptr;
        }
        if (v < param->minimum) {
            error = "mesh \"" + description + "\": " + item.key + " must be at least " +
                    std::to_string(param->minimum) + ", got " + item.value;
            return nullptr;
        }
        // Counts make vertices (3e9 segments would not fit memory); sizes stay in a world.
        const bool count = item.key == "segments" || item.key == "rings" || item.key == "sides" ||
                           item.key == "subdivisions";
        // Counts are recognised by parameter name, so a new count parameter under another name
        // would get the far larger size limit unless it is added to the test above.
        const float maximum = count ? kMaxCount : kMaxSize;
        if (v > maximum) {
            error = "mesh \"" + description + "\": " + item.key + " must be at most " +
                    std::to_string(static_cast<int>(maximum)) + ", got " + item.value;
            return nullptr;
        }
        values[item.key] = v;
    }
    // The mesh carries its description as its name. MeshLod parses that name again to derive
    // coarser builds, so it has to remain a valid description.
    auto mesh = std::make_shared<Mesh>(kind->build(values));
    mesh->name = description;
    return mesh;
}

}  // namespace

// The lock is held through the build, so two threads asking for the same new description get one
// mesh, while other callers wait. The cache key is the exact text: "sphere" and
// "sphere:radius=0.5" are equal in shape but are stored as two meshes. Entries are never removed.
MeshPtr MeshLibrary::Get(const std::string& description, std::string* error) {
    static std::mutex mutex;
    static std::map<std::string, MeshPtr> cache;
    const std::lock_guard lock(mutex);
    // A hit returns without touching `error`, so a caller should go by the null result and not by
    // the text in its string.
    if (auto it = cache.find(description); it != cache.end()) return it->second;
    std::string why;
    MeshPtr mesh = Build(description, why);
    // Failures are not cached: a bad description is parsed again, and its message made again, on
    // each call.
    if (!mesh) {
        if (error) *error = why;
        return nullptr;
    }
    cache.emplace(description, mesh);
    return mesh;
}

// Copies the arrays out, replacing what the caller's vectors held, so changes made there do not
// reach the shared mesh. The reason for a failure is dropped, because Get is called without an
// error string.
bool MeshLibrary::Triangles(const std::string& description, std::vector<Vec3>& vertices,
                            std::vector<std::uint32_t>& indices) {
    const MeshPtr mesh = Get(description);
    if (!mesh) return false;
    vertices = mesh->positions;
    indices = mesh->indices;
    return true;
}

// Names come in table order, and the alias "wedge" is listed beside "ramp".
std::vector<std::string> MeshLibrary::Kinds() {
    std::vector<std::string> out;
    for (const Kind& k : AllKinds()) out.emplace_back(k.name);
    return out;
}

}  // namespace zelvo::engine
