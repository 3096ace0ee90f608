// Reading of the comma-separated design tables, the level layouts and the saved files.
// A fault is reported once, naming the resource, the line and the column, both counted from 1 (the
// header is line 1, the first field column 1), and the column's header name when the text has one.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Log.h"

class TableReader {
public:
    // Splits at line feeds; a final line feed does not start a further line.
    static std::vector<std::string_view> splitLines(std::string_view text);
    static std::vector<std::string_view> splitFields(std::string_view line);

    // The text without the white space around it (blanks, tabs, line ends).
    static std::string_view trim(std::string_view s);
    // Number parsing. White space around the number (blanks, tabs, a carriage return) is
    // accepted; anything else makes the parse fail.
    static bool parseInt(std::string_view text, int& out);
    // The same, telling a whole number too large for an int (any count of digits) from text that
    // is no integer at all.
    enum class IntText { Ok, PastRange, NotInteger };
    static IntText readInt(std::string_view text, int& out);
    static bool parseFloat(std::string_view text, float& out);

    // Loads a resource's text, then releases the resource handle and every unused resource,
    // as every table and layout load does. Logs an error and returns false when it is missing.
    static bool loadResourceText(const std::string& resource, std::string& text);

    // Writes the error line "<resource>: line L, column C (<header name>): <what>" for the 0-based
    // line index and column; the name is left out when there is no header or it lacks the column.
    static void reportError(const std::string& resource, int lineIndex, int column, const std::string& what,
                            const std::vector<std::string_view>* header = nullptr);
    // The same line as a warning: a value that was read but replaced.
    static void reportWarning(const std::string& resource, int lineIndex, int column, const std::string& what,
                              const std::vector<std::string_view>* header = nullptr);
    // "<resource>: line L: <what>": a fault of a whole line (a missing one).
    static void reportError(const std::string& resource, int lineIndex, const std::string& what);
};

// Bounds shared by the fields of the design data whose meaning has a range (prices, counts,
// health, times, divisors, ids). tools/gen_design_data.py checks the data against the same
// bounds (LOADER_RANGES), so the game never refuses what the generator accepts.
namespace DesignRange {
inline constexpr int kAmount = 1000000000;  // prices, rewards, health, experience, counts
inline constexpr int kPlayerGrade = 40;     // the highest player grade
inline constexpr int kRobotGrade = 10;      // the highest robot grade
inline constexpr int kSpeed = 10000;        // walking and projectile speeds
inline constexpr int kDistance = 1000000;   // ranges and radii
inline constexpr float kSeconds = 3600.0f;  // times
inline constexpr float kWorld = 100000.0f;  // positions in a layout
inline constexpr int kGroups = 1000;        // enemies and groups in a layout
}  // namespace DesignRange

// One line of a table or layout, read by column. Each read that fails reports the fault
// (only the first one) and yields a zero value; ok() tells whether every read so far succeeded.
class TableRow {
public:
    // lineIndex is the 0-based index of the line in its text (0 is the header of a table); header,
    // when given, names the columns in messages (it must outlive the row).
    TableRow(const std::string& resource, int lineIndex, std::string_view line,
             const std::vector<std::string_view>* header = nullptr);

    int columnCount() const { return static_cast<int>(fields_.size()); }
    std::string text(int column);
    int integer(int column);
    float real(int column);
    // A column that holds integer text, stored into a float.
    float integerAsFloat(int column);
    // The same for a field whose meaning has a range: a value outside low..high is a fault.
    int integer(int column, int low, int high);
    float real(int column, float low, float high);
    float integerAsFloat(int column, int low, int high);
    // An integer column of a saved file: nothing, and no fault, when it holds a whole number past
    // the int range (a value the caller replaces); a fault and 0 when it is no integer.
    std::optional<int> heldInteger(int column);
    bool ok() const { return ok_; }
    // Reports an error for this line (used for value checks made by the caller).
    void fail(int column, const std::string& what);
    // Reports a warning for this line: a value the caller replaced; the row stays ok.
    void warn(int column, const std::string& what);

private:
    bool present(int column);
    const std::string& resource_;
    int lineIndex_;
    const std::vector<std::string_view>* header_;
    std::vector<std::string_view> fields_;
    bool ok_ = true;
};

// Builds the records of a design table from its text: row i (1-based) comes from line i, gets
// the id i and is filled by fill(record, row). Lines after the last row are ignored. On a fault
// the list is left empty and false is returned.
template <class Rec, class Fill>
bool buildTableRecords(const std::string& resource, std::string_view text, int count,
                       std::vector<std::shared_ptr<Rec>>& list, Fill&& fill) {
    list.clear();
    std::vector<std::string_view> lines = TableReader::splitLines(text);
    int rows = static_cast<int>(lines.size()) - 1;
    if (rows < count) {
        TableReader::reportError(resource, static_cast<int>(lines.size()),
                                 hv::str("missing: ", count, " rows needed after the header, the text has ",
                                         rows < 0 ? 0 : rows));
        return false;
    }
    list.reserve(static_cast<size_t>(count));
    const std::vector<std::string_view> header = TableReader::splitFields(lines[0]);
    for (int i = 1; i <= count; ++i) {
        TableRow row(resource, i, lines[static_cast<size_t>(i)], &header);
        auto record = std::make_shared<Rec>();
        fill(*record, row, i);
        if (!row.ok()) {
            list.clear();
            return false;
        }
        list.push_back(std::move(record));
    }
    return true;
}
