// What the developer viewers share: the data folder arena_view and model_viewer run on, and the
// folder their pictures go to (atlas_sheet's too). A viewer never opens the player's own data
// folder: it runs on a fresh temporary one, removed when it ends, unless --data-dir names one
// (kept). Their numeric options are read by the executable's own strict readers
// (app/CommandLine.h, compiled in).
// Header-only, so that each viewer stays one source file of its own; not part of the game.
#pragma once

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace viewer {

class ScratchDataFolder {
public:
    // given: --data-dir's value, or empty for a fresh temporary folder. ok() is false (with why)
    // when none could be made.
    ScratchDataFolder(const std::string& given, std::string& why) {
        if (!given.empty()) {
            path_ = given;
            return;
        }
        std::error_code ec;
        std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
        if (ec) tmp = "/tmp";
        std::string pattern = (tmp / "halvaster-viewer-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            why = "cannot make a temporary data folder in " + tmp.string() + ": " + std::generic_category().message(errno);
            return;
        }
        path_ = pattern;
        made_ = true;
    }
    ~ScratchDataFolder() {
        std::error_code ec;
        if (made_) std::filesystem::remove_all(path_, ec);
    }
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

    bool ok() const { return !path_.empty(); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    bool made_ = false;
};

// The folder pictures go to, made when missing. False, with why, when it cannot be.
inline bool outputFolder(const std::string& dir, std::string& why) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!ec && std::filesystem::is_directory(dir, ec)) return true;
    why = "cannot make the folder " + dir + ": " + (ec ? ec.message() : std::string("a file of that name is in the way"));
    return false;
}

}  // namespace viewer
