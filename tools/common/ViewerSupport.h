// What the developer viewers (arena_view, model_viewer) share: the data folder they run on and
// strict readers of their numeric options. A viewer never opens the player's own data folder: it
// runs on a fresh temporary one, removed when it ends, unless --data-dir names one (kept).
// Header-only, so that each viewer stays one source file; not part of the game.
#pragma once

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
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

// A whole number from min to max, the whole text and nothing else.
inline bool wholeNumber(std::string_view text, long long min, long long max, long long& out) {
    long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || v < min || v > max) return false;
    out = v;
    return true;
}

// A finite decimal number from min to max (both included), the whole text and nothing else.
inline bool realNumber(std::string_view text, double min, double max, double& out) {
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || v < min || v > max)
        return false;
    out = v;
    return true;
}

// WxH, each from min to max.
inline bool pictureSize(std::string_view text, int min, int max, int& w, int& h) {
    const size_t x = text.find('x');
    long long a = 0, b = 0;
    if (x == std::string_view::npos || !wholeNumber(text.substr(0, x), min, max, a) ||
        !wholeNumber(text.substr(x + 1), min, max, b))
        return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

// The folder pictures go to, made when missing. False, with why, when it cannot be.
inline bool outputFolder(const std::string& dir, std::string& why) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!ec && std::filesystem::is_directory(dir, ec)) return true;
    why = "cannot make the folder " + dir + ": " + (ec ? ec.message() : std::string("a file of that name is in the way"));
    return false;
}

}  // namespace viewer
