#include "engine/core/Settings.h"

#include <spdlog/spdlog.h>
#include <toml++/toml.h>

#include "engine/core/Engine.h"

namespace zelvo::engine {
namespace {
struct State {
    toml::table table;
    bool loaded = false;
    const Engine* owner = nullptr;
};
State& state() {
    static State s;
    return s;
}

const toml::table& Table() {
    State& s = state();
    Engine* engine = Engine::CurrentOrNull();
    if (!s.loaded || s.owner != engine) {
        s.loaded = true;
        s.owner = engine;
        s.table = toml::table{};
        if (engine) {
            const std::string path =
                engine->config().Option("config", engine->AssetPath("settings.toml"));
            if (std::string err = Settings::Load(path); !err.empty()) spdlog::error("{}", err);
            s.owner = engine;
            s.loaded = true;
        }
    }
    return s.table;
}

toml::node_view<const toml::node> Node(const std::string& key) { return Table().at_path(key); }
}  // namespace

std::string Settings::Load(const std::string& path) {
    State& s = state();
    try {
        s.table = toml::parse_file(path);
    } catch (const toml::parse_error& e) {
        const auto& where = e.source().begin;
        return path + ":" + std::to_string(where.line) + ":" + std::to_string(where.column) + ": " +
               std::string(e.description());
    }
    s.loaded = true;
    s.owner = Engine::CurrentOrNull();
    return "";
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) {
    return Node(key).value_or(fallback);
}

double Settings::GetNumber(const std::string& key, double fallback) {
    auto n = Node(key);
    if (auto d = n.value<double>()) return *d;
    return fallback;
}

bool Settings::GetBool(const std::string& key, bool fallback) {
    return Node(key).value_or(fallback);
}

bool Settings::Has(const std::string& key) { return static_cast<bool>(Node(key)); }

void Settings::Reset() { state() = State{}; }

}  // namespace zelvo::engine
