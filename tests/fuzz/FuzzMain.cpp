// The smoke run of a fuzz target without libFuzzer: replays the given files (the regressions),
// then the seeds, then mutates them until the time is up. Deterministic for a given --seed; the
// input being run when a crash or a sanitizer report ends the process is written next to it as
// crash-<target>-<pid>.
//
//   <target> [--seconds S] [--seed N] [--max-len BYTES] [FILE_OR_FOLDER...]
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

#if defined(__SANITIZE_ADDRESS__)
// GCC defines __SANITIZE_ADDRESS__, while Clang answers through __has_feature. That test sits in
// its own nested #if because a preprocessor without __has_feature could not parse the call.
#define HV_HAVE_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HV_HAVE_SANITIZER 1
#endif
#endif
#ifdef HV_HAVE_SANITIZER
#include <sanitizer/common_interface_defs.h>
#endif

namespace fs = std::filesystem;

namespace {

// The input being run, kept global because a signal handler takes no argument of ours. Null means
// that no input is running.
const std::uint8_t* gInput = nullptr;
size_t gInputSize = 0;
// A fixed array filled before the handlers are installed, so the handler neither allocates nor
// formats anything.
char gCrashPath[512] = "crash";

// Async-signal-safe: open, write, close.
void dumpInput() {
    if (!gInput) return;
    int fd = ::open(gCrashPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    size_t done = 0;
    // write may take fewer bytes than asked, so the loop goes on from where it stopped. An error
    // or a zero result ends it, keeping what was written so far.
    while (done < gInputSize) {
        ssize_t n = ::write(fd, gInput + done, gInputSize - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    // The size less one leaves out the terminating zero. The results are stored only to quiet
    // unused-result warnings, as nothing could be done about a failure here.
    const char note[] = "\nthe input is kept in ";
    [[maybe_unused]] ssize_t a = ::write(2, note, sizeof note - 1);
    [[maybe_unused]] ssize_t b = ::write(2, gCrashPath, std::strlen(gCrashPath));
    [[maybe_unused]] ssize_t c = ::write(2, "\n", 1);
}

// Saves the input, then restores the default action and raises the signal again, so the process
// still ends by that signal and its caller sees the true cause. Without the reset, the raise would
// only lead back here.
void onSignal(int sig) {
    dumpInput();
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

// Publishes a pointer into the caller's string, not a copy, so the string must stay unchanged
// during the call. The pointer is cleared afterwards, so that a later signal does not read a freed
// buffer. An empty input still has a non-null pointer and would be kept as an empty file.
void run(const std::string& input) {
    gInput = reinterpret_cast<const std::uint8_t*>(input.data());
    gInputSize = input.size();
    LLVMFuzzerTestOneInput(gInput, gInputSize);
    gInput = nullptr;
}

// Separators, brackets and numbers at the edges of common types: 2147483648 is one above the
// largest 32-bit int, 1e39 is too large for a float and 1e999 for a double.
const char* const kTokens[] = {",", "\n", "\r", "-", "0", "1", "-1", "2147483647", "-2147483648", "2147483648",
                               "1e39", "1e-45", "nan", "inf", ".", "{", "}", "[", "]", "\"", ":", "null", "true",
                               "1e999", "//", "../", "/", "\xef\xbb\xbf", "\xff", "\xc3\xa9", "\xe4\xb8\xad"};

// Applies one to four random edits to a copy of base. Every choice comes from rng, so the order
// and number of draws are part of what a seed reproduces.
std::string mutate(const std::string& base, const std::vector<std::string>& pool, std::mt19937_64& rng, size_t maxLen) {
    std::string s = base;
    // Gives an index below n. Callers pass size + 1 where the position just past the end is also
    // allowed, as for an insertion.
    auto pick = [&](size_t n) { return n == 0 ? 0 : static_cast<size_t>(rng() % n); };
    const int steps = 1 + static_cast<int>(rng() % 4);
    for (int k = 0; k < steps; ++k) {
        switch (rng() % 9) {
            case 0:  // flip a bit
                if (!s.empty()) s[pick(s.size())] ^= static_cast<char>(1u << (rng() % 8));
                break;
            case 1:  // set a byte
                if (!s.empty()) s[pick(s.size())] = static_cast<char>(rng());
                break;
            case 2:  // insert a byte
                s.insert(s.begin() + static_cast<std::ptrdiff_t>(pick(s.size() + 1)), static_cast<char>(rng()));
                break;
            case 3: {  // erase a range
                if (s.empty()) break;
                size_t at = pick(s.size());
                // The length is held to what is left: with 100 bytes and at = 90, one to ten bytes
                // go.
                s.erase(at, 1 + pick(std::min<size_t>(64, s.size() - at)));
                break;
            }
            case 4: {  // copy a range elsewhere
                if (s.empty()) break;
                size_t from = pick(s.size()), len = 1 + pick(std::min<size_t>(256, s.size() - from));
                s.insert(pick(s.size() + 1), s.substr(from, len));
                break;
            }
            case 5:  // cut short
                s.resize(pick(s.size() + 1));
                break;
            case 6: {  // a token
                const char* t = kTokens[pick(sizeof kTokens / sizeof kTokens[0])];
                size_t at = pick(s.size() + 1);
                // About half the time the token replaces one to eight bytes instead of being
                // pushed in between. At the very end there is nothing to replace.
                if (rng() % 2 && at < s.size()) s.erase(at, std::min<size_t>(s.size() - at, 1 + pick(8)));
                s.insert(at, t);
                break;
            }
            case 7: {  // splice with another input
                const std::string& o = pool[pick(pool.size())];
                if (o.empty()) break;
                size_t from = pick(o.size());
                s.insert(pick(s.size() + 1), o.substr(from, 1 + pick(std::min<size_t>(512, o.size() - from))));
                break;
            }
            default: {  // change a number's digits
                // Looks at up to eight random places for a digit; if none is hit, this step
                // changes nothing.
                for (size_t tries = 0; tries < 8 && !s.empty(); ++tries) {
                    size_t at = pick(s.size());
                    if (s[at] >= '0' && s[at] <= '9') {
                        s[at] = static_cast<char>('0' + rng() % 10);
                        break;
                    }
                }
            }
        }
    }
    // Edits may grow the text past the limit in between; only the result is cut.
    if (s.size() > maxLen) s.resize(maxLen);
    return s;
}

// A refused command line: one line saying why and how the target is run; status 2.
int refuse(const std::string& name, const std::string& why) {
    std::fprintf(stderr, "%s: %s (usage: %s [--seconds S] [--seed N] [--max-len BYTES] [FILE_OR_FOLDER...])\n",
                 name.c_str(), why.c_str(), name.c_str());
    return 2;
}

// The whole text as a whole number of at most max; false otherwise.
bool wholeNumber(const char* text, std::uint64_t max, std::uint64_t& out) {
    // strtoull would skip leading spaces and accept a sign, turning -1 into a huge value, so the
    // first character must be a digit.
    if (!*text || *text < '0' || *text > '9') return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long long v = std::strtoull(text, &end, 10);
    // A leftover character refuses 12x, and ERANGE catches numbers that do not fit 64 bits.
    if (*end || errno == ERANGE || v > max) return false;
    out = v;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string name = fs::path(argv[0]).filename().string();
    double seconds = 2.0;
    std::uint64_t seed = 1;
    size_t maxLen = 1 << 20;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool known = a == "--seconds" || a == "--seed" || a == "--max-len";
        if (!known) {
            // A lone dash is not taken as an option but looked up as a path.
            if (a.size() > 1 && a[0] == '-') return refuse(name, "unknown option " + a);
            std::error_code ec;
            if (!fs::exists(a, ec)) return refuse(name, "there is no file or folder " + a);
            paths.push_back(a);
            continue;
        }
        if (i + 1 >= argc) return refuse(name, a + " needs a value");
        const char* v = argv[++i];
        std::uint64_t n = 0;
        if (a == "--seconds") {
            char* end = nullptr;
            seconds = std::strtod(v, &end);
            // Written as a negated range so that nan, for which both comparisons are false, is
            // refused too. The test of *v catches an empty value, where *end is also zero.
            if (!*v || *end || !(seconds >= 0 && seconds < 1e7)) return refuse(name, a + " " + v + ": not a number of seconds");
        } else if (!wholeNumber(v, a == "--seed" ? UINT64_MAX : std::uint64_t{1} << 30, n) || (a == "--max-len" && n == 0)) {
            return refuse(name, a + " " + v + ": not a whole number in range");
        } else if (a == "--seed") {
            seed = n;
        } else {
            maxLen = static_cast<size_t>(n);
        }
    }
    // Built from the absolute current folder, so a target that changes folder does not move the
    // file. This must come before the handlers are installed.
    std::snprintf(gCrashPath, sizeof gCrashPath, "%s/crash-%s-%d", fs::current_path().c_str(), name.c_str(),
                  static_cast<int>(::getpid()));
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) ::signal(sig, onSignal);
#ifdef HV_HAVE_SANITIZER
    // A sanitizer report can end the process without passing through onSignal, so the input is
    // saved from this callback as well.
    __sanitizer_set_death_callback(&dumpInput);
#endif
    LLVMFuzzerInitialize(&argc, &argv);

    size_t regressions = 0;
    for (const std::string& p : paths) {
        std::error_code ec;
        if (fs::is_directory(p, ec)) {
            for (auto& e : fs::recursive_directory_iterator(p, ec))
                if (e.is_regular_file()) {
                    run(hv::fuzz::readFile(e.path().string()));
                    ++regressions;
                }
        } else if (fs::exists(p, ec)) {
            run(hv::fuzz::readFile(p));
            ++regressions;
        }
    }
    // A copy, because the loop below adds mutants to it while the seed list stays as it was.
    std::vector<std::string> pool = hv::fuzz::seeds();
    // The loop takes rng() % pool.size(), which needs at least one entry; an empty string serves
    // as the base.
    if (pool.empty()) pool.emplace_back();
    for (const std::string& s : pool) run(s);

    // The engine's sequence is fixed by the C++ standard, so a seed gives the same mutants in the
    // same order. The time limit only decides how many of them are reached.
    std::mt19937_64 rng(seed);
    size_t mutated = 0;
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    while (elapsed() < seconds) {
        const std::string& base = pool[static_cast<size_t>(rng() % pool.size())];
        std::string input = mutate(base, pool, rng, maxLen);
        run(input);
        ++mutated;
        // About one mutant in 16 joins until the pool holds 256, which bounds memory. This comes
        // after the run because input is moved from, and because push_back may reallocate the pool
        // and leave base dangling.
        if (pool.size() < 256 && rng() % 16 == 0) pool.push_back(std::move(input));  // mutate mutants too
    }
    // Counts the original seeds, not the pool, which has grown by then.
    std::printf("%s: %zu regressions, %zu seeds and %zu mutated inputs in %.1f s (seed %llu): no crash\n",
                name.c_str(), regressions, hv::fuzz::seeds().size(), mutated, elapsed(),
                static_cast<unsigned long long>(seed));
    return 0;
}
