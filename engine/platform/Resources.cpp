#include "platform/Resources.h"

#include <sys/stat.h>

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
namespace fs = std::filesystem;

// A folder of the resources tree with its links resolved, and whether it is the resources folder
// or lies inside it: then every plain file in it does too.
struct RealFolder {
    std::string path;
    bool within = false;
};

struct ResState {
    std::string root;
    // Each folder of the tree met so far, by its name under root ("" for root itself): a lookup
    // then resolves only its file, and only when that is a link.
    std::unordered_map<std::string, RealFolder> realFolders;
    std::unordered_map<std::string, std::string> cache;
    std::unordered_set<std::string> refused;  // paths already reported
};
ResState& res() {
    static ResState s;
    return s;
}

// The folder part of a resource name ("" for none) and its last part.
std::pair<std::string, std::string> splitName(const std::string& rel) {
    const size_t slash = rel.rfind('/');
    if (slash == std::string::npos) return {std::string(), rel};
    return {rel.substr(0, slash), rel.substr(slash + 1)};
}

// The folder of that name under root; null when it cannot be resolved. A folder is resolved from
// its parent's real place: a plain folder adds its name, a link is followed.
const RealFolder* realFolder(const std::string& folder) {
    ResState& s = res();
    if (auto it = s.realFolders.find(folder); it != s.realFolders.end()) return &it->second;
    std::error_code ec;
    RealFolder real;
    if (folder.empty()) {
        fs::path p = fs::canonical(Resources::root(), ec);
        if (ec) return nullptr;
        real = {p.string(), true};
    } else {
        const auto [parent, leaf] = splitName(folder);
        const RealFolder* up = realFolder(parent);
        const RealFolder* top = realFolder("");
        if (!up || !top) return nullptr;
        const fs::path here = fs::path(up->path) / leaf;
        const fs::file_status st = fs::symlink_status(here, ec);
        if (ec) return nullptr;
        if (fs::is_symlink(st)) {
            fs::path p = fs::canonical(here, ec);
            if (ec || !fs::is_directory(p, ec)) return nullptr;
            real.path = p.string();
        } else if (fs::is_directory(st)) {
            real.path = here.string();
        } else {
            return nullptr;
        }
        real.within = real.path == top->path || File::isInside(top->path, real.path);
    }
    return &s.realFolders.emplace(folder, std::move(real)).first->second;
}

// The resources folder with its links resolved (root as given when it cannot be resolved).
std::string realRoot() {
    const RealFolder* r = realFolder("");
    return r ? r->path : Resources::root();
}

// Whether root/rel (an existing file, isLink when rel's last part is a link) lies inside the
// resources folder once every link on its way is resolved.
bool confinedName(const std::string& rel, bool isLink) {
    const auto [folder, leaf] = splitName(rel);
    const RealFolder* dir = realFolder(folder);
    if (!dir) return false;
    if (!isLink) return dir->within;
    std::error_code ec;
    const fs::path real = fs::canonical(fs::path(dir->path) / leaf, ec);
    return !ec && File::isInside(realRoot(), real.string());
}

// root/rel for a valid name, spelt as File::join spells it.
std::string underRoot(const std::string& r, const std::string& rel) {
    if (r.empty()) return rel;
    return r.back() == '/' ? r + rel : r + "/" + rel;
}

// rel when file is root/rel with rel a valid resource name; "" otherwise.
std::string nameUnderRoot(const std::string& file) {
    const std::string& r = Resources::root();
    if (file.size() <= r.size() + 1 || file.compare(0, r.size(), r) != 0 || file[r.size()] != '/') return {};
    std::string rel = file.substr(r.size() + 1);
    return Resources::isValidName(rel) ? rel : std::string();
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
    res().realFolders.clear();
    res().cache.clear();
    res().refused.clear();
}

bool Resources::confined(const std::string& file) {
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(file, ec);
    if (ec || !fs::exists(st)) return false;
    if (std::string rel = nameUnderRoot(file); !rel.empty()) return confinedName(rel, fs::is_symlink(st));
    // Any other spelling of a path: resolved whole.
    fs::path real = fs::canonical(file, ec);
    if (ec) return false;
    return File::isInside(realRoot(), real.string());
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
    // A valid name stays inside root as written; only links can lead out.
    if (!isValidName(name)) return {};
    const std::string& r = root();
    for (const char* ext : {".txt", ".json", ""}) {
        const std::string rel = name + ext;
        std::string p = underRoot(r, rel);
        // Plain stat calls: a std::filesystem::path would split the whole path into its parts.
        struct stat own{}, target{};
        if (lstat(p.c_str(), &own) != 0) continue;
        const bool link = S_ISLNK(own.st_mode);
        if (link && stat(p.c_str(), &target) != 0) continue;
        if (S_ISDIR(link ? target.st_mode : own.st_mode)) continue;
        // A link inside the folder may point anywhere: what it resolves to must stay inside.
        if (confinedName(rel, link)) return p;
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
