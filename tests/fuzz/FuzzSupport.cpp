/*
 * Sets up the surroundings of a fuzz target and supplies the helpers that build and take apart its
 * inputs. initialize must run first: it silences the log, points resources and saved data at their
 * folders, then fills the seed list that seeds() hands out. withSelector and split are two halves
 * of one format, a selector byte followed by the text.
 */
#include "FuzzTarget.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/Log.h"
#include "platform/Application.h"
#include "platform/Resources.h"

namespace fs = std::filesystem;

namespace hv::fuzz {

namespace {
Seeds gSeeds;
std::string gData;
}  // namespace

int initialize(int*, char***, Seeds (*make)()) {
    Log::setSink([](LogLevel, const std::string&) {});  // every input's fault is reported; none matters
    Resources::setRoot(HV_RESOURCE_DIR);
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    // The process id keeps targets running side by side out of each other's data.
    gData = (base / ("halvaster-fuzz-" + std::to_string(::getpid()))).string();
    fs::create_directories(gData);
    Application::setPersistentDataPath(gData);
    // Runs on a normal exit, not when a signal ends the process. The error code keeps remove_all
    // from throwing during exit.
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(gData, ec);
    });
    gSeeds = make();
    if (const char* out = std::getenv("HV_FUZZ_WRITE_SEEDS"); out && *out) {
        fs::create_directories(out);
        for (size_t i = 0; i < gSeeds.size(); ++i) {
            std::ofstream f(fs::path(out) / ("seed-" + std::to_string(i)), std::ios::binary);
            f << gSeeds[i];
        }
        std::printf("%zu seeds written to %s\n", gSeeds.size(), out);
        // exit still runs the handler above, so the data folder goes away here too.
        std::exit(0);
    }
    return 0;
}

const Seeds& seeds() { return gSeeds; }
const std::string& dataFolder() { return gData; }

// A file that cannot be opened gives an empty string, just like an empty file.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string resourcePath(const std::string& relative) { return (fs::path(HV_RESOURCE_DIR) / relative).string(); }

std::vector<std::string> filesUnder(const std::string& folder, const std::string& extension) {
    std::vector<std::string> out;
    const fs::path dir = fs::path(folder).is_absolute() ? fs::path(folder) : fs::path(resourcePath(folder));
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == extension) out.push_back(it->path().string());
    // Folder order is unspecified; sorting keeps the seeds, and thus a seeded run, the same each
    // time.
    std::sort(out.begin(), out.end());
    return out;
}

Input split(const std::uint8_t* data, size_t size) {
    Input in;
    if (size == 0) return in;
    in.selector = data[0];
    // A view into data, valid only as long as the caller's buffer.
    in.rest = std::string_view(reinterpret_cast<const char*>(data + 1), size - 1);
    return in;
}

std::string withSelector(unsigned selector, const std::string& rest) {
    // Only the low eight bits survive, so selectors above 255 wrap.
    return std::string(1, static_cast<char>(selector)) + rest;
}

}  // namespace hv::fuzz
