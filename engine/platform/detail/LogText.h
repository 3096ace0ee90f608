// How the platform layer shows a name read from a file in a log line. Not for other callers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace hv::detail {

// Printable (control bytes as '?') and at most `limit` bytes, "..." marking a cut.
inline std::string shownName(std::string_view name, std::size_t limit) {
    std::string out;
    for (unsigned char c : name.substr(0, limit)) out += c < 0x20 || c == 0x7f ? '?' : static_cast<char>(c);
    return name.size() > limit ? out + "..." : out;
}

}  // namespace hv::detail
