// halvaster: the game's executable.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "core/Engine.h"
#include "base/Log.h"
#include "platform/Application.h"
#include "runtime/Runtime.h"

namespace {

struct Options {
    bool headless = false;
    std::string dataDir;
    int frames = -1;
    std::uint64_t seed = 0;
    bool seedSet = false;
    double fixedDt = 1.0 / 60.0;
    bool offscreen = false;
    int width = 1280;
    int height = 720;
    std::string screenshot;
};

void usage() {
    std::fprintf(stderr,
                 "usage: halvaster [--headless | --offscreen] [--window WxH] [--screenshot FILE]\n"
                 "                 [--data-dir DIR] [--frames N] [--seed N] [--fixed-dt SECONDS]\n"
                 "  --headless        run without a window or sound, on a virtual clock\n"
                 "  --offscreen       draw without a window (for screenshots), on a virtual clock\n"
                 "  --window WxH      window (or offscreen) size in pixels, default 1280x720\n"
                 "  --screenshot FILE write the last frame as PNG when the run ends\n"
                 "  --data-dir DIR    folder for saves and preferences (default $HALVASTER_DATA_DIR,\n"
                 "                    else $XDG_DATA_HOME/halvaster)\n"
                 "  --frames N        stop after N frames\n"
                 "  --seed N          seed of the random source\n"
                 "  --fixed-dt S      frame time of the virtual clock in seconds (headless)\n");
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "halvaster: %s needs a value\n", what);
                return nullptr;
            }
            return argv[++i];
        };
        try {
            if (a == "--headless") o.headless = true;
            else if (a == "--offscreen") o.offscreen = true;
            else if (a == "--window") {
                const char* v = next("--window");
                if (!v) return false;
                std::string wh = v;
                size_t x = wh.find('x');
                if (x == std::string::npos) throw std::invalid_argument("size");
                o.width = std::stoi(wh.substr(0, x));
                o.height = std::stoi(wh.substr(x + 1));
                if (o.width < 64 || o.height < 64 || o.width > 16384 || o.height > 16384)
                    throw std::invalid_argument("size");
            } else if (a == "--screenshot") {
                const char* v = next("--screenshot");
                if (!v) return false;
                o.screenshot = v;
            }
            else if (a == "--data-dir") {
                const char* v = next("--data-dir");
                if (!v) return false;
                o.dataDir = v;
            } else if (a == "--frames") {
                const char* v = next("--frames");
                if (!v) return false;
                o.frames = std::stoi(v);
            } else if (a == "--seed") {
                const char* v = next("--seed");
                if (!v) return false;
                o.seed = std::stoull(v);
                o.seedSet = true;
            } else if (a == "--fixed-dt") {
                const char* v = next("--fixed-dt");
                if (!v) return false;
                o.fixedDt = std::stod(v);
                if (!(o.fixedDt > 0.0 && o.fixedDt < 1.0)) throw std::invalid_argument("range");
            } else if (a == "--help" || a == "-h") {
                usage();
                std::exit(0);
            } else {
                std::fprintf(stderr, "halvaster: unknown option %s\n", a.c_str());
                return false;
            }
        } catch (const std::exception&) {
            std::fprintf(stderr, "halvaster: bad value for %s\n", a.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        usage();
        return 2;
    }
    if (o.headless && o.offscreen) {
        std::fprintf(stderr, "halvaster: --headless and --offscreen exclude each other\n");
        return 2;
    }
    hv::RuntimeOptions run;
    run.display = o.headless ? hv::Display::Headless : o.offscreen ? hv::Display::Offscreen : hv::Display::Window;
    run.width = o.width;
    run.height = o.height;
    hv::EngineConfig cfg;
    cfg.virtualClock = run.display != hv::Display::Window;
    cfg.screenWidth = o.width;
    cfg.screenHeight = o.height;
    cfg.frameTime = o.fixedDt;
    cfg.seed = o.seedSet ? o.seed : static_cast<std::uint64_t>(std::random_device{}());
    cfg.dataDir = o.dataDir.empty() ? hv::Application::defaultPersistentDataPath() : o.dataDir;
    hv::Engine engine(cfg);
    std::string error;
    if (!hv::installModules(engine, run, &error)) {
        std::fprintf(stderr, "halvaster: %s\n", error.c_str());
        return 4;
    }
    if (!engine.boot(0)) return hv::Application::exitCode() ? hv::Application::exitCode() : 3;
    int code = engine.run(o.frames);
    engine.sendApplicationQuit();
    if (!o.screenshot.empty() && !hv::saveScreenshot(o.screenshot) && code == 0) code = 5;
    return code;
}
