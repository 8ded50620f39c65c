/*
 * Answers typed lookups by dotted key from a TOML table stored in the current engine's local
 * state. Getters go through Node to Table, which reads the file on the first lookup, while Load
 * replaces the table explicitly. A getter that finds no usable value returns the caller's
 * fallback, so a missing key and a wrong type look alike unless TypeOf is asked.
 */
#include "engine/core/Settings.h"

#include <spdlog/spdlog.h>
#include <toml++/toml.h>

#include "engine/core/Engine.h"
#include "engine/core/OptionKeys.h"
#include "engine/core/TextFile.h"

namespace zelvo::engine {
namespace {
// The settings file of one engine, read on first use.
struct SettingsState {
    toml::table table;
    bool loaded = false;
};

// Returns "" on success, otherwise a message such as "settings.toml:3:7: " followed by the
// parser's description. The target is assigned only after a successful parse, so it keeps its old
// content on failure.
std::string Parse(const std::string& path, toml::table& into) {
    std::string text;
    if (const LoadResult r = TextFile::Read(path, text); r.failed()) return r.message();
    try {
        into = toml::parse(text, path);
    } catch (const toml::parse_error& e) {
        const auto& where = e.source().begin;
        return path + ":" + std::to_string(where.line) + ":" + std::to_string(where.column) + ": " +
               std::string(e.description());
    }
    return "";
}

const toml::table& Table() {
    static const toml::table kNone;
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return kNone;
    SettingsState& s = engine->Local<SettingsState>();
    if (!s.loaded) {
        // Set before reading, so a missing or broken file is logged once and later lookups use the
        // empty table instead of trying again.
        s.loaded = true;
        const std::string path =
            engine->config().Option(option::kConfig, engine->AssetPath("settings.toml"));
        if (std::string err = Parse(path, s.table); !err.empty()) spdlog::error("{}", err);
    }
    return s.table;
}

// The view points into the engine's table, so it must not be kept across a Load.
toml::node_view<const toml::node> Node(const std::string& key) { return Table().at_path(key); }
}  // namespace

std::string Settings::Load(const std::string& path) {
    // Parsed into a local table first, so a faulty file leaves the current settings untouched.
    toml::table table;
    if (std::string err = Parse(path, table); !err.empty()) return err;
    if (Engine* engine = Engine::CurrentOrNull()) {
        SettingsState& s = engine->Local<SettingsState>();
        s.table = std::move(table);
        // Keeps Table() from reading the default file over what was just loaded.
        s.loaded = true;
    }
    return "";
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) {
    return Node(key).value_or(fallback);
}

double Settings::GetNumber(const std::string& key, double fallback) {
    auto n = Node(key);
    // toml++ also converts integers here, so a value written as 3 reads as 3.0.
    if (auto d = n.value<double>()) return *d;
    return fallback;
}

bool Settings::GetBool(const std::string& key, bool fallback) {
    return Node(key).value_or(fallback);
}

// Tests for presence alone: a key holding false or 0 counts as present.
bool Settings::Has(const std::string& key) { return static_cast<bool>(Node(key)); }

std::string Settings::TypeOf(const std::string& key) {
    auto n = Node(key);
    if (!n) return "";
    switch (n.type()) {
        case toml::node_type::string:
            return "string";
        case toml::node_type::integer:
            return "integer";
        case toml::node_type::floating_point:
            return "float";
        case toml::node_type::boolean:
            return "boolean";
        case toml::node_type::array:
            return "array";
        case toml::node_type::table:
            return "table";
        // Absence was ruled out above, which leaves TOML's date, time and date-time types.
        default:
            return "date or time";
    }
}

std::optional<std::vector<std::string>> Settings::GetStrings(const std::string& key) {
    const toml::array* array = Node(key).as_array();
    if (!array) return std::nullopt;
    std::vector<std::string> out;
    for (const toml::node& item : *array) {
        const auto text = item.value<std::string>();
        // One wrong item rejects the whole list: ["a", 3] gives nullopt, whereas an empty array
        // gives an empty vector.
        if (!text) return std::nullopt;
        out.push_back(*text);
    }
    return out;
}

}  // namespace zelvo::engine
