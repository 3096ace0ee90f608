// What every fuzz target shares: set-up, its seeds, and the two ways it runs. Built with clang and
// libFuzzer (tools/fuzz), libFuzzer drives LLVMFuzzerTestOneInput; in the normal and sanitizer
// builds, FuzzMain.cpp replays the regressions and the seeds and mutates them for a few seconds
// (the smoke run that CTest starts).
//
// A target defines LLVMFuzzerTestOneInput and names its seeds with HV_FUZZ_SEEDS(fn): the game's
// own files in the target's input form. When HV_FUZZ_WRITE_SEEDS names a folder, start-up writes
// the seeds there and exits (tools/fuzz starts its corpus so).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hv::fuzz {

using Seeds = std::vector<std::string>;

// Quiet log, the game's resources folder, a data folder of its own.
int initialize(int* argc, char*** argv, Seeds (*seeds)());
const Seeds& seeds();
const std::string& dataFolder();

std::string readFile(const std::string& path);
// Files under the game's resources folder (or an absolute folder) with this extension, sorted.
std::vector<std::string> filesUnder(const std::string& folder, const std::string& extension);
std::string resourcePath(const std::string& relative);

// The input split as targets use it: a selector byte, then the rest.
struct Input {
    unsigned selector = 0;
    std::string_view rest;
};
Input split(const std::uint8_t* data, size_t size);
std::string withSelector(unsigned selector, const std::string& rest);

}  // namespace hv::fuzz

#define HV_FUZZ_SEEDS(fn)                                                     \
    extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {            \
        return hv::fuzz::initialize(argc, argv, &fn);                         \
    }
