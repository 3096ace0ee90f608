#include "platform/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/Log.h"
#include "platform/File.h"

namespace hv {

namespace {
struct ResState {
    std::string root;
    std::string realRoot;  // root with its links resolved
    std::unordered_map<std::string, std::string> cache;
    std::unordered_set<std::string> refused;  // paths already reported
};
ResState& res() {
    static ResState s;
    return s;
}
}  // namespace

const std::string& Resources::root() {
    ResState& s = res();
    if (s.root.empty()) {
        const char* env = std::getenv("HALVASTER_RESOURCES");
        s.root = env && *env ? env : "resources";
    }
    return s.root;
}

void Resources::setRoot(const std::string& dir) {
    res().root = dir;
    res().realRoot.clear();
    res().cache.clear();
    res().refused.clear();
}

bool Resources::confined(const std::string& file) {
    namespace fs = std::filesystem;
    ResState& s = res();
    std::error_code ec;
    if (s.realRoot.empty() || s.root != root()) {
        fs::path real = fs::canonical(root(), ec);
        s.realRoot = ec ? root() : real.string();
    }
    fs::path real = fs::canonical(file, ec);
    if (ec) return false;
    return File::isInside(s.realRoot, real.string());
}

bool Resources::isValidName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos || name.find('\\') != std::string::npos)
        return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string_view part(name.data() + start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string Resources::path(const std::string& name) {
    const std::string& r = root();
    if (!isValidName(name) || !File::isInside(r, name)) return {};
    for (const char* ext : {".txt", ".json", ""}) {
        std::string p = File::join(r, name + ext);
        if (!File::exists(p) || std::filesystem::is_directory(p)) continue;
        // A link inside the folder may point anywhere: what it resolves to must stay inside.
        if (confined(p)) return p;
        if (res().refused.insert(p).second)
            Log::error(str(p, ": leads outside the resources folder ", r, " through a link; it is refused"));
        return {};
    }
    return {};
}

ReadResult Resources::read(const std::string& name) {
    ResState& s = res();
    ReadResult r;
    if (auto it = s.cache.find(name); it != s.cache.end()) {
        r.status = ReadStatus::Ok;
        r.text = it->second;
        return r;
    }
    std::string p = path(name);
    if (p.empty()) {
        r.status = ReadStatus::Missing;
        r.error = "missing";
        return r;
    }
    r = File::read(p, false, readLimit::kResource);
    if (r.status == ReadStatus::Ok) s.cache.emplace(name, r.text);
    else r.error = str(p, ": cannot be read (", r.error, ")");
    return r;
}

std::optional<std::string> Resources::loadText(const std::string& name) {
    ReadResult r = read(name);
    if (r.status == ReadStatus::Ok) return std::move(r.text);
    if (r.status != ReadStatus::Missing && res().refused.insert(name).second) Log::error(r.error);
    return std::nullopt;
}

std::string Resources::locate(const std::string& exeDir, const std::string& installed, std::string* why) {
    namespace fs = std::filesystem;
    auto holds = [](const fs::path& dir) {
        std::error_code ec;
        return fs::is_regular_file(dir / "scenes" / "build.json", ec);
    };
    if (const char* env = std::getenv("HALVASTER_RESOURCES"); env && *env) {
        if (holds(env)) return fs::path(env).lexically_normal().string();
        if (why) *why = str("HALVASTER_RESOURCES is ", env, ", which holds no scenes/build.json");
        return {};
    }
    std::vector<fs::path> tried;
    if (!exeDir.empty()) {
        tried.push_back(fs::path(exeDir) / "resources");
        if (!installed.empty()) tried.push_back((fs::path(exeDir) / installed).lexically_normal());
    }
    for (const fs::path& p : tried)
        if (holds(p)) return p.lexically_normal().string();
    if (why) {
        std::string list;
        for (const fs::path& p : tried) list += (list.empty() ? "" : ", ") + p.string();
        *why = str("no resources folder with scenes/build.json", list.empty() ? "" : " in ", list,
                   "; set HALVASTER_RESOURCES to the folder");
    }
    return {};
}

std::string Resources::executableDir() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

void Resources::unloadAsset(const std::string& name) { res().cache.erase(name); }
void Resources::unloadUnusedAssets() { res().cache.clear(); }
void Resources::collectGarbage() {}
int Resources::cachedCount() { return static_cast<int>(res().cache.size()); }

}  // namespace hv
