// The progress journal's text format, written and read by Commit:
//   halvaster progress journal 1
//   folder <32 hex digits>             the data folder's identity (absent in older journals)
//   C                                  every preference row goes first
//   P <key bytes> <kind> <value bytes>   kind i (decimal), f (the float's bits in hex), s, d (deleted)
//   F <name bytes> <text bytes>
//   E <records>                        the last line: a cut journal has none
// Each record head is followed by its bytes and a line feed, so keys and texts may hold anything.
#include "platform/detail/FolderIdentity.h"
#include "platform/detail/Journal.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <variant>
#include <vector>

#include "base/Log.h"
#include "platform/detail/LogText.h"

namespace hv::detail {

namespace {

// The line feed is part of the constant, so a first line that merely begins this way, such as one
// ending in 10, does not match.
constexpr const char* kMagic = "halvaster progress journal 1\n";
constexpr const char* kFolderTag = "folder ";

// The lengths are what separates a record's parts, since key and value follow each other without a
// gap: key "level" with the int 12 becomes "P 5 i 2", a line feed, then "level12". Files pass no
// kind and get a three-word head.
void putRecordHead(std::string& out, char tag, size_t a, const char* kind, size_t b) {
    out += str(tag, ' ', a, ' ');
    if (kind) out += str(kind, ' ');
    out += str(b, '\n');
}

// A cursor over text it does not own, which must outlive it. pos_ never passes the end of the
// text, and the subtraction in bytes relies on that.
class Reader {
public:
    explicit Reader(std::string_view t) : text_(t) {}
    bool line(std::string_view& out) {
        // A last line without its line feed is not returned, so "E 12" cut down to "E 1" cannot
        // pass as a count of 1.
        size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos) return false;
        out = text_.substr(pos_, end - pos_);
        pos_ = end + 1;
        return true;
    }
    bool bytes(size_t n, std::string& out) {
        // Compared with what remains rather than as pos_ + n, which could wrap around for a huge
        // length given in the text.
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

// The whole word must be digits: a sign, a blank, a trailing character or a value too large for
// size_t is refused.
bool number(std::string_view s, size_t& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && !s.empty();
}

// Splits "T a [kind] b" into its words.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t start = 0;
    // With <= an empty line still gives one empty word, so parseJournal can take w[0] unchecked. A
    // trailing blank adds an empty word, so "C " has two words and is malformed.
    while (start <= line.size()) {
        size_t end = line.find(' ', start);
        if (end == std::string_view::npos) end = line.size();
        out.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// Takes the head already split and reads the body from in. After false the reader may stand in the
// middle of a record, so parsing must stop there.
bool parsePreference(const std::vector<std::string_view>& w, Reader& in, PrefChanges& prefs, std::string& why) {
    size_t a = 0, b = 0;
    if (w.size() != 4 || !number(w[1], a) || !number(w[3], b)) {
        why = "a record is malformed";
        return false;
    }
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
            why = str("the preference ", shownName(c.key, 80), " holds no whole number");
            return false;
        }
        c.value = v;
    } else if (kind == "f") {
        std::uint32_t bits = 0;
        auto r = std::from_chars(value.data(), value.data() + value.size(), bits, 16);
        // Exactly the eight digits that journalText writes: 1.5 is 3fc00000.
        if (value.size() != 8 || r.ec != std::errc() || r.ptr != value.data() + value.size()) {
            why = str("the preference ", shownName(c.key, 80), " holds no float");
            return false;
        }
        float f = 0;
        std::memcpy(&f, &bits, sizeof f);
        c.value = f;
    } else if (kind == "s") {
        c.value = value;
    } else if (kind != "d" || !value.empty()) {
        why = str("the preference ", shownName(c.key, 80), " has an unknown kind");
        return false;
    }
    // Kind d sets no value, and applyPreferences erases a key whose change has none.
    prefs.changes.push_back(std::move(c));
    return true;
}

}  // namespace

// With no slash allowed and no leading dot, a name can be neither "..", nor a path into another
// folder.
bool plainFileName(std::string_view name) {
    if (name.empty() || name.size() > 255 || name.front() == '.') return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
    return true;
}

// File names are not checked here, but parseJournal refuses the whole journal if one fails
// plainFileName.
std::string journalText(const Journal& journal) {
    std::string out = kMagic;
    if (!journal.folder.empty()) out += str(kFolderTag, journal.folder, '\n');
    size_t records = 0;
    if (journal.prefs.clearAll) {
        out += "C\n";
        ++records;
    }
    for (const PrefChange& c : journal.prefs.changes) {
        std::string value;
        const char* kind = "d";
        if (c.value) {
            if (auto* i = std::get_if<int>(&*c.value)) {
                kind = "i";
                value = std::to_string(*i);
            } else if (auto* f = std::get_if<float>(&*c.value)) {
                kind = "f";
                std::uint32_t bits = 0;
                // The bits are copied rather than printed as a decimal, so the float reads back
                // exactly. Zero padding keeps the length at eight even for 0.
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
    for (const auto& [name, text] : journal.files) {
        putRecordHead(out, 'F', name.size(), nullptr, text.size());
        out += name;
        out += text;
        out += '\n';
        ++records;
    }
    // The folder line is not counted: a clear, two preferences and one file give "E 4".
    out += str("E ", records, '\n');
    return out;
}

// Adds to out as it reads, so out should start empty, and after false it may hold part of a
// journal and must not be applied.
bool parseJournal(std::string_view text, Journal& out, std::string& why) {
    if (text.substr(0, std::strlen(kMagic)) != kMagic) {
        why = "it does not start as a journal";
        return false;
    }
    Reader in(text.substr(std::strlen(kMagic)));
    size_t records = 0;
    bool first = true;
    std::string_view head;
    while (in.line(head)) {
        // Accepted only directly after the magic line; further down it is a malformed record.
        // Without it out.folder is left as it was.
        if (first && head.substr(0, std::strlen(kFolderTag)) == kFolderTag) {
            first = false;
            const std::string_view id = head.substr(std::strlen(kFolderTag));
            if (!isFolderIdentity(id)) {
                why = "its folder identity is malformed";
                return false;
            }
            out.folder.assign(id);
            continue;
        }
        first = false;
        const std::vector<std::string_view> w = words(head);
        const std::string_view tag = w[0];
        if (tag == "E") {
            size_t n = 0;
            // Both a wrong count and bytes after the end record are refused, so "E 3" after two
            // records fails.
            if (w.size() != 2 || !number(w[1], n) || n != records || !in.atEnd()) {
                why = "its end record does not match";
                return false;
            }
            return true;
        }
        size_t a = 0, b = 0;
        if (tag == "C" && w.size() == 1) {
            out.prefs.clearAll = true;
        } else if (tag == "P") {
            if (!parsePreference(w, in, out.prefs, why)) return false;
        } else if (tag == "F" && w.size() == 3 && number(w[1], a) && number(w[2], b)) {
            std::string name, content;
            if (!in.bytes(a, name) || !in.bytes(b, content) || !in.newline()) {
                why = "a file record is cut short";
                return false;
            }
            if (!plainFileName(name)) {
                why = str("it names a file that is not the game's: ", shownName(name, 80));
                return false;
            }
            // A name that appears twice keeps the later text, though both records count.
            out.files[name] = std::move(content);
        } else {
            why = "a record is malformed";
            return false;
        }
        // Reached only by a record read in full; the folder line skips it.
        ++records;
    }
    why = "it has no end record";
    return false;
}

}  // namespace hv::detail
