// A --script file: parsed into commands, each checked for its arguments.
#include "FuzzTarget.h"
#include "ScriptRunner.h"

namespace {

hv::fuzz::Seeds seeds() {
    hv::fuzz::Seeds out;
    const std::string tests = std::string(HV_RESOURCE_DIR) + "/../tests/app";
    for (const char* folder : {"scripts", "hangar", "menus"})
        for (const char* ext : {".txt", ".script"})
            for (const std::string& f : hv::fuzz::filesUnder(tests + "/" + folder, ext))
                out.push_back(hv::fuzz::readFile(f));
    return out;
}

}  // namespace

HV_FUZZ_SEEDS(seeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    std::vector<app::ScriptCommand> commands;
    std::string error;
    const bool ok =
        app::parseScript("fuzz.script", std::string(reinterpret_cast<const char*>(data), size), commands, error);
    if (!ok && error.empty()) __builtin_trap();  // a refusal always names its line
    int line = 0;
    for (const app::ScriptCommand& c : commands) {
        if (c.line <= line || c.name.empty()) __builtin_trap();  // one command a line, in order
        line = c.line;
    }
    return 0;
}
