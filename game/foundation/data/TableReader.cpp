/*
 * Turns comma-separated text into checked values in three layers. The splitting functions cut the
 * text into lines and fields that are views into the caller's buffer, the parsers convert one
 * field and report failure by their result, and TableRow joins the two for one line. A row's read
 * sends its fault through fail, which logs the first one and clears the flag behind ok(); later
 * reads still return values. So a caller can read a whole row and test ok() once, before it uses
 * the record.
 */
#include "foundation/data/TableReader.h"

#include <charconv>
#include <cstdint>

#include "base/Log.h"
#include "platform/Resources.h"

using namespace hv;

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// A carriage return is written as the two characters \r, so that a stray one shows in the log
// instead of disturbing the line.
std::string quoted(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '\r') out += "\\r";
        else out += c;
    }
    out += '"';
    return out;
}

}  // namespace

// Cuts at '\n' only, so in a text with "\r\n" ends the '\r' stays on each line's last field, and
// the parsers trim it. An empty line in the middle is kept, which holds line numbers steady:
// "a\n\nb\n" gives "a", "" and "b". Empty text gives no lines. The views are valid only while the
// text lives.
std::vector<std::string_view> TableReader::splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Gives one field more than there are commas, so an empty line has one empty field and "1,,3," has
// four. Quotes have no special meaning.
std::vector<std::string_view> TableReader::splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true) {
        size_t end = line.find(',', start);
        if (end == std::string_view::npos) {
            fields.push_back(line.substr(start));
            break;
        }
        fields.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

std::string_view TableReader::trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool TableReader::parseInt(std::string_view text, int& out) { return readInt(text, out) == IntText::Ok; }

// Sets out only on Ok; with the other results the caller's value stays as it was.
TableReader::IntText TableReader::readInt(std::string_view text, int& out) {
    std::string_view s = trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return IntText::NotInteger;
    std::int64_t value = 0;
    bool past = false;
    for (char c : s) {
        if (c < '0' || c > '9') return IntText::NotInteger;
        // Past the range the digits are still checked, so that "99999999999x" stays no integer.
        if (!past) value = value * 10 + (c - '0');
        // The limit is one above the largest int because the sign is applied later and -2147483648
        // is valid. Stopping the sum once it is passed also keeps value far below the 64-bit
        // limit, however many digits follow.
        past = past || value > 2147483648LL;
    }
    if (negative) value = -value;
    // "2147483648" gets through the loop and is refused here, while "-2147483648" is accepted.
    if (past || value > 2147483647LL || value < -2147483648LL) return IntText::PastRange;
    out = static_cast<int>(value);
    return IntText::Ok;
}

bool TableReader::parseFloat(std::string_view text, float& out) {
    std::string_view s = trim(text);
    // std::from_chars takes no leading plus sign, so it is removed first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    // Plain decimal notation only: digits, a point, an optional exponent (no "inf" or "nan").
    for (char c : s) {
        bool allowed = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
        if (!allowed) return false;
    }
    float value = 0.0f;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // The end pointer must reach the end of the text: "1.5.2" has only allowed characters, but
    // conversion stops after "1.5". The error code refuses values a float cannot hold, such as
    // "1e99".
    if (ec != std::errc() || ptr != s.data() + s.size()) return false;
    out = value;
    return true;
}

bool TableReader::loadResourceText(const std::string& resource, std::string& text) {
    ReadResult loaded = Resources::read(resource);
    if (loaded.status != ReadStatus::Ok) {
        Log::error(loaded.status == ReadStatus::Missing ? str(resource, ": resource missing") : loaded.error);
        return false;
    }
    text = std::move(loaded.text);
    Resources::unloadAsset(resource);
    Resources::unloadUnusedAssets();
    Resources::collectGarbage();
    return true;
}

namespace {
// "<resource>: line L, column C (<header name>): <what>", the form of every fault and warning of a field.
std::string located(const std::string& resource, int lineIndex, int column, const std::string& what,
                    const std::vector<std::string_view>* header) {
    std::string name;
    // A row may have more columns than the header; the message then carries the number alone.
    if (header && column >= 0 && column < static_cast<int>(header->size())) {
        std::string_view h = (*header)[static_cast<size_t>(column)];
        while (!h.empty() && (h.front() == ' ' || h.front() == '\t')) h.remove_prefix(1);
        while (!h.empty() && (h.back() == ' ' || h.back() == '\t' || h.back() == '\r')) h.remove_suffix(1);
        if (!h.empty()) name = str(" (", h, ")");
    }
    return str(resource, ": line ", lineIndex + 1, ", column ", column + 1, name, ": ", what);
}
}  // namespace

void TableReader::reportError(const std::string& resource, int lineIndex, int column, const std::string& what,
                              const std::vector<std::string_view>* header) {
    Log::error(located(resource, lineIndex, column, what, header));
}

void TableReader::reportWarning(const std::string& resource, int lineIndex, int column, const std::string& what,
                                const std::vector<std::string_view>* header) {
    Log::warning(located(resource, lineIndex, column, what, header));
}

void TableReader::reportError(const std::string& resource, int lineIndex, const std::string& what) {
    Log::error(str(resource, ": line ", lineIndex + 1, ": ", what));
}

// Keeps a reference to the resource name and views into the line, so both the name and the text
// must outlive the row.
TableRow::TableRow(const std::string& resource, int lineIndex, std::string_view line,
                   const std::vector<std::string_view>* header)
    : resource_(resource), lineIndex_(lineIndex), header_(header), fields_(TableReader::splitFields(line)) {}

void TableRow::warn(int column, const std::string& what) {
    TableReader::reportWarning(resource_, lineIndex_, column, what, header_);
}

void TableRow::fail(int column, const std::string& what) {
    if (!ok_) return;
    ok_ = false;
    TableReader::reportError(resource_, lineIndex_, column, what, header_);
}

bool TableRow::present(int column) {
    if (column < static_cast<int>(fields_.size())) return true;
    fail(column, str("missing (the line has ", fields_.size(), " columns)"));
    return false;
}

std::string TableRow::text(int column) {
    if (!present(column)) return {};
    return std::string(fields_[static_cast<size_t>(column)]);
}

// A whole number past the int range is a fault here too, unlike in heldInteger.
int TableRow::integer(int column) {
    if (!present(column)) return 0;
    int v = 0;
    if (!TableReader::parseInt(fields_[static_cast<size_t>(column)], v)) {
        fail(column, str(quoted(fields_[static_cast<size_t>(column)]), " is not an integer"));
        return 0;
    }
    return v;
}

std::optional<int> TableRow::heldInteger(int column) {
    if (!present(column)) return 0;
    int v = 0;
    switch (TableReader::readInt(fields_[static_cast<size_t>(column)], v)) {
        case TableReader::IntText::Ok: return v;
        // The row stays ok, which lets the caller tell a value to replace from a damaged line.
        case TableReader::IntText::PastRange: return std::nullopt;
        case TableReader::IntText::NotInteger: break;
    }
    fail(column, str(quoted(fields_[static_cast<size_t>(column)]), " is not an integer"));
    return 0;
}

float TableRow::real(int column) {
    if (!present(column)) return 0.0f;
    float v = 0.0f;
    if (!TableReader::parseFloat(fields_[static_cast<size_t>(column)], v)) {
        fail(column, str(quoted(fields_[static_cast<size_t>(column)]), " is not a number"));
        return 0.0f;
    }
    return v;
}

// The field must hold integer text, so "1.5" is a fault. Above 16777216 a float cannot hold each
// integer: 16777217 becomes 16777216.
float TableRow::integerAsFloat(int column) { return static_cast<float>(integer(column)); }

// Both bounds are allowed values. One outside them is still returned as read, not clamped, so ok()
// must be tested before it is used.
int TableRow::integer(int column, int low, int high) {
    int v = integer(column);
    if (ok_ && (v < low || v > high)) fail(column, str(v, " is outside ", low, "..", high));
    return v;
}

float TableRow::real(int column, float low, float high) {
    float v = real(column);
    if (ok_ && !(v >= low && v <= high)) fail(column, str(v, " is outside ", low, "..", high));
    return v;
}

float TableRow::integerAsFloat(int column, int low, int high) { return static_cast<float>(integer(column, low, high)); }
