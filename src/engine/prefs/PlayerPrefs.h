#pragma once
// The game's access to the preference store of the current engine (see PrefsStore for the
// type rule): every write is visible to the next read at once; Save() makes it durable now.
#include <string>

namespace zelvo::engine {

class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int absent = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float absent = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& absent = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    // The flush: commits at once, durably.
    static void Save();
};

}  // namespace zelvo::engine
