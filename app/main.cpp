// halvaster: the game's executable. Parses and checks the command line, finds the resources,
// refuses an unusable data folder or one that another copy of the game holds, and runs the
// engine headless, offscreen or in a window.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "CommandLine.h"
#include "Run.h"
#include "StopSignals.h"
#include "core/Engine.h"
#include "base/Log.h"
#include "platform/Application.h"
#include "platform/Commit.h"
#include "platform/DataFolderLock.h"
#include "platform/File.h"
#include "platform/Resources.h"
#include "runtime/Runtime.h"

#ifndef HV_INSTALLED_RESOURCES
#define HV_INSTALLED_RESOURCES "../share/halvaster/resources"
#endif

namespace {

const auto gProcessStart = std::chrono::steady_clock::now();

app::RunConfig& cfg = app::config();

const bool coreOptions = [] {
    using namespace app;
    addOption(flagOption("--headless", "run without a window or sound, on a virtual clock", cfg.headless));
    addOption(flagOption("--offscreen", "draw without a window (for screenshots), on a virtual clock", cfg.offscreen));
    addOption({"--window", "WxH", "window (or offscreen) size in pixels, 64 to 16384 each; default 1280x720",
               [](const char* v, std::string& error) {
                   if (parseSize(v, 64, 16384, cfg.width, cfg.height)) return true;
                   error = "expected WIDTHxHEIGHT, each a whole number from 64 to 16384";
                   return false;
               }});
    addOption(textOption("--screenshot", "FILE", "write the last frame as PNG when the run ends", cfg.screenshot));
    addOption(textOption("--data-dir", "DIR",
                         "folder for saves and preferences (default $HALVASTER_DATA_DIR, else $XDG_DATA_HOME/halvaster, else ~/.local/share/halvaster)",
                         cfg.dataDir));
    addOption(intOption("--frames", "N", "stop after N frames (0 to 1000000000)", cfg.frames, 0, 1000000000));
    addOption({"--seed", "N", "seed of the random source (0 to 18446744073709551615)",
               [](const char* v, std::string& error) {
                   if (!parseUnsigned(v, cfg.seed)) {
                       error = "not a whole number from 0 to 18446744073709551615";
                       return false;
                   }
                   cfg.seedSet = true;
                   return true;
               }});
    addOption({"--fixed-dt", "S", "frame time of the virtual clock in seconds, more than 0 and less than 1",
               [](const char* v, std::string& error) {
                   if (parseReal(v, 0.0, 1.0, cfg.fixedDt)) return true;
                   error = "not a decimal number of seconds more than 0 and less than 1";
                   return false;
               }});
    addOption({"--help", nullptr, "print this text", [](const char*, std::string&) {
                   printUsage(stdout);
                   std::exit(0);
                   return true;
               }});
    return true;
}();

// Says when each scene's first frame is done, counted from the process start (start-up timing).
class FirstFrameLog final : public hv::EngineModule {
public:
    FirstFrameLog(hv::Engine& e) : engine_(e) { order = 1000; }
    void endFrame() override {
        if (engine_.activeSceneHandle() == logged_) return;
        logged_ = engine_.activeSceneHandle();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - gProcessStart).count();
        hv::Log::info(hv::str("scene ", engine_.activeSceneName(), ": first frame done ", static_cast<int>(ms),
                              " ms after start"));
    }

private:
    hv::Engine& engine_;
    int logged_ = -1;
};

// A refused command line: the one-line reason and where the options are listed.
int refuseCommandLine(const std::string& error) {
    std::fprintf(stderr, "halvaster: %s (halvaster --help lists the options)\n", error.c_str());
    return app::kExitBadInput;
}

// Checks the data folder and holds it for the whole run, before anything in it is read or cleaned
// up. A folder that exists is locked before the write probe, so that a copy refused because
// another holds the folder leaves it as it was. False, with the one-line message given, when the
// run must not go on.
bool takeDataFolder(const std::string& dir) {
    auto refuse = [&dir](const std::string& why) {
        std::fprintf(stderr, "halvaster: the data folder %s %s\n", dir.c_str(), why.c_str());
        return false;
    };
    auto held = [&](const hv::DataFolderLock::Result& lock) {
        return refuse(hv::str("is in use by another copy of the game (",
                              lock.holder > 0 ? hv::str("process ", lock.holder) : std::string("a process it cannot name"),
                              "); close it or choose another folder with --data-dir"));
    };
    std::error_code ec;
    const bool existed = std::filesystem::is_directory(dir, ec);
    hv::DataFolderLock::Result lock;
    if (existed && (lock = hv::DataFolderLock::take(dir)).outcome == hv::DataFolderLock::Outcome::Held) return held(lock);
    // The probe names a folder that cannot be used better than the lock file can.
    std::string why;
    if (!hv::File::usableFolder(dir, &why)) return refuse(hv::str("cannot be used: ", why, " (choose another with --data-dir)"));
    if (!existed && (lock = hv::DataFolderLock::take(dir)).outcome == hv::DataFolderLock::Outcome::Held) return held(lock);
    if (lock.outcome == hv::DataFolderLock::Outcome::Failed)
        return refuse(hv::str("cannot be used: ", lock.why, " (choose another with --data-dir)"));
    // A folder whose file system keeps no locks: opening the folder says so (hv::Commit).
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // First: before anything can store, and before the window system starts, so that it takes
    // these and not its own.
    app::installStopSignals();
    std::string error;
    if (!app::parseCommandLine(argc, argv, error)) return refuseCommandLine(error);
    if (cfg.headless && cfg.offscreen) return refuseCommandLine("--headless and --offscreen exclude each other");
    const std::string resources = hv::Resources::locate(hv::Resources::executableDir(), HV_INSTALLED_RESOURCES, &error);
    if (resources.empty()) {
        std::fprintf(stderr, "halvaster: cannot find the game's resources: %s\n", error.c_str());
        return app::kExitSceneFailed;
    }
    // The whole command line is checked before the data folder is created or read.
    hv::Resources::setRoot(resources);
    if (!app::runCheckHooks(error)) return refuseCommandLine(error);
    const std::string dataDir = cfg.dataDir.empty() ? hv::Application::defaultPersistentDataPath() : cfg.dataDir;
    if (!takeDataFolder(dataDir)) return app::kExitBadDataFolder;

    hv::RuntimeOptions run;
    run.display = cfg.headless ? hv::Display::Headless : cfg.offscreen ? hv::Display::Offscreen : hv::Display::Window;
    run.width = cfg.width;
    run.height = cfg.height;
    hv::EngineConfig ec;
    ec.virtualClock = run.display != hv::Display::Window;
    ec.screenWidth = cfg.width;
    ec.screenHeight = cfg.height;
    ec.frameTime = cfg.fixedDt;
    ec.seed = cfg.seedSet ? cfg.seed : static_cast<std::uint64_t>(std::random_device{}());
    ec.dataDir = dataDir;
    ec.resourceDir = resources;
    hv::Engine engine(ec);
    if (!hv::installModules(engine, run, &error)) {
        std::fprintf(stderr, "halvaster: %s\n", error.c_str());
        return app::kExitNoWindow;
    }
    engine.addModule(std::make_unique<FirstFrameLog>(engine));
    engine.addModule(app::makeStopSignalWatcher());
    if (!engine.boot(0)) return hv::Application::exitCode() ? hv::Application::exitCode() : app::kExitSceneFailed;
    if (!app::runStartHooks(engine)) {
        const int code = hv::Application::exitCode();
        return code ? code : app::kExitBadInput;
    }
    if (!cfg.window() && cfg.frames < 0 && !cfg.endsItself)
        hv::Log::info(hv::str(cfg.offscreen ? "offscreen" : "headless",
                              " run without --frames, --script or --level: it runs until stopped (Ctrl-C or SIGTERM)"));
    int code = engine.run(cfg.frames);
    engine.sendApplicationQuit();
    app::runEndHooks(engine, code);
    if (!cfg.screenshot.empty() && !hv::saveScreenshot(cfg.screenshot) && code == 0) code = app::kExitNotWritten;
    // The quit stored what it could; what is still pending dies with the process.
    if (!hv::Commit::flush()) {
        const int left = hv::Commit::unstored(), lost = hv::Commit::notInJournal();
        const std::string journal = hv::str(dataDir, "/", hv::Commit::kJournalName);
        if (lost == 0)
            hv::Log::error(hv::str("progress not stored: ", left, " change(s) wait in ", journal,
                                   " and are completed at the next start"));
        else if (lost >= left)
            hv::Log::error(hv::str("progress not stored: ", left, " change(s) could not be written to ", dataDir,
                                   " and are lost"));
        else
            hv::Log::error(hv::str("progress not stored: ", left, " change(s) could not be written to ", dataDir, "; ",
                                   left - lost, " wait in ", journal, " and are completed at the next start, ", lost,
                                   " are lost"));
        if (code == 0) code = app::kExitUnstored;
    }
    return code;
}
