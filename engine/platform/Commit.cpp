#include "platform/Commit.h"

#include <fcntl.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <variant>
#include <vector>

#include "base/Log.h"
#include "platform/Application.h"
#include "platform/File.h"
#include "platform/detail/PreferenceStore.h"

namespace hv {

namespace {

using detail::PrefChange;
using detail::PrefChanges;
using detail::PrefValue;

constexpr const char* kMagic = "halvaster progress journal 1\n";

struct State {
    std::string dataDir;  // the folder this state belongs to
    int depth = 0;
    std::map<std::string, std::string> files;  // name -> whole content not stored yet
    bool journalOnDisk = false;  // a journal that was not fully applied lies in the folder
    std::set<std::string> sinceJournal;  // keys and files changed after that journal was written
    bool failing = false;        // the last store failed (reported once until one succeeds)
    bool recovered = false;
    bool recovering = false;
    // A journal of the last run whose preference values cannot be stored (the store is left
    // alone this session): nothing is stored this session, so that the journal stays whole for
    // a later start.
    bool blocked = false;
};

State& state() {
    static State s;
    const std::string& dir = Application::persistentDataPath();
    if (s.dataDir != dir) {
        // Another data folder (tests switch between them): nothing of the last one applies.
        s = State();
        s.dataDir = dir;
    }
    return s;
}

std::string pathOf(const std::string& name) { return File::join(state().dataDir, name); }

// A journal may only name plain files of the data folder that are not the store's own.
bool plainName(std::string_view name) {
    if (name.empty() || name.size() > 255 || name.front() == '.') return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
    return name.rfind("prefs.sqlite", 0) != 0 && name != Commit::kJournalName;
}

// ---- the journal's text: one record a line head, then its bytes
//   C                                  every preference row goes first
//   P <key bytes> <kind> <value bytes>   kind i (decimal), f (the float's bits in hex), s, d (deleted)
//   F <name bytes> <text bytes>
//   E <records>                        the last line: a cut journal has none

void putRecordHead(std::string& out, char tag, size_t a, const char* kind, size_t b) {
    out += str(tag, ' ', a, ' ');
    if (kind) out += str(kind, ' ');
    out += str(b, '\n');
}

std::string journalText(const PrefChanges& prefs, const std::map<std::string, std::string>& files) {
    std::string out = kMagic;
    size_t records = 0;
    if (prefs.clearAll) {
        out += "C\n";
        ++records;
    }
    for (const PrefChange& c : prefs.changes) {
        std::string value;
        const char* kind = "d";
        if (c.value) {
            if (auto* i = std::get_if<int>(&*c.value)) {
                kind = "i";
                value = std::to_string(*i);
            } else if (auto* f = std::get_if<float>(&*c.value)) {
                kind = "f";
                std::uint32_t bits = 0;
                std::memcpy(&bits, f, sizeof bits);
                char hex[9];
                std::snprintf(hex, sizeof hex, "%08x", bits);
                value = hex;
            } else {
                kind = "s";
                value = std::get<std::string>(*c.value);
            }
        }
        putRecordHead(out, 'P', c.key.size(), kind, value.size());
        out += c.key;
        out += value;
        out += '\n';
        ++records;
    }
    for (const auto& [name, text] : files) {
        putRecordHead(out, 'F', name.size(), nullptr, text.size());
        out += name;
        out += text;
        out += '\n';
        ++records;
    }
    out += str("E ", records, '\n');
    return out;
}

struct Journal {
    PrefChanges prefs;
    std::map<std::string, std::string> files;
};

class Reader {
public:
    explicit Reader(std::string_view t) : text_(t) {}
    bool line(std::string_view& out) {
        size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos) return false;
        out = text_.substr(pos_, end - pos_);
        pos_ = end + 1;
        return true;
    }
    bool bytes(size_t n, std::string& out) {
        if (n > text_.size() - pos_) return false;
        out.assign(text_.substr(pos_, n));
        pos_ += n;
        return true;
    }
    bool newline() { return pos_ < text_.size() && text_[pos_++] == '\n'; }
    bool atEnd() const { return pos_ == text_.size(); }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

bool number(std::string_view s, size_t& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && !s.empty();
}

// Splits "T a [kind] b" into its words.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (start <= line.size()) {
        size_t end = line.find(' ', start);
        if (end == std::string_view::npos) end = line.size();
        out.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// The journal's records, or why it is not one.
bool parseJournal(std::string_view text, Journal& out, std::string& why) {
    if (text.substr(0, std::strlen(kMagic)) != kMagic) {
        why = "it does not start as a journal";
        return false;
    }
    Reader in(text.substr(std::strlen(kMagic)));
    size_t records = 0;
    std::string_view head;
    while (in.line(head)) {
        const std::vector<std::string_view> w = words(head);
        const std::string_view tag = w[0];
        size_t a = 0, b = 0;
        if (tag == "E") {
            size_t n = 0;
            if (w.size() != 2 || !number(w[1], n) || n != records || !in.atEnd()) {
                why = "its end record does not match";
                return false;
            }
            return true;
        }
        if (tag == "C" && w.size() == 1) {
            out.prefs.clearAll = true;
        } else if (tag == "P" && w.size() == 4 && number(w[1], a) && number(w[3], b)) {
            PrefChange c;
            std::string value;
            if (!in.bytes(a, c.key) || !in.bytes(b, value) || !in.newline() || c.key.empty()) {
                why = "a preference record is cut short";
                return false;
            }
            const std::string_view kind = w[2];
            if (kind == "i") {
                int v = 0;
                auto r = std::from_chars(value.data(), value.data() + value.size(), v);
                if (r.ec != std::errc() || r.ptr != value.data() + value.size()) {
                    why = str("the preference ", c.key, " holds no whole number");
                    return false;
                }
                c.value = v;
            } else if (kind == "f") {
                std::uint32_t bits = 0;
                auto r = std::from_chars(value.data(), value.data() + value.size(), bits, 16);
                if (value.size() != 8 || r.ec != std::errc() || r.ptr != value.data() + value.size()) {
                    why = str("the preference ", c.key, " holds no float");
                    return false;
                }
                float f = 0;
                std::memcpy(&f, &bits, sizeof f);
                c.value = f;
            } else if (kind == "s") {
                c.value = value;
            } else if (kind != "d" || !value.empty()) {
                why = str("the preference ", c.key, " has an unknown kind");
                return false;
            }
            out.prefs.changes.push_back(std::move(c));
        } else if (tag == "F" && w.size() == 3 && number(w[1], a) && number(w[2], b)) {
            std::string name, content;
            if (!in.bytes(a, name) || !in.bytes(b, content) || !in.newline()) {
                why = "a file record is cut short";
                return false;
            }
            if (!plainName(name)) {
                why = str("it names a file that is not the game's: ", name.substr(0, 80));
                return false;
            }
            out.files[name] = std::move(content);
        } else {
            why = "a record is malformed";
            return false;
        }
        ++records;
    }
    why = "it has no end record";
    return false;
}

void syncFolder(const std::string& dir) {
    // Opening read-only and syncing makes a removal durable; a failure only weakens that.
    int fd = File::calls().open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd >= 0) {
        File::calls().fsync(fd);
        File::calls().close(fd);
    }
}

// Temporary files of atomic writes that a kill or a failing disk left behind: "NAME.tmp-" and
// eight hex digits, beside a file NAME of the folder (or the journal). Only such regular files
// are removed; anything else in the folder is left alone.
void removeLeftTemporaries(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    int removed = 0;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const size_t at = name.rfind(".tmp-");
        if (at == std::string::npos || at == 0 || name.size() != at + 13) continue;
        if (name.find_first_not_of("0123456789abcdef", at + 5) != std::string::npos) continue;
        const std::string base = name.substr(0, at);
        if (base != Commit::kJournalName && !File::exists(File::join(dir, base))) continue;
        if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
        if (File::remove(it->path().string())) ++removed;
    }
    if (removed > 0) Log::info(str("removed ", removed, " temporary file(s) that interrupted writes left in ", dir));
}

void reportFailure(const std::string& why) {
    State& s = state();
    if (!s.failing)
        Log::error(str("cannot store the progress in ", s.dataDir, ": ", why,
                       "; it is kept in memory and stored at the next change or at exit"));
    s.failing = true;
}

void reportStored() {
    State& s = state();
    if (s.failing) Log::info(str("progress stored again in ", s.dataDir));
    s.failing = false;
}

// Writes every pending file; those stored leave the pending list. The first failure's reason
// goes to why.
bool writeFiles(std::string& why) {
    State& s = state();
    bool ok = true;
    for (auto it = s.files.begin(); it != s.files.end();) {
        std::string error;
        if (File::writeAllTextAtomic(pathOf(it->first), it->second, &error)) {
            it = s.files.erase(it);
            continue;
        }
        if (ok) why = error;
        ok = false;
        ++it;
    }
    return ok;
}

bool removeJournal(std::string& why) {
    State& s = state();
    const std::string path = pathOf(Commit::kJournalName);
    if (!File::remove(path) && File::exists(path)) {
        why = str("cannot remove ", path, ": ", std::strerror(errno));
        return false;
    }
    syncFolder(s.dataDir);
    s.journalOnDisk = false;
    s.sinceJournal.clear();
    return true;
}

// Journal, then each store, then no journal. A journal read at start-up is on disk already.
bool storeThroughJournal(bool writeJournal = true) {
    State& s = state();
    const PrefChanges prefs = detail::pendingPreferences();
    std::string why;
    if (prefs.empty() && s.files.empty()) {
        if (!removeJournal(why)) {
            reportFailure(why);
            return false;
        }
        reportStored();
        return true;
    }
    if (writeJournal && !File::writeAllTextAtomic(pathOf(Commit::kJournalName), journalText(prefs, s.files), &why)) {
        reportFailure(why);
        return false;
    }
    s.journalOnDisk = true;
    if (writeJournal) s.sinceJournal.clear();
    bool ok = true;
    if (!prefs.empty() && !detail::storePreferences(true, why)) ok = false;
    std::string fileWhy;
    if (!writeFiles(fileWhy)) {
        if (ok) why = fileWhy;
        ok = false;
    }
    if (ok) ok = removeJournal(why);
    if (!ok) {
        reportFailure(why);
        return false;
    }
    reportStored();
    return true;
}

bool prefsPending() { return detail::pendingPreferenceCount() > 0; }

}  // namespace

void Commit::begin() { ++state().depth; }

bool Commit::end() {
    State& s = state();
    if (s.depth > 0) --s.depth;
    return s.depth > 0 || flush();
}

bool Commit::open() { return state().depth > 0; }

bool Commit::storeFile(const std::string& name, const std::string& text) {
    if (!plainName(name)) {
        Log::error(str("refused to store '", name, "': not a plain file name of the data folder"));
        return false;
    }
    recover();
    if (state().blocked) return false;
    state().files[name] = text;
    state().sinceJournal.insert("file " + name);
    if (open()) return true;
    flush();
    return !filePending(name);
}

std::optional<std::string> Commit::pendingFile(const std::string& name) {
    recover();
    State& s = state();
    auto it = s.files.find(name);
    if (it == s.files.end()) return std::nullopt;
    return it->second;
}

bool Commit::filePending(const std::string& name) { return state().files.count(name) > 0; }

void Commit::changed(const std::string& key) {
    state().sinceJournal.insert("key " + key);
    if (!open()) flush();
}

int Commit::notInJournal() {
    const State& s = state();
    return s.journalOnDisk ? static_cast<int>(s.sinceJournal.size()) : unstored();
}

bool Commit::flush() {
    recover();
    State& s = state();
    if (s.depth > 0) return false;
    if (s.blocked) return true;  // said once at start-up
    const bool prefs = prefsPending();
    const size_t stores = (prefs ? 1 : 0) + s.files.size();
    if (stores == 0 && !s.journalOnDisk) return true;
    if (stores == 1 && !s.journalOnDisk) {
        // One store is atomic by itself.
        std::string why;
        if (prefs ? !detail::storePreferences(false, why) : !writeFiles(why)) {
            reportFailure(why);
            return false;
        }
        reportStored();
        return true;
    }
    return storeThroughJournal();
}

int Commit::unstored() {
    return detail::pendingPreferenceCount() + static_cast<int>(state().files.size());
}

void Commit::recover() {
    State& s = state();
    if (s.recovered || s.recovering) return;
    s.recovering = true;
    detail::preferencesWritable();  // loads the store (which calls back here and returns)
    // A store that could not be written at load has said so: that is this failure's message.
    if (detail::preferencesReportedFailing()) s.failing = true;
    removeLeftTemporaries(s.dataDir);
    const std::string path = pathOf(kJournalName);
    ReadResult read = File::read(path, true, readLimit::kJournal);
    if (read.status == ReadStatus::Ok) {
        Journal journal;
        std::string why;
        if (!parseJournal(read.text, journal, why)) {
            std::string asideWhy;
            if (auto aside = File::keepAside(path, &asideWhy))
                Log::error(str(path, ": an interrupted change cannot be completed (", why, "); kept aside as ", *aside));
            else
                Log::error(str(path, ": an interrupted change cannot be completed (", why,
                               ") and the journal cannot be moved aside (", asideWhy, ")"));
        } else if (!journal.prefs.empty() && !detail::preferencesWritable()) {
            s.blocked = true;
            Log::error(str(path, ": the change interrupted at the last run cannot be completed while the preferences "
                           "database is left alone; it is kept for a later start and this session's progress is not "
                           "stored"));
        } else {
            s.files = std::move(journal.files);
            detail::applyPreferences(journal.prefs);
            s.journalOnDisk = true;
            const bool stored = storeThroughJournal(false);
            Log::info(str("progress: the change interrupted at the last run was completed from ", path,
                          stored ? "" : " in memory; it is stored when the data folder lets it"));
        }
    } else if (read.status != ReadStatus::Missing) {
        Log::error(str(path, ": cannot be read (", read.error, "); it is left as it is"));
    }
    s.recovering = false;
    s.recovered = true;
}

void Commit::close() {
    State& s = state();
    s.depth = 0;
    if (s.recovered) {
        flush();
        const int left = unstored();
        if (left > 0)
            Log::error(str(left, " change(s) of progress could not be stored in ", s.dataDir, " and are lost"));
    }
    detail::closePreferences();
    s = State();
    s.dataDir = Application::persistentDataPath();
}

}  // namespace hv
