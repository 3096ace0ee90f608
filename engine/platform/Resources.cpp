#include "platform/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <unordered_map>

#include "platform/File.h"

#ifndef HV_RESOURCE_DIR
#define HV_RESOURCE_DIR "resources"
#endif

namespace hv {

namespace {
struct ResState {
    std::string root;
    std::unordered_map<std::string, std::string> cache;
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
        s.root = env && *env ? env : HV_RESOURCE_DIR;
    }
    return s.root;
}

void Resources::setRoot(const std::string& dir) {
    res().root = dir;
    res().cache.clear();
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
        if (File::exists(p) && !std::filesystem::is_directory(p)) return p;
    }
    return {};
}

std::optional<std::string> Resources::loadText(const std::string& name) {
    ResState& s = res();
    if (auto it = s.cache.find(name); it != s.cache.end()) return it->second;
    std::string p = path(name);
    if (p.empty()) return std::nullopt;
    auto text = File::readAllText(p);
    if (text) s.cache.emplace(name, *text);
    return text;
}

void Resources::unloadAsset(const std::string& name) { res().cache.erase(name); }
void Resources::unloadUnusedAssets() { res().cache.clear(); }
void Resources::collectGarbage() {}
int Resources::cachedCount() { return static_cast<int>(res().cache.size()); }

}  // namespace hv
