/*
 * Translates between layer names, indices and bit masks. Each engine has its own table, which
 * starts with the built-in names and can be changed by a layer file or by SetName. Lookups take no
 * engine: they read the table of the current one, or the built-in names when there is none.
 */
#include "engine/core/Layers.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"

namespace zelvo::engine {
namespace {
using Names = std::array<std::string, Layers::kCount>;

Names BuiltIn() {
    Names a;
    a[0] = "Default";
    a[1] = "TransparentFX";
    a[2] = "Ignore Raycast";
    a[4] = "Water";
    a[5] = "UI";
    return a;
}

// One engine's layer names (its assets' layer file over the built-in ones).
struct LayerTable {
    Names names = BuiltIn();
};

const Names& ReadNames() {
    static const Names kBuiltIn = BuiltIn();
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->Local<LayerTable>().names : kBuiltIn;
}

LoadResult ReadFile(const std::string& path, Names& into) {
    std::ifstream in(path);
    if (!in) return LoadResult::Fail(path + ": cannot open the layer file");
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    // Parsing without exceptions marks bad JSON as discarded, so that is tested first; `contains`
    // is false for anything but an object, which guards the indexing after it.
    if (j.is_discarded() || !j.contains("layers") || !j["layers"].is_array() ||
        j["layers"].size() > Layers::kCount) {
        return LoadResult::Fail(path + ": expected {\"layers\": [up to 32 names]}");
    }
    // Filled as a copy, so a bad entry leaves the table untouched. A shorter list keeps the
    // remaining names: two entries replace layers 0 and 1, and 4 stays "Water".
    Names names = into;
    for (std::size_t i = 0; i < j["layers"].size(); ++i) {
        if (!j["layers"][i].is_string())
            return LoadResult::Fail(path + ":/layers/" + std::to_string(i) + " is not a string");
        names[i] = j["layers"][i].get<std::string>();
    }
    into = std::move(names);
    return LoadResult::Ok();
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    const auto& n = ReadNames();
    for (int i = 0; i < kCount; ++i) {
        // Unnamed layers hold an empty string; without this test, looking up "" would return the
        // first of them.
        if (!n[i].empty() && n[i] == name) return i;
    }
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string empty;
    return layer >= 0 && layer < kCount ? ReadNames()[layer] : empty;
}

int Layers::GetMask(std::initializer_list<std::string_view> list) {
    int mask = 0;
    for (auto name : list) {
        const int l = NameToLayer(name);
        // Unknown names add nothing. With the built-in names, "Water" and "UI" give 16 | 32 = 48.
        if (l >= 0) mask |= 1 << l;
    }
    return mask;
}

void Layers::SetName(Engine& engine, int layer, std::string name) {
    if (layer >= 0 && layer < kCount) engine.Local<LayerTable>().names[layer] = std::move(name);
}

LoadResult Layers::LoadFile(Engine& engine, const std::string& path) {
    return ReadFile(path, engine.Local<LayerTable>().names);
}

LoadResult Layers::LoadForEngine(Engine& engine) {
    const std::string option = engine.config().Option("layers");
    // A file named by the option must exist, or loading fails; only the default file may be
    // absent.
    if (!option.empty()) return LoadFile(engine, option);
    const std::string path = engine.AssetPath("layers.json");
    if (!std::filesystem::exists(path)) return LoadResult::Ok();  // the built-in names
    return LoadFile(engine, path);
}

}  // namespace zelvo::engine
