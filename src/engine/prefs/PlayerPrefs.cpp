/*
 * Forwards the game's static calls to the PrefsStore of the current engine, looked up anew on each
 * call by Store, so no pointer is kept past an engine. Where no store is found, reads give the
 * caller's `absent` value, HasKey gives false and writes are dropped, with an error in the log.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <spdlog/spdlog.h>

#include "engine/prefs/PrefsModule.h"

namespace zelvo::engine {
namespace {

// `operation` and `key` serve only the error text; the returned pointer is borrowed from the
// module.
PrefsStore* Store(const std::string& key, const char* operation) {
    if (PrefsModule* prefs = PrefsModule::Current()) return &prefs->store();
    spdlog::error("PlayerPrefs.{}(\"{}\"): no engine with a preference store is running", operation,
                  key);
    return nullptr;
}

}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int absent) {
    PrefsStore* s = Store(key, "GetInt");
    return s ? s->GetInt(key, absent) : absent;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    if (PrefsStore* s = Store(key, "SetInt")) s->SetInt(key, value);
}

float PlayerPrefs::GetFloat(const std::string& key, float absent) {
    PrefsStore* s = Store(key, "GetFloat");
    return s ? s->GetFloat(key, absent) : absent;
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    if (PrefsStore* s = Store(key, "SetFloat")) s->SetFloat(key, value);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& absent) {
    PrefsStore* s = Store(key, "GetString");
    return s ? s->GetString(key, absent) : absent;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    if (PrefsStore* s = Store(key, "SetString")) s->SetString(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    PrefsStore* s = Store(key, "HasKey");
    return s && s->HasKey(key);
}

void PlayerPrefs::Save() {
    // Save concerns the whole store, so the empty key merely fills the log text.
    if (PrefsStore* s = Store("", "Save")) s->Flush();
}

}  // namespace zelvo::engine
