/*
 * Compares a settings file with a schema file, both TOML, where the schema mirrors the nesting of
 * the settings and holds a type name at each leaf. Check parses the two, then CheckSchema
 * validates the type names and CheckTable walks the settings beside the schema. Both walks recurse
 * into tables and append to one list of problems, so a single run reports several mistakes. Only a
 * file that can't be read or parsed ends the check early.
 */
#include "engine/core/SettingsSchema.h"

#include <toml++/toml.h>

#include <algorithm>
#include <iterator>

#include "engine/core/TextFile.h"

namespace zelvo::engine {
namespace {

LoadResult Parse(const std::string& path, toml::table& out) {
    std::string text;
    if (LoadResult r = TextFile::Read(path, text); r.failed()) return r;
    try {
        out = toml::parse(text, path);
    } catch (const toml::parse_error& e) {
        const auto& where = e.source().begin;
        return LoadResult::Fail(path + ":" + std::to_string(where.line) + ":" +
                                std::to_string(where.column) + ": " + std::string(e.description()));
    }
    return LoadResult::Ok();
}

// Worded to follow "found " in a problem text, and in the same style as the phrases from Expect.
const char* KindOf(const toml::node& n) {
    if (n.is_table()) return "a table";
    if (n.is_array()) return "an array";
    if (n.is_string()) return "a string";
    if (n.is_integer()) return "an integer";
    if (n.is_floating_point()) return "a number";
    if (n.is_boolean()) return "true or false";
    return "a date or time";
}

// "" when `value` fits `type`, else what was expected.
std::string Expect(const std::string& type, const toml::node& value) {
    if (type == "string") return value.is_string() ? "" : "a string";
    if (type == "url") {
        const auto s = value.value<std::string>();
        // rfind with position 0 matches only at the start, so this is a prefix test. It is
        // case-sensitive and does not look at the rest of the address.
        return s && (s->rfind("http://", 0) == 0 || s->rfind("https://", 0) == 0)
                   ? ""
                   : "an http:// or https:// address";
    }
    if (type == "number") {
        const auto d = value.value<double>();
        // TOML permits inf and nan as floats, hence the isfinite test. Integers are accepted too,
        // so both 5 and 5.0 are numbers.
        return (value.is_integer() || value.is_floating_point()) && d && std::isfinite(*d)
                   ? ""
                   : "a finite number";
    }
    // No conversion here: 5.0 is a float in TOML and is rejected.
    if (type == "integer") return value.is_integer() ? "" : "an integer";
    if (type == "bool") return value.is_boolean() ? "" : "true or false";
    if (type == "strings") {
        const toml::array* a = value.as_array();
        // An empty list is a list of strings too (toml++ calls it not homogeneous).
        return a && (a->empty() || a->is_homogeneous(toml::node_type::string))
                   ? ""
                   : "an array of strings";
    }
    // An unknown type name accepts the value, because CheckSchema already reports the name itself
    // against the schema file.
    return "";
}

void CheckTable(const toml::table& settings, const toml::table& schema, const std::string& prefix,
                const std::string& file, std::vector<std::string>& problems) {
    // Driven by the settings, so a key that appears only in the schema raises no problem.
    for (const auto& [k, value] : settings) {
        // The prefix carries the path of the enclosing tables: inside "links" it is "links.",
        // which makes "links.privacy_policy".
        const std::string key = prefix + std::string(k.str());
        const toml::node* rule = schema.get(k.str());
        if (!rule) {
            problems.push_back(file + ": unknown key \"" + key + "\"");
            // An unknown table is reported once by its own key; its contents are not visited.
            continue;
        }
        if (const toml::table* sub = rule->as_table()) {
            if (const toml::table* given = value.as_table()) {
                CheckTable(*given, *sub, key + ".", file, problems);
            } else {
                problems.push_back(file + ": \"" + key + "\" should be a table, found " +
                                   KindOf(value));
            }
            continue;
        }
        // A rule that is not a string becomes an empty type name, which Expect lets pass;
        // CheckSchema has reported it by then.
        const std::string want = Expect(rule->value_or(std::string()), value);
        if (!want.empty())
            problems.push_back(file + ": \"" + key + "\" should be " + want + ", found " +
                               KindOf(value));
    }
}

// A schema that names a type nobody checks would let anything through.
void CheckSchema(const toml::table& schema, const std::string& prefix, const std::string& file,
                 std::vector<std::string>& problems) {
    for (const auto& [k, rule] : schema) {
        const std::string key = prefix + std::string(k.str());
        if (const toml::table* sub = rule.as_table()) {
            CheckSchema(*sub, key + ".", file, problems);
            continue;
        }
        const auto type = rule.value<std::string>();
        // A leaf must be a string equal to one of kTypes, so a misspelt type, a number or an array
        // is reported.
        if (!type || std::find(std::begin(SettingsSchema::kTypes), std::end(SettingsSchema::kTypes),
                               *type) == std::end(SettingsSchema::kTypes))
            problems.push_back(file + ": \"" + key +
                               "\" names no known type (string, url, number, integer, bool, "
                               "strings)");
    }
}

}  // namespace

SettingsSchema::Report SettingsSchema::Check(const std::string& settingsPath,
                                             const std::string& schemaPath) {
    Report report;
    toml::table schema, settings;
    // A failure here is returned in report.read with no problems listed, so callers need to look
    // at read before taking an empty list as success.
    if (LoadResult r = Parse(schemaPath, schema); r.failed()) {
        report.read = r;
        return report;
    }
    if (LoadResult r = Parse(settingsPath, settings); r.failed()) {
        report.read = r;
        return report;
    }
    // Runs first, so mistakes in the schema come before the settings problems in the list.
    CheckSchema(schema, "", schemaPath, report.problems);
    CheckTable(settings, schema, "", settingsPath, report.problems);
    return report;
}

}  // namespace zelvo::engine
