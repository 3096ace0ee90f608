// The statement kinds that the records' mixing operations are made of: 32-bit int arithmetic that
// wraps and never traps, the text joins, number appends and the one-argument format, and the
// running-sum and doubling loops in closed form or in passes bounded far below 2^31.
// Float and double statements are plain C++ arithmetic in the field's own width; the family is
// compiled with -ffp-contract=off so that no product is fused into a sum.
#pragma once

#include <cfloat>
#include <cstdint>
#include <exception>
#include <limits>

#include "filler/runtime/Text.h"

// A float statement rounds every step to float and a double one to double: no wider evaluation
// of intermediate results, and both in their IEEE 754 formats.
static_assert(FLT_EVAL_METHOD == 0, "float and double expressions must be evaluated in their own width");
static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559,
              "float and double must be IEEE 754 binary32 and binary64");

namespace filler::rt {

using i32 = std::int32_t;
using u32 = std::uint32_t;

constexpr i32 kIntMin = static_cast<i32>(0x80000000u);
constexpr i32 kIntMax = 0x7FFFFFFF;

// Two's-complement arithmetic modulo 2^32 (unsigned inside, so nothing overflows).
constexpr i32 add(i32 a, i32 b) { return static_cast<i32>(static_cast<u32>(a) + static_cast<u32>(b)); }
constexpr i32 sub(i32 a, i32 b) { return static_cast<i32>(static_cast<u32>(a) - static_cast<u32>(b)); }
constexpr i32 mul(i32 a, i32 b) { return static_cast<i32>(static_cast<u32>(a) * static_cast<u32>(b)); }
constexpr i32 shl1(i32 a) { return static_cast<i32>(static_cast<u32>(a) << 1); }
// Truncates toward zero. A zero divisor gives 0 (the operation goes on) and the smallest int
// divided by -1 gives the smallest int: the two quotients that the machine would trap on.
constexpr i32 div(i32 a, i32 b) {
    if (b == 0) return 0;
    if (b == -1) return sub(0, a);
    return a / b;
}

// The concatenation of a and b; an absent operand counts as empty and the result is never absent.
Text join(const Text& a, const Text& b);
// a followed by the decimal digits of n; an absent a counts as empty.
Text append(const Text& a, i32 n);

enum class FormatFault : std::uint8_t {
    AbsentFormat,     // the format text is absent
    BadFormat,        // malformed: unclosed or stray brace, missing digits, width too large
    IndexOutOfRange,  // a placeholder for another argument than 0, or a "{" that ends the text
};

// Thrown by format(); it ends the mixing operation at that statement, and what the operation
// wrote before it stays.
class FormatFailure : public std::exception {
public:
    explicit FormatFailure(FormatFault f) noexcept : fault_(f) {}
    FormatFault fault() const noexcept { return fault_; }
    const char* what() const noexcept override;

private:
    FormatFault fault_;
};

// One-argument composite format: "{{" and "}}" stand for one brace, and {0}, {0,w}, {0,-w},
// {0:any} and {0,w:any} give arg's text (empty when absent), padded with spaces to |w| code
// units on the left (w > 0) or on the right (w < 0). Widths of 1,000,000 or more are malformed.
Text format(const Text& fmt, const Text& arg);

// Running-sum loop with bound n, counter c and sum s, where n is neither c nor s: max(n, 0)
// passes of c += 1, then s += c, computed in closed form.
void countedSum(i32 n, i32& c, i32& s);
// The same loop whose bound is its counter: from c >= 1 it runs until c wraps to the smallest
// int (2^31 - c passes), in closed form.
void countedSumOnCounter(i32& c, i32& s);
// The same loop whose bound is its sum; it ends once s is not above the pass count, which a
// growing s reaches within about 2^17 passes (see Ops.cpp), so the passes are run.
void countedSumOnSum(i32& c, i32& s);
// Doubling loop with bound n over x (the running-sum loop whose counter and sum are one
// field): max(n, 0) passes of x = 2x + 2; after 32 passes x is -2 and stays there.
void doubling(i32 n, i32& x);
// The doubling loop whose bound is x itself: from x >= 1 it runs until x turns negative
// (at most 31 passes).
void doublingOnSelf(i32& x);

}  // namespace filler::rt
