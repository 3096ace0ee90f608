// The option table and the strict value parsers.
#include "CommandLine.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace app {

namespace {

// Keeps the registered options in one table, applies a command line to it and prints its usage
// text. The table is a local static, built at the first call, so options registered by static
// initialisers in other source files find it ready whatever the order of initialisation. Parsing
// looks each argument up by exact name and hands its value to the option's apply function, which
// the makers at the end build from the strict parsers. Those parsers write their results only on
// success.
std::vector<Option>& table() {
    static std::vector<Option> options;
    return options;
}

// Takes the first entry with exactly this name, so a second option added under the same name would
// show in the usage text but never be applied.
const Option* find(std::string_view name) {
    for (const Option& o : table())
        if (name == o.name) return &o;
    return nullptr;
}

}  // namespace

bool addOption(Option option) {
    table().push_back(std::move(option));
    return true;
}

// Options take effect as they are read, so those before a refused one have already changed their
// targets when this returns false. A repeated option is applied again.
bool parseCommandLine(int argc, char** argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const Option* o = find(arg);
        if (!o) {
            error = "unknown option " + arg;
            return false;
        }
        const char* value = nullptr;
        if (o->value) {
            if (i + 1 >= argc) {
                error = arg + " needs a value (" + o->value + ")";
                return false;
            }
            // The next argument is taken as the value even when it looks like an option, and the
            // extra step of i keeps it from being looked up as a name.
            value = argv[++i];
        }
        std::string why;
        if (!o->apply(value, why)) {
            error = arg + (value ? " " + std::string(value) : std::string()) + ": " + why;
            return false;
        }
    }
    return true;
}

void printUsage(std::FILE* out) {
    std::string line = "usage: halvaster";
    std::fprintf(out, "%s", line.c_str());
    size_t column = line.size();
    for (const Option& o : table()) {
        std::string part = std::string(" [") + o.name + (o.value ? std::string(" ") + o.value : "") + "]";
        if (column + part.size() > 100) {
            std::fprintf(out, "\n                ");
            // The continuation indent is 16 blanks, as wide as the usage prefix, so the count
            // restarts there.
            column = 16;
        }
        std::fprintf(out, "%s", part.c_str());
        column += part.size();
    }
    std::fprintf(out, "\n");
    // Each help text starts in one column and is wrapped at the line's width; a name too long
    // for its column puts its text on the next line.
    constexpr size_t kHelpColumn = 25, kWidth = 100;
    for (const Option& o : table()) {
        std::string head = std::string("  ") + o.name + (o.value ? std::string(" ") + o.value : "");
        // A head of up to 24 characters leaves at least one blank before the help text. "  --level
        // N" has 11 and gets 14 blanks; one of 25 or more is printed alone, and the emptied head
        // then pads to the full column.
        if (head.size() + 1 > kHelpColumn) {
            std::fprintf(out, "%s\n", head.c_str());
            head.clear();
        }
        std::string line = head + std::string(kHelpColumn - head.size(), ' ');
        const std::string_view help = o.help;
        for (size_t at = 0; at < help.size();) {
            const size_t blank = help.find(' ', at);
            const std::string_view word = help.substr(at, blank == std::string_view::npos ? std::string_view::npos : blank - at);
            at = blank == std::string_view::npos ? help.size() : blank + 1;
            // A line longer than the help column already holds a word. Without that test, a word
            // too wide for the line would first push out a blank one.
            if (line.size() > kHelpColumn && line.size() + 1 + word.size() > kWidth) {
                std::fprintf(out, "%s\n", line.c_str());
                line.assign(kHelpColumn, ' ');
            }
            if (line.size() > kHelpColumn) line += ' ';
            line += word;
        }
        std::fprintf(out, "%s\n", line.c_str());
    }
}

bool parseInteger(std::string_view text, long long min, long long max, long long& out) {
    long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars skips no blanks and takes no plus sign, and the end test refuses trailing text
    // such as "5x". Overflow arrives as an error code.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || v < min || v > max) return false;
    out = v;
    return true;
}

bool parseUnsigned(std::string_view text, std::uint64_t& out) {
    if (text.empty() || text[0] == '-') return false;
    std::uint64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = v;
    return true;
}

bool parseReal(std::string_view text, double low, double high, double& out) {
    double v = 0;
    // Fixed notation stops at an exponent's 'e', which then reads as trailing characters.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
    // Both bounds are excluded, so a caller that wants to accept 0 passes a low slightly below it.
    // The isfinite test is needed because from_chars reads "nan", which would pass both
    // comparisons.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || v <= low ||
        v >= high)
        return false;
    out = v;
    return true;
}

bool parseSize(std::string_view text, int min, int max, int& w, int& h) {
    size_t x = text.find('x');
    long long a = 0, b = 0;
    // "1280x720" splits into "1280" and "720". A second x stays in the right half and is refused
    // there.
    if (x == std::string_view::npos || !parseInteger(text.substr(0, x), min, max, a) ||
        !parseInteger(text.substr(x + 1), min, max, b))
        return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

// The lambda keeps a reference to target, so the variable must outlive the table's use; the same
// holds for the other two makers.
Option flagOption(const char* name, const char* help, bool& target) {
    return {name, nullptr, help, [&target](const char*, std::string&) {
                target = true;
                return true;
            }};
}

// The value name must not be null: it is what makes the parser supply an argument, and the lambda
// reads v without a null check.
Option textOption(const char* name, const char* value, const char* help, std::string& target) {
    return {name, value, help, [&target](const char* v, std::string& error) {
                if (!*v) {
                    error = "an empty value";
                    return false;
                }
                target = v;
                return true;
            }};
}

Option intOption(const char* name, const char* value, const char* help, int& target, int min, int max) {
    return {name, value, help, [&target, min, max](const char* v, std::string& error) {
                long long n = 0;
                if (!parseInteger(v, min, max, n)) {
                    error = "not a whole number from " + std::to_string(min) + " to " + std::to_string(max);
                    return false;
                }
                // The narrowing loses nothing, since the accepted range is bounded by two ints.
                target = static_cast<int>(n);
                return true;
            }};
}

}  // namespace app
