#pragma once
// Logging on spdlog, and a capture that tests use to read what was logged.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace spdlog::sinks {
template <typename Mutex>
class ringbuffer_sink;
}

namespace zelvo::engine {

class Log {
public:
    // "trace", "debug", "info", "warn", "error", "critical", "off". False for other names.
    static bool SetLevel(std::string_view level);
};

// While alive, every log line is also kept here.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::vector<std::string> Lines() const;  // message texts only
    bool Contains(std::string_view text) const;
    int Count(std::string_view exactLine) const;
    void Clear();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zelvo::engine
