/*
 * Keeps one process-wide log state and sends each message through write, which counts errors and
 * then passes it to the sink or, without one, to stderr.
 */
#include "base/Log.h"

#include <cstdio>
#include <set>

namespace hv {

namespace {
struct LogState {
    Log::Sink sink;
    LogLevel min = LogLevel::Info;
    int errors = 0;
    std::set<std::string> onceKeys;
};
LogState& state() {
    // Built on first use, so logging works even from the constructors of other static objects.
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
    // Counted before any filtering, so a raised minimum level does not hide errors from
    // errorCount.
    if (level == LogLevel::Error) ++s.errors;
    // A sink gets all levels; the minimum applies to stderr only.
    if (s.sink) {
        s.sink(level, message);
        return;
    }
    if (level < s.min) return;
    std::fprintf(stderr, "[%s] %s\n", levelName(level), message.c_str());
}

void Log::errorOnce(const std::string& key, const std::string& message) {
    // infoOnce shares this key set, so a key used there silences it here too.
    if (state().onceKeys.insert(key).second) error(message);
}

void Log::infoOnce(const std::string& key, const std::string& message) {
    if (state().onceKeys.insert(key).second) info(message);
}

void Log::setSink(Sink sink) { state().sink = std::move(sink); }
void Log::setMinLevel(LogLevel level) { state().min = level; }
LogLevel Log::minLevel() { return state().min; }
int Log::errorCount() { return state().errors; }
void Log::resetErrorCount() { state().errors = 0; }

}  // namespace hv
