// The data folder's identity file: "halvaster data folder " and 32 hex digits, stored atomically.
#include "platform/detail/FolderIdentity.h"

#include <cstdio>
#include <cstring>
#include <random>

#include "base/Log.h"
#include "platform/File.h"

namespace hv::detail {

namespace {

constexpr const char* kPrefix = "halvaster data folder ";
constexpr std::size_t kLimit = 4096;

bool parseIdentity(const std::string& text, std::string& id) {
    const std::size_t n = std::strlen(kPrefix);
    if (text.size() != n + 33 || text.compare(0, n, kPrefix) != 0 || text.back() != '\n') return false;
    id = text.substr(n, 32);
    return isFolderIdentity(id);
}

}  // namespace

bool isFolderIdentity(std::string_view s) {
    return s.size() == 32 && s.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

FolderIdentity readFolderIdentity(const std::string& dir) {
    const std::string path = File::join(dir, kFolderIdentityName);
    FolderIdentity out;
    ReadResult read = File::read(path, true, kLimit);
    if (read.status == ReadStatus::Missing) return out;
    out.present = true;
    if (read.status == ReadStatus::Ok && parseIdentity(read.text, out.id)) return out;
    out.id.clear();
    const std::string why = read.status == ReadStatus::Ok ? "it holds no identity" : read.error;
    std::string asideWhy;
    if (auto aside = File::keepAside(path, &asideWhy))
        out.problem = str("not the folder's identity (", why, "); kept aside as ", *aside);
    else
        out.problem = str("not the folder's identity (", why, ") and it cannot be moved aside (", asideWhy, ")");
    return out;
}

bool storeFolderIdentity(const std::string& dir, const std::string& id, std::string& why) {
    return File::writeAllTextAtomic(File::join(dir, kFolderIdentityName), str(kPrefix, id, '\n'), &why);
}

std::string makeFolderIdentity(const std::string& dir, std::string& why) {
    std::random_device random;
    char id[33];
    for (int i = 0; i < 4; ++i) std::snprintf(id + 8 * i, 9, "%08x", static_cast<unsigned>(random()));
    return storeFolderIdentity(dir, id, why) ? id : "";
}

}  // namespace hv::detail
