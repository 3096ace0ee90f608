// Texts and loops of the mixing operations.
#include "filler/runtime/Ops.h"

#include <string>

namespace filler::rt {

Text join(const Text& a, const Text& b) {
    if (b.size() == 0 && !a.isAbsent()) return a;
    if (a.size() == 0 && !b.isAbsent()) return b;
    std::u16string out;
    out.reserve(a.size() + b.size());
    out.append(a.view());
    out.append(b.view());
    return Text::of(out);
}

Text append(const Text& a, i32 n) {
    char16_t digits[12];
    int len = 0;
    u32 m = n < 0 ? 0u - static_cast<u32>(n) : static_cast<u32>(n);
    do {
        digits[len++] = static_cast<char16_t>(u'0' + m % 10);
        m /= 10;
    } while (m != 0);
    std::u16string out;
    out.reserve(a.size() + static_cast<std::size_t>(len) + 1);
    out.append(a.view());
    if (n < 0) out.push_back(u'-');
    while (len > 0) out.push_back(digits[--len]);
    return Text::of(out);
}

const char* FormatFailure::what() const noexcept {
    switch (fault_) {
    case FormatFault::AbsentFormat: return "Value cannot be null. (Parameter 'format')";
    case FormatFault::BadFormat: return "Input string was not in a correct format.";
    case FormatFault::IndexOutOfRange:
        return "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";
    }
    return "format failure";
}

namespace {
constexpr bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
constexpr std::size_t kMaxWidth = 1000000;
}  // namespace

Text format(const Text& fmt, const Text& arg) {
    if (fmt.isAbsent()) throw FormatFailure(FormatFault::AbsentFormat);
    std::u16string_view f = fmt.view();
    std::u16string_view a = arg.view();
    std::u16string out;
    out.reserve(f.size() + a.size());
    const std::size_t n = f.size();
    std::size_t i = 0;
    while (i < n) {
        char16_t c = f[i];
        if (c == u'}') {
            if (i + 1 < n && f[i + 1] == u'}') {
                out.push_back(u'}');
                i += 2;
                continue;
            }
            throw FormatFailure(FormatFault::BadFormat);
        }
        if (c != u'{') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 == n) throw FormatFailure(FormatFault::IndexOutOfRange);
        if (f[i + 1] == u'{') {
            out.push_back(u'{');
            i += 2;
            continue;
        }
        ++i;
        // Argument number: decimal digits, and only 0 names an argument.
        std::size_t start = i;
        bool zero = true;
        for (; i < n && isDigit(f[i]); ++i)
            if (f[i] != u'0') zero = false;
        if (i == start) throw FormatFailure(FormatFault::BadFormat);
        if (!zero) throw FormatFailure(FormatFault::IndexOutOfRange);
        // Alignment: a comma, white space, an optional minus and a width.
        std::size_t width = 0;
        bool left = false;
        if (i < n && f[i] == u',') {
            ++i;
            while (i < n && (f[i] == u' ' || f[i] == u'\t')) ++i;
            if (i < n && f[i] == u'-') {
                left = true;
                ++i;
            }
            start = i;
            while (i < n && isDigit(f[i])) {
                width = width * 10 + static_cast<std::size_t>(f[i++] - u'0');
                if (width >= kMaxWidth) throw FormatFailure(FormatFault::BadFormat);
            }
            if (i == start) throw FormatFailure(FormatFault::BadFormat);
        }
        // Format part: a colon and anything up to the closing brace; a text ignores it.
        if (i < n && f[i] == u':')
            while (i < n && f[i] != u'}') ++i;
        if (i >= n || f[i] != u'}') throw FormatFailure(FormatFault::BadFormat);
        ++i;
        std::size_t pad = width > a.size() ? width - a.size() : 0;
        if (!left) out.append(pad, u' ');
        out.append(a);
        if (left) out.append(pad, u' ');
    }
    return Text::of(out);
}

namespace {
// n(n+1)/2 + n*c0 reduced modulo 2^32, the half taken of the exact product.
u32 runningSumGain(u32 n, i32 c0) {
    std::uint64_t tri = static_cast<std::uint64_t>(n) * (static_cast<std::uint64_t>(n) + 1) / 2;
    return static_cast<u32>(tri) + n * static_cast<u32>(c0);
}
}  // namespace

void countedSum(i32 n, i32& c, i32& s) {
    if (n <= 0) return;
    const i32 c0 = c;
    c = add(c0, n);
    s = static_cast<i32>(static_cast<u32>(s) + runningSumGain(static_cast<u32>(n), c0));
}

void countedSumOnCounter(i32& c, i32& s) {
    // Each pass keeps c one ahead of the pass count until c wraps past the largest int.
    if (c <= 0) return;
    const i32 c0 = c;
    const u32 passes = 0x80000000u - static_cast<u32>(c0);
    c = kIntMin;
    s = static_cast<i32>(static_cast<u32>(s) + runningSumGain(passes, c0));
}

void countedSumOnSum(i32& c, i32& s) {
    // While the loop goes on, s stays in (passes, 2^31) and so never wraps; its gain over p
    // passes, p*c0 + p(p+1)/2, is a parabola in p, which cannot stay inside a range of 2^31 for
    // more than about 2^17 passes. A wrap of s or of c ends the loop at once.
    i32 passes = 0;
    while (passes < s) {
        c = add(c, 1);
        s = add(s, c);
        ++passes;
    }
}

void doubling(i32 n, i32& x) {
    if (n <= 0) return;
    const i32 passes = n < 32 ? n : 32;
    for (i32 p = 0; p < passes; ++p) x = add(shl1(x), 2);
}

void doublingOnSelf(i32& x) {
    for (i32 p = 0; p < x;) {
        x = add(shl1(x), 2);
        ++p;
    }
}

}  // namespace filler::rt
