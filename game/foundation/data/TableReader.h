// Reading of the comma-separated design tables, the level layouts and the saved files.
// A fault is reported once, naming the resource, the line (counted from 1, the header being
// line 1) and the column (counted from 0, as the tables number their columns).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Log.h"

class TableReader {
public:
    // Splits at line feeds; a final line feed does not start a further line.
    static std::vector<std::string_view> splitLines(std::string_view text);
    static std::vector<std::string_view> splitFields(std::string_view line);

    // Number parsing. White space around the number (blanks, tabs, a carriage return) is
    // accepted; anything else makes the parse fail.
    static bool parseInt(std::string_view text, int& out);
    static bool parseFloat(std::string_view text, float& out);

    // Loads a resource's text, then releases the resource handle and every unused resource,
    // as every table and layout load does. Logs an error and returns false when it is missing.
    static bool loadResourceText(const std::string& resource, std::string& text);

    // Writes the error line: "<resource>: line L, column C: <what>" (column 0 for a missing line).
    static void reportError(const std::string& resource, int lineIndex, int column, const std::string& what);
    static void reportError(const std::string& resource, int lineIndex, const std::string& what);
};

// One line of a table or layout, read by column. Each read that fails reports the fault
// (only the first one) and yields a zero value; ok() tells whether every read so far succeeded.
class TableRow {
public:
    // lineIndex is the 0-based index of the line in its text (0 is the header of a table).
    TableRow(const std::string& resource, int lineIndex, std::string_view line);

    int columnCount() const { return static_cast<int>(fields_.size()); }
    std::string text(int column);
    int integer(int column);
    float real(int column);
    // A column that holds integer text, stored into a float.
    float integerAsFloat(int column);
    bool ok() const { return ok_; }
    // Reports an error for this line (used for value checks made by the caller).
    void fail(int column, const std::string& what);

private:
    bool present(int column);
    const std::string& resource_;
    int lineIndex_;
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
                                 hv::str("missing: the table needs ", count, " rows after its header and has ",
                                         rows < 0 ? 0 : rows));
        return false;
    }
    list.reserve(static_cast<size_t>(count));
    for (int i = 1; i <= count; ++i) {
        TableRow row(resource, i, lines[static_cast<size_t>(i)]);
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
