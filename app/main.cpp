// halvaster: the game's executable.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "core/Engine.h"
#include "core/Log.h"
#include "platform/Application.h"

namespace {

struct Options {
    bool headless = false;
    std::string dataDir;
    int frames = -1;
    std::uint64_t seed = 0;
    bool seedSet = false;
    double fixedDt = 1.0 / 60.0;
};

void usage() {
    std::fprintf(stderr,
                 "usage: halvaster [--headless] [--data-dir DIR] [--frames N] [--seed N] [--fixed-dt SECONDS]\n"
                 "  --headless        run without a window or sound, on a virtual clock\n"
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
    if (!o.headless) {
        std::fprintf(stderr, "halvaster: this build runs headless only; pass --headless\n");
        return 2;
    }
    hv::EngineConfig cfg;
    cfg.virtualClock = o.headless;
    cfg.frameTime = o.fixedDt;
    cfg.seed = o.seedSet ? o.seed : static_cast<std::uint64_t>(std::random_device{}());
    cfg.dataDir = o.dataDir.empty() ? hv::Application::defaultPersistentDataPath() : o.dataDir;
    hv::Engine engine(cfg);
    if (!engine.boot(0)) return hv::Application::exitCode() ? hv::Application::exitCode() : 3;
    int code = engine.run(o.frames);
    engine.sendApplicationQuit();
    return code;
}
