#pragma once
// The game's settings file (TOML): identifiers of the outside services, web addresses and
// tunables that are not scene data. Read once per engine from the "config" option or
// assets/settings.toml, and kept by that engine alone; keys are dotted paths
// ("links.privacy_policy"). Without a running engine every key reads as absent.
#include <optional>
#include <string>
#include <vector>

namespace zelvo::engine {

class Settings {
public:
    // Loads `path` as the current engine's settings; returns an error text naming the file
    // and the problem, or "" (the file is only checked when no engine runs).
    static std::string Load(const std::string& path);
    // The current engine's settings file (loaded on first use).
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static double GetNumber(const std::string& key, double fallback = 0.0);
    static bool GetBool(const std::string& key, bool fallback = false);
    static bool Has(const std::string& key);
    // What the key holds: "string", "integer", "float", "boolean", "array", "table", or ""
    // when it is absent (so a reader can tell a wrong type from a missing key).
    static std::string TypeOf(const std::string& key);
    // An array of strings; nullopt when the key is absent, not an array or holds a non-string.
    static std::optional<std::vector<std::string>> GetStrings(const std::string& key);
};

}  // namespace zelvo::engine
