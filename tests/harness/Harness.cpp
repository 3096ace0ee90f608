/*
 * Builds the surroundings of a test: temporary folders, resource folders with chosen scenes, a
 * captured log and an engine on a virtual clock. Harness ties them together: restart() composes
 * the engine's configuration from the options and the data folder, and both the constructor and a
 * test that plays a game restart go through it. The log sink and the resource root are global, so
 * the destructors put them back.
 */
#include "harness/Harness.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Application.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"

namespace hv::testing {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "halvaster-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the buffer must be writable and path_ is taken from it
    // afterwards.
    if (!mkdtemp(pattern.data())) std::perror("mkdtemp");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    std::filesystem::remove_all(path_, ec);
}

std::unique_ptr<TempDir> makeResourceDir(const std::vector<std::pair<std::string, std::string>>& scenes) {
    namespace fs = std::filesystem;
    auto dir = std::make_unique<TempDir>();
    // Hard links, not symbolic ones: the game refuses resources that lead outside their folder.
    for (const auto& entry : fs::directory_iterator(HV_RESOURCE_DIR)) {
        if (entry.path().filename() == "scenes") continue;
        const fs::path to = fs::path(dir->path()) / entry.path().filename();
        std::error_code ec;
        fs::copy(entry.path(), to, fs::copy_options::recursive | fs::copy_options::create_hard_links, ec);
        // Hard links fail across file systems, for example when the temp dir is a separate mount.
        // The failed attempt may have left some files behind, hence overwrite_existing; an error
        // in this second copy throws.
        if (ec) fs::copy(entry.path(), to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    fs::create_directories(fs::path(dir->path()) / "scenes");
    std::string build = "{\"scenes\": [";
    for (size_t i = 0; i < scenes.size(); ++i) {
        std::ofstream(dir->file("scenes/" + scenes[i].first + ".json")) << scenes[i].second;
        // Scenes A and B give {"scenes": ["A", "B"]}; the comma goes before each name but the
        // first.
        build += (i ? ", \"" : "\"") + scenes[i].first + "\"";
    }
    std::ofstream(dir->file("scenes/build.json")) << build << "]}";
    return dir;
}

// A scene that cannot be opened gives an empty string, not an error.
std::string gameScene(const std::string& name) {
    std::ifstream in(std::string(HV_RESOURCE_DIR) + "/scenes/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::unique_ptr<TempDir> resourcesWithScenes(const std::vector<std::string>& sceneFiles) {
    std::vector<std::pair<std::string, std::string>> scenes;
    for (const std::string& file : sceneFiles) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        // The stem becomes the scene's name: dir/Intro.json is listed as Intro. Files from
        // different folders therefore need different stems.
        scenes.emplace_back(std::filesystem::path(file).stem().string(), text.str());
    }
    return makeResourceDir(scenes);
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so it must be taken out before the object goes, as the
    // destructor does.
    Log::setSink([this](LogLevel l, const std::string& t) {
        lines_.push_back({l, t});
        if (std::getenv("HV_TEST_LOG")) std::fprintf(stderr, "[%s] %s\n", Log::levelName(l), t.c_str());
    });
}

LogCapture::~LogCapture() { Log::setSink(nullptr); }

bool LogCapture::contains(const std::string& part) const {
    for (const LogLine& l : lines_)
        if (l.text.find(part) != std::string::npos) return true;
    return false;
}

int LogCapture::count(LogLevel level) const {
    int n = 0;
    for (const LogLine& l : lines_) n += l.level == level;
    return n;
}

std::string LogCapture::text() const {
    std::string s;
    for (const LogLine& l : lines_) s += std::string(Log::levelName(l.level)) + ": " + l.text + "\n";
    return s;
}

Harness::Harness(HarnessOptions opts) : opts_(std::move(opts)) {
    if (opts_.dataDir.empty()) {
        temp_ = std::make_unique<TempDir>();
        dataDir_ = temp_->path();
    } else {
        dataDir_ = opts_.dataDir;
    }
    restart();
}

void Harness::restart() {
    // The old engine has to end first: assigning a new one directly would construct it while the
    // old one still lived.
    engine_.reset();
    PlayerPrefs::close();
    EngineConfig cfg;
    cfg.virtualClock = true;
    cfg.frameTime = opts_.frameTime;
    cfg.seed = opts_.seed;
    cfg.dataDir = dataDir_;
    cfg.resourceDir = opts_.resourceDir.empty() ? std::string(HV_RESOURCE_DIR) : opts_.resourceDir;
    engine_ = std::make_unique<Engine>(cfg);
}

Harness::~Harness() {
    engine_.reset();
    PlayerPrefs::close();
    // The test's resource folder may be a TempDir that is about to vanish, so the root goes back
    // to the project's.
    Resources::setRoot(HV_RESOURCE_DIR);
}

bool Harness::stepUntil(const std::function<bool()>& pred, double maxSeconds) {
    // The extra frame makes up for the truncation: 1 second at 0.25 per frame gives 5 steps. pred
    // is asked before each step and once after the last, so a condition that already holds costs
    // no frame.
    int frames = static_cast<int>(maxSeconds / opts_.frameTime) + 1;
    for (int i = 0; i < frames; ++i) {
        if (pred()) return true;
        engine_->step();
    }
    return pred();
}

}  // namespace hv::testing
