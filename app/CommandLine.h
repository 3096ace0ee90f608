// The executable's command line: a table of options that any source file of app/ adds to when
// the program starts (static registration), and strict parsing of their values. A value that is
// not wholly a number in the allowed range (a sign where none is allowed, trailing junk, blanks,
// an exponent), a missing value or an unknown option refuses the whole command line (exit status
// 2) before anything else is done.
//
// Adding an option, in its own file of app/:
//     namespace { int gLevel = 0; }
//     const bool levelOption = app::addOption(app::intOption("--level", "N", "start in battle level N",
//                                                             gLevel, 1, 60));
// and read gLevel in a start hook (app/Run.h). app::addOption({name, value, help, apply}) takes
// any parser: apply(value, error) returns false with error set to refuse the value.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace app {

struct Option {
    const char* name = "";         // "--frames"
    const char* value = nullptr;   // "N" in the usage text; nullptr for a flag without a value
    const char* help = "";         // one line of the usage text
    // Takes the value (nullptr for a flag); false with error set (the problem, without the
    // option's name) refuses the command line.
    std::function<bool(const char* value, std::string& error)> apply;
};

// Adds an option to the table; returns true so that it can initialise a namespace-scope constant.
bool addOption(Option option);
// Applies every option of argv in order. False with error naming the option and the problem.
bool parseCommandLine(int argc, char** argv, std::string& error);
void printUsage(std::FILE* out);

// Strict parsers: the whole text is the value, in decimal (no sign where none is allowed, no
// blanks, no exponent).
bool parseInteger(std::string_view text, long long min, long long max, long long& out);
bool parseUnsigned(std::string_view text, std::uint64_t& out);
// A finite decimal number strictly between low and high.
bool parseReal(std::string_view text, double low, double high, double& out);
// "WxH" with both sides whole numbers from min to max.
bool parseSize(std::string_view text, int min, int max, int& w, int& h);

// Makers for the common kinds of option.
Option flagOption(const char* name, const char* help, bool& target);
Option textOption(const char* name, const char* value, const char* help, std::string& target);
Option intOption(const char* name, const char* value, const char* help, int& target, int min, int max);

}  // namespace app
