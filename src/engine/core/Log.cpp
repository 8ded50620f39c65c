/*
 * Sets spdlog's global level and records log lines through a sink that hangs on the default logger
 * while a capture object lives. The constructor saves the level and may open it up; the destructor
 * detaches the sink and puts the saved level back. Captures that overlap must therefore end in
 * reverse order, or the wrong level is restored.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <mutex>

namespace zelvo::engine {

bool Log::SetLevel(std::string_view level) {
    const spdlog::level::level_enum l = spdlog::level::from_str(std::string(level));
    // from_str answers off for a name it does not know, so off counts only when asked for by name.
    if (l == spdlog::level::off && level != "off") return false;
    spdlog::set_level(l);
    return true;
}

namespace {
class CaptureSink : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::vector<std::string> lines;

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        // The payload is a view that lasts only for this call, so the text is copied.
        lines.emplace_back(msg.payload.data(), msg.payload.size());
    }
    void flush_() override {}
};
}  // namespace

struct LogCapture::Impl {
    std::shared_ptr<CaptureSink> sink = std::make_shared<CaptureSink>();
    spdlog::level::level_enum previous = spdlog::level::info;
};

LogCapture::LogCapture() : impl_(std::make_unique<Impl>()) {
    impl_->previous = spdlog::get_level();
    // A level of warn would hide info lines from the sink; debug and trace already let them
    // through and stay.
    if (impl_->previous > spdlog::level::info) spdlog::set_level(spdlog::level::info);
    spdlog::default_logger()->sinks().push_back(impl_->sink);
}

LogCapture::~LogCapture() {
    auto& sinks = spdlog::default_logger()->sinks();
    std::erase(sinks, std::static_pointer_cast<spdlog::sinks::sink>(impl_->sink));
    spdlog::set_level(impl_->previous);
}

std::vector<std::string> LogCapture::Lines() const { return impl_->sink->lines; }

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& l : impl_->sink->lines) {
        if (l.find(text) != std::string::npos) return true;
    }
    return false;
}

int LogCapture::Count(std::string_view exactLine) const {
    int n = 0;
    for (const auto& l : impl_->sink->lines) n += l == exactLine;
    return n;
}

void LogCapture::Clear() { impl_->sink->lines.clear(); }

}  // namespace zelvo::engine
