// The progress journal as a damaged disk or another program may leave it: the parser never reads
// past its bytes, and what it accepts is written back to the same records.
#include <cstdlib>
#include <variant>

#include "FuzzTarget.h"
#include "platform/detail/Journal.h"

namespace {

using hv::detail::Journal;

// Two seeds, alike but for the folder, which is empty in the second. The changes hold an int, a
// float, a string with a line break in it and a key without a value, so mutation starts from
// records of several shapes.
hv::fuzz::Seeds seeds() {
    Journal j;
    j.folder = "0123456789abcdef0123456789abcdef";
    j.prefs.clearAll = true;
    j.prefs.changes.push_back({"GOLDNUM", hv::detail::PrefValue(6700)});
    j.prefs.changes.push_back({"SCREENSENSITIVITYRATIO", hv::detail::PrefValue(0.5f)});
    j.prefs.changes.push_back({"BonusTime", hv::detail::PrefValue(std::string("2027-01-03\n"))});
    j.prefs.changes.push_back({"STALE", std::nullopt});
    j.files["PlayerLevelData.txt"] = "scrambled\nlines\n";
    Journal old = j;
    old.folder.clear();
    return {hv::detail::journalText(j), hv::detail::journalText(old)};
}

// Changes are paired by index, so their order counts. Their values are compared by presence and
// kind, not by content.
bool sameRecords(const Journal& a, const Journal& b) {
    if (a.folder != b.folder || a.files != b.files || a.prefs.clearAll != b.prefs.clearAll ||
        a.prefs.changes.size() != b.prefs.changes.size())
        return false;
    for (size_t i = 0; i < a.prefs.changes.size(); ++i) {
        const auto& x = a.prefs.changes[i];
        const auto& y = b.prefs.changes[i];
        if (x.key != y.key || x.value.has_value() != y.value.has_value()) return false;
        // By now both sides have a value or neither has, so testing x alone is enough before
        // reading y.
        if (x.value && x.value->index() != y.value->index()) return false;
    }
    return true;
}

}  // namespace

HV_FUZZ_SEEDS(seeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Journal journal;
    std::string why;
    if (!hv::detail::parseJournal(text, journal, why)) return 0;
    Journal again;
    // The comparison runs only when the rewritten text parses; a failure of either aborts, which
    // libFuzzer reports as a crash.
    if (!hv::detail::parseJournal(hv::detail::journalText(journal), again, why) || !sameRecords(journal, again))
        std::abort();
    return 0;
}
