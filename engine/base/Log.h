// Log with levels and a replaceable sink (tests capture it), and str(). The engine's ground
// floor: it includes nothing else of the engine, so platform and core can both use it.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <utility>

namespace hv {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// Concatenates any streamable values: str("level ", 3, " done").
template <class... A>
std::string str(A&&... parts) {
    std::ostringstream os;
    (os << ... << std::forward<A>(parts));
    return os.str();
}

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;
    static void write(LogLevel level, const std::string& message);
    static void debug(const std::string& m) { write(LogLevel::Debug, m); }
    static void info(const std::string& m) { write(LogLevel::Info, m); }
    static void warning(const std::string& m) { write(LogLevel::Warning, m); }
    static void error(const std::string& m) { write(LogLevel::Error, m); }
    // The message only the first time its key comes up in the process: what is missing from the
    // data would otherwise be reported every frame it is looked for.
    static void errorOnce(const std::string& key, const std::string& message);
    static void infoOnce(const std::string& key, const std::string& message);
    // Replaces the sink; an empty sink restores the default (stderr).
    static void setSink(Sink sink);
    static void setMinLevel(LogLevel level);
    static LogLevel minLevel();
    static int errorCount();  // errors written since start or the last reset
    static void resetErrorCount();
    static const char* levelName(LogLevel level);
};

}  // namespace hv
