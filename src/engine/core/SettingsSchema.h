#pragma once
// The check of the settings file against its schema: a TOML file of the same shape that
// gives each key's type instead of its value (assets/settings.schema.toml; the format is in
// docs/ARCHITECTURE.md). Anyone who adds a setting adds its line to the schema.
#include <string>
#include <vector>

#include "engine/core/LoadResult.h"

namespace zelvo::engine {

class SettingsSchema {
public:
    struct Report {
        // Failed when either file cannot be read or is not valid TOML (the program stops).
        LoadResult read = LoadResult::Ok();
        // Unknown keys and values of the wrong type, one line each naming the key.
        std::vector<std::string> problems;
    };
    // The types a schema may name.
    static constexpr const char* kTypes[] = {"string",  "url",  "number",
                                             "integer", "bool", "strings"};

    static Report Check(const std::string& settingsPath, const std::string& schemaPath);
};

}  // namespace zelvo::engine
