#include "base/Log.h"

#include <cstdio>

namespace hv {

namespace {
struct LogState {
    Log::Sink sink;
    LogLevel min = LogLevel::Info;
    int errors = 0;
};
LogState& state() {
    static LogState s;
    return s;
}
}  // namespace

const char* Log::levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::write(LogLevel level, const std::string& message) {
    LogState& s = state();
    if (level == LogLevel::Error) ++s.errors;
    if (s.sink) {
        s.sink(level, message);
        return;
    }
    if (level < s.min) return;
    std::fprintf(stderr, "[%s] %s\n", levelName(level), message.c_str());
}

void Log::setSink(Sink sink) { state().sink = std::move(sink); }
void Log::setMinLevel(LogLevel level) { state().min = level; }
LogLevel Log::minLevel() { return state().min; }
int Log::errorCount() { return state().errors; }
void Log::resetErrorCount() { state().errors = 0; }

}  // namespace hv
