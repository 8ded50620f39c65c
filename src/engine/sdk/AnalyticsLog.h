#pragma once
// Where the analytics stand-ins write what they receive: one JSON object a line,
// {"time": <real seconds since start>, "sdk": "...", "name": "...", "fields": {...}}.
// The file is the engine option "analytics_log" (--analytics-log FILE), else, in a windowed
// run, analytics.jsonl in the player's data folder; a headless run without the option keeps
// the records in memory only. A file that cannot be opened or written is reported once and
// the game goes on (the records stay in memory).
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"

namespace zelvo::engine {

class AnalyticsLog {
public:
    explicit AnalyticsLog(std::string path) : path_(std::move(path)) {}

    void Write(double time, const std::string& sdk, const std::string& name, Json fields = {});

    const std::string& path() const { return path_; }
    bool failed() const { return failed_; }
    // Every record written so far (also when there is no file).
    const std::vector<Json>& records() const { return records_; }

    static std::string DefaultPath();  // analytics.jsonl next to the preference store

private:
    std::string path_;
    std::ofstream out_;
    bool opened_ = false;
    bool failed_ = false;
    std::vector<Json> records_;
};

}  // namespace zelvo::engine
