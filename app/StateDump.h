// The state of a run as JSON, for scripted play and its checks (`dump FILE`, `--dump-state FILE`):
//   { "scene": "Main", "frame": 120, "time": 2.0,
//     "panels": ["UI Root/UIMain", ...],                 the open screens: the top-level panels
//                                                        under every UI root, by path
//     "preferences": {"GOLDNUM": 5000, ...},           every key with its stored value
//     "saves": {"PlayerLevelData": {"file": ".../PlayerLevelData.txt",
//                                   "rows": [{"levelID": 1, "isUnlock": 1, ...}, ...]}, ...} }
// The saved files are read from the data folder and decoded by the foundation, their records as
// the game reads them, columns named by the record's fields; a file that cannot be read has
// "error" in place of "rows".
#pragma once

#include <string>

namespace app {

// Writes the dump atomically; false with why (naming the file) when it cannot be written, which
// the caller reports in one line of its own.
bool writeStateDump(const std::string& path, std::string& why);

}  // namespace app
