#pragma once
// The outcome of loading a file or a scene: success, or a failure that carries its message.
// A failure never reads as success, whatever its text (an empty or NUL-led message included),
// and the message is kept printable on one line.
#include <ostream>
#include <string>

namespace zelvo::engine {

class [[nodiscard]] LoadResult {
public:
    static LoadResult Ok() { return LoadResult(); }
    static LoadResult Fail(const std::string& message);

    bool ok() const { return !failed_; }
    bool failed() const { return failed_; }
    // "" for success; otherwise "file:/json/pointer: what is wrong" (or a plain reason).
    const std::string& message() const { return message_; }

    // Control characters (a NUL, a line break) shown as \u escapes, so one line stays one line.
    static std::string Printable(const std::string& text);

private:
    LoadResult() = default;
    bool failed_ = false;
    std::string message_;
};

inline std::ostream& operator<<(std::ostream& out, const LoadResult& r) {
    return out << (r.ok() ? std::string("ok") : r.message());
}

}  // namespace zelvo::engine
