// The data folder's identity file: "halvaster data folder " and 32 hex digits, stored atomically.
#include "platform/detail/FolderIdentity.h"

#include <cctype>
#include <cstdio>
#include <random>
#include <string_view>

#include "base/Log.h"
#include "platform/File.h"

namespace hv::detail {

namespace {

constexpr std::string_view kPrefix = "halvaster data folder ";
constexpr std::size_t kLimit = 4096;

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The file as the game writes it ("halvaster data folder ", 32 hex digits, a line feed) or as a
// person's editor may leave it: a byte-order mark, blanks before and after it, a carriage return,
// no last line feed, upper-case digits. Anything else holds no identity.
bool parseIdentity(std::string_view text, std::string& id) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (text.size() != kPrefix.size() + 32 || text.substr(0, kPrefix.size()) != kPrefix) return false;
    id.assign(text.substr(kPrefix.size()));
    for (char& c : id) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return isFolderIdentity(id);
}

}  // namespace

bool isFolderIdentity(std::string_view s) {
    return s.size() == 32 && s.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

FolderIdentity readFolderIdentity(const Folder& folder) {
    FolderIdentity out;
    ReadResult read = File::read(folder, kFolderIdentityName, true, kLimit);
    if (read.status == ReadStatus::Missing) return out;
    out.present = true;
    if (read.status == ReadStatus::Ok && parseIdentity(read.text, out.id)) return out;
    out.id.clear();
    const std::string why = read.status == ReadStatus::Ok ? "it holds no identity" : read.error;
    std::string asideWhy;
    if (auto aside = File::keepAside(folder, kFolderIdentityName, &asideWhy))
        out.problem = str("not the folder's identity (", why, "); kept aside as ", *aside);
    else
        out.problem = str("not the folder's identity (", why, ") and it cannot be moved aside (", asideWhy, ")");
    return out;
}

bool storeFolderIdentity(const Folder& folder, const std::string& id, std::string& why) {
    return File::writeAllTextAtomic(folder, kFolderIdentityName, str(kPrefix, id, '\n'), &why);
}

std::string makeFolderIdentity(const Folder& folder, std::string& why) {
    std::random_device random;
    char id[33];
    for (int i = 0; i < 4; ++i) std::snprintf(id + 8 * i, 9, "%08x", static_cast<unsigned>(random()));
    return storeFolderIdentity(folder, id, why) ? id : "";
}

}  // namespace hv::detail
