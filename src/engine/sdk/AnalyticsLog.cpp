/*
 * Keeps every analytics record in memory and, when a path is set, appends it as one JSON line to a
 * file. The file is opened on the first write, not on construction. The first failure to open or
 * write sets failed_, after which Write only adds to records_.
 */
#include "engine/sdk/AnalyticsLog.h"

#include <spdlog/spdlog.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/prefs/PrefsStore.h"

namespace zelvo::engine {

std::string AnalyticsLog::DefaultPath() {
    return (std::filesystem::path(PrefsStore::DefaultPath()).parent_path() / "analytics.jsonl")
        .string();
}

void AnalyticsLog::Write(double time, const std::string& sdk, const std::string& name,
                         Json fields) {
    // Time is rounded to milliseconds: 1.23456 becomes 1234.56, then 1235, then 1.235. Null fields
    // become an empty object, so "fields" is an object even when the caller passes none.
    Json record = {{"time", std::round(time * 1000.0) / 1000.0},
                   {"sdk", sdk},
                   {"name", name},
                   {"fields", fields.is_null() ? Json::object() : std::move(fields)}};
    // Invalid UTF-8 in a name must not stop the line from being written.
    const std::string line = record.dump(-1, ' ', false, Json::error_handler_t::replace);
    // Stored before the file checks, so a file failure cannot lose it; the line is dumped first
    // because this moves the record away.
    records_.push_back(std::move(record));
    if (path_.empty() || failed_) return;
    if (!opened_) {
        opened_ = true;
        std::error_code ec;
        const auto folder = std::filesystem::path(path_).parent_path();
        // A bare file name has no parent folder to create. An error here is not reported by
        // itself, since the open below then fails.
        if (!folder.empty()) std::filesystem::create_directories(folder, ec);
        out_.open(path_, std::ios::app);
        if (!out_) {
            failed_ = true;
            spdlog::error(
                "analytics log {}: cannot open it for writing ({}); analytics records "
                "are kept in memory only",
                path_, std::strerror(errno));
            return;
        }
    }
    out_ << line << '\n';
    // Flushing each line makes a write error show up in the check below, for this record and not a
    // later one.
    out_.flush();
    if (!out_) {
        failed_ = true;
        spdlog::error("analytics log {}: writing failed; later records are kept in memory only",
                      path_);
    }
}

}  // namespace zelvo::engine
