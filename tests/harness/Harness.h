// Test harness: an engine on a fresh temporary data folder, a fixed frame time, a seeded random
// source and a captured log.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Log.h"
#include "core/Engine.h"

namespace hv::testing {

// A fresh folder under the system temp dir, removed on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// A resources folder for one test: the game's resources (templates, tables, atlas, sounds,
// settings) and scenes that the test gives, which build.json lists in the order given.
std::unique_ptr<TempDir> makeResourceDir(const std::vector<std::pair<std::string, std::string>>& scenes);
// The text of one of the game's own scenes (its resources/scenes/<name>.json).
std::string gameScene(const std::string& name);
// A resources folder for a test: the project's resources linked in, except scenes, which are
// copies of the given scene files only, listed in that order in scenes/build.json.
std::unique_ptr<TempDir> resourcesWithScenes(const std::vector<std::string>& sceneFiles);

struct LogLine {
    LogLevel level;
    std::string text;
};

// Captures every log line while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(const std::string& part) const;
    int count(LogLevel level) const;
    std::string text() const;
    void clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
};

struct HarnessOptions {
    double frameTime = 1.0 / 60.0;
    std::uint64_t seed = 1;
    std::string resourceDir;  // empty: the project's resources folder
    std::string dataDir;      // empty: a fresh temporary folder
};

class Harness {
public:
    explicit Harness(HarnessOptions opts = {});
    ~Harness();
    Engine& engine() { return *engine_; }
    const std::string& dataDir() const { return dataDir_; }
    LogCapture& log() { return log_; }
    void stepFrames(int n) { engine_->stepFrames(n); }
    void stepSeconds(double s) { engine_->stepSeconds(s); }
    // Steps frames until pred holds or maxSeconds of frames have run; returns pred's last value.
    bool stepUntil(const std::function<bool()>& pred, double maxSeconds);
    // Ends this engine and starts a new one on the same data folder (a restart of the game).
    void restart();

private:
    HarnessOptions opts_;
    std::unique_ptr<TempDir> temp_;
    std::string dataDir_;
    LogCapture log_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace hv::testing
