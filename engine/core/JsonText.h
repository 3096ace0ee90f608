// Reading a data file's JSON text: every fault becomes a DataError whose message names the file
// and the line and column (syntax) or the path inside the document (the callers' checks).
#pragma once

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace hv {

// A malformed data file: the message names the file and the place inside it.
struct DataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Parses JSON text; syntax errors and numbers too large for a double name the file, line and
// column.
nlohmann::json parseJsonText(const std::string& text, const std::string& file);

}  // namespace hv
