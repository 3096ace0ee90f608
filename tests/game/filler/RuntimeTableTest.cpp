// The family's edge values: loops, wrapping, division, floats, texts, formats and flags, run
// through the runtime and through generated statements of the test member Probe.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "filler/runtime/Ops.h"
#include "game/filler/registry/Registry.h"
#include "game/filler/fixture/Probe.h"

namespace {

using filler::Probe;
using filler::Text;
using filler::rt::FormatFailure;
using filler::rt::FormatFault;
using filler::rt::i32;
using filler::rt::kIntMax;
using filler::rt::kIntMin;

Text t(const char* s) { return Text::fromUtf8(s); }

enum class Form { Counted, OnCounter, OnSum, Doubling, DoublingOnSelf };

struct LoopCase {
    const char* what;
    Form form;
    i32 bound;  // counted and doubling forms only
    i32 counter, sum;
    i32 wantCounter, wantSum;  // the doubled field is `counter`
};

// Doubling forms keep their one field in `counter` (sum unused).
const LoopCase kLoops[] = {
    {"N=3 from A=5, B=0", Form::Counted, 3, 5, 0, 8, 21},
    {"N=0 changes nothing", Form::Counted, 0, 5, 9, 5, 9},
    {"N=-4 changes nothing", Form::Counted, -4, 5, 9, 5, 9},
    {"bound 3 from 0, 0", Form::Counted, 3, 0, 0, 3, 6},
    {"bound 1 from 5, 10", Form::Counted, 1, 5, 10, 6, 16},
    {"bound -5 changes nothing", Form::Counted, -5, 1, 2, 1, 2},
    {"counter wraps past the largest int", Form::Counted, 2, kIntMax, 0, -2147483647, 1},
    {"count 100,000 from 0, 0", Form::Counted, 100000, 0, 0, 100000, 705082704},
    {"largest count", Form::Counted, kIntMax, 0, 0, kIntMax, static_cast<i32>(0xC0000000u)},
    {"count 65,536 from 0, 0: the sum wraps", Form::Counted, 65536, 0, 0, 65536, -2147450880},
    {"count 70,000 from 0, 0", Form::Counted, 70000, 0, 0, 70000, -1844932296},
    {"one pass from the largest int", Form::Counted, 1, kIntMax, 5, kIntMin, kIntMin + 5},
    {"count 59,700 from 40,000, 0", Form::Counted, 59700, 40000, 0, 99700, -124892446},
    {"bound is the counter, three passes", Form::OnCounter, 0, 2147483645, 0, kIntMin, 2147483645},
    {"bound is the counter, two passes", Form::OnCounter, 0, 2147483646, 0, kIntMin, -1},
    {"bound is the counter, from 0", Form::OnCounter, 0, 0, 7, 0, 7},
    {"bound is the counter, from a negative", Form::OnCounter, 0, -3, 7, -3, 7},
    {"bound is the counter, from 1", Form::OnCounter, 0, 1, 0, kIntMin, 0x3FFFFFFF},
    {"bound is the sum, two passes", Form::OnSum, 0, 5, 2147483640, 7, -2147483643},
    {"bound is the sum, falling counter", Form::OnSum, 0, -10, 5, -9, -4},
    {"bound is the sum, 65,536 passes", Form::OnSum, 0, 0, 1, 65536, -2147450879},
    {"bound is the sum, not positive", Form::OnSum, 0, 3, 0, 3, 0},
    {"bound is the sum, negative", Form::OnSum, 0, 3, -8, 3, -8},
    {"bound is the sum, two passes to a tie", Form::OnSum, 0, -2, 3, 0, 2},
    {"bound is the sum, falls behind after two passes", Form::OnSum, 0, -3, 5, -1, 2},
    {"doubling from 1, N=3", Form::Doubling, 3, 1, 0, 22, 0},
    {"doubling from 1, N=2", Form::Doubling, 2, 1, 0, 10, 0},
    {"doubling from -1, N=3", Form::Doubling, 3, -1, 0, 6, 0},
    {"doubling from 5, N=1", Form::Doubling, 1, 5, 0, 12, 0},
    {"doubling from 5, N=3", Form::Doubling, 3, 5, 0, 54, 0},
    {"doubling N=32", Form::Doubling, 32, 123456, 0, -2, 0},
    {"doubling N=40", Form::Doubling, 40, 7, 0, -2, 0},
    {"doubling largest N", Form::Doubling, kIntMax, kIntMin, 0, -2, 0},
    {"doubling N=0", Form::Doubling, 0, 5, 0, 5, 0},
    {"doubling bound is X, from 1", Form::DoublingOnSelf, 0, 1, 0, -1073741826, 0},
    {"doubling bound is X, from 2", Form::DoublingOnSelf, 0, 2, 0, -2, 0},
    {"doubling bound is X, not positive", Form::DoublingOnSelf, 0, -4, 0, -4, 0},
};

TEST(FillerRuntime, LoopsInEveryForm) {
    for (const LoopCase& c : kLoops) {
        i32 counter = c.counter, sum = c.sum;
        switch (c.form) {
        case Form::Counted: filler::rt::countedSum(c.bound, counter, sum); break;
        case Form::OnCounter: filler::rt::countedSumOnCounter(counter, sum); break;
        case Form::OnSum: filler::rt::countedSumOnSum(counter, sum); break;
        case Form::Doubling: filler::rt::doubling(c.bound, counter); break;
        case Form::DoublingOnSelf: filler::rt::doublingOnSelf(counter); break;
        }
        EXPECT_EQ(counter, c.wantCounter) << c.what;
        EXPECT_EQ(sum, c.wantSum) << c.what;
    }
}

// The closed forms against the passes themselves, on starts where the passes are few enough.
TEST(FillerRuntime, ClosedFormsMatchThePasses) {
    const i32 starts[] = {0, 1, 2, 7, -1, -7, 1000, -1000, kIntMax, kIntMin, kIntMax - 3, kIntMin + 3};
    for (i32 n : {1, 2, 3, 17, 300}) {
        for (i32 c0 : starts) {
            for (i32 s0 : starts) {
                i32 c = c0, s = s0;
                filler::rt::countedSum(n, c, s);
                i32 pc = c0, ps = s0;
                for (i32 p = 0; p < n; ++p) {
                    pc = filler::rt::add(pc, 1);
                    ps = filler::rt::add(ps, pc);
                }
                ASSERT_EQ(c, pc) << n << " " << c0 << " " << s0;
                ASSERT_EQ(s, ps) << n << " " << c0 << " " << s0;
            }
        }
    }
    for (i32 c0 : {kIntMax, kIntMax - 1, kIntMax - 1000}) {
        for (i32 s0 : {0, 5, kIntMin}) {
            i32 c = c0, s = s0;
            filler::rt::countedSumOnCounter(c, s);
            i32 pc = c0, ps = s0;
            for (i32 p = 0; p < pc; ++p) {
                pc = filler::rt::add(pc, 1);
                ps = filler::rt::add(ps, pc);
            }
            EXPECT_EQ(c, pc);
            EXPECT_EQ(s, ps);
        }
    }
}

TEST(FillerRuntime, IntArithmeticWrapsAndDivisionNeverTraps) {
    struct Case {
        const char* what;
        i32 got, want;
    };
    namespace rt = filler::rt;
    const Case cases[] = {
        {"max + 1", rt::add(kIntMax, 1), kIntMin},
        {"min - 1", rt::sub(kIntMin, 1), kIntMax},
        {"65536 * 65536", rt::mul(65536, 65536), 0},
        {"max * max", rt::mul(kIntMax, kIntMax), 1},
        {"twice the max", rt::shl1(kIntMax), -2},
        {"7 / -2", rt::div(7, -2), -3},
        {"-7 / 2", rt::div(-7, 2), -3},
        {"min / -1", rt::div(kIntMin, -1), kIntMin},
        {"min / 1", rt::div(kIntMin, 1), kIntMin},
        {"7 / 0", rt::div(7, 0), 0},
        {"min / 0", rt::div(kIntMin, 0), 0},
        {"5 xor 15", 5 ^ 15, 10},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(FillerRuntime, GeneratedIntStatements) {
    Probe p;
    p.i1 = kIntMax, p.i2 = 1;
    p.int_add();
    EXPECT_EQ(p.i0, kIntMin);
    p.i1 = kIntMin, p.i2 = -1;
    p.int_div();
    EXPECT_EQ(p.i0, kIntMin);
    p.int_mul();
    EXPECT_EQ(p.i0, kIntMin);
    p.i1 = 7, p.i2 = 0;
    p.int_div_in_place();
    EXPECT_EQ(p.i1, 0);
    p.i1 = 0x40000000;
    p.int_twice();
    EXPECT_EQ(p.i0, kIntMin);
    EXPECT_EQ(p.i3, kIntMin);
    p.i1 = 5;
    p.xor_fifteen();
    EXPECT_EQ(p.i0, 10);
    p.i1 = 20;
    p.xor_fifteen();
    EXPECT_EQ(p.i0, 27);
    p.i1 = 27;
    p.and_thirtyone();
    EXPECT_EQ(p.i0, 27);
    p.i1 = 1;  // xor 30 into the field itself, then the result masked with 31
    p.bit_pair();
    EXPECT_EQ(p.i1, 31);
    EXPECT_EQ(p.i0, 31);
    p.i1 = kIntMax, p.i2 = 2;  // (max + 7) * 2 wraps twice
    p.int_chain();
    EXPECT_EQ(p.i0, 12);
}

TEST(FillerRuntime, FloatsKeepTheirWidthAndNeverFuse) {
    Probe p;
    p.f1 = 1.0f, p.f2 = 0.0f;
    p.float_div();
    EXPECT_TRUE(std::isinf(p.f0) && p.f0 > 0);
    p.f1 = 0.0f;
    p.float_div();
    EXPECT_TRUE(std::isnan(p.f0));
    p.f1 = 0.0f, p.f2 = 0.0f;  // x / x at 0
    p.float_div();
    EXPECT_TRUE(std::isnan(p.f0));
    p.f1 = std::numeric_limits<float>::infinity();
    p.float_self_sub();
    EXPECT_TRUE(std::isnan(p.f0));
    p.f1 = 3.0e38f;  // overflows float, not double
    p.float_scale();
    EXPECT_TRUE(std::isinf(p.f0));

    // x * 7 is inexact and cancels against 30: a fused multiply-add would keep the low bits.
    const double x = -30.0 / 7.0;
    volatile double product = x * 7.0;
    const double unfused = product + 30.0;
    ASSERT_NE(unfused, std::fma(x, 7.0, 30.0)) << "pick another x";
    p.d1 = x;
    p.double_affine();
    EXPECT_EQ(p.d0, unfused);

    p.d1 = 1.0, p.d2 = 3.0, p.d3 = 3.0;
    p.double_chain();
    EXPECT_TRUE(std::isinf(p.d0));
    p.d1 = 2.0;  // 2 * 7 + 30 = 44, then 44 * 20 + 22 = 902
    p.double_affine_pair();
    EXPECT_EQ(p.d1, 44.0);
    EXPECT_EQ(p.d2, 902.0);
    EXPECT_EQ(p.d0, 44.0 / 902.0);
}

TEST(FillerRuntime, TextsJoinAndAppend) {
    using filler::rt::append;
    using filler::rt::join;
    const Text absent;
    EXPECT_FALSE(join(absent, absent).isAbsent());
    EXPECT_EQ(join(absent, absent), t(""));
    EXPECT_EQ(join(t("ab"), absent), t("ab"));
    EXPECT_EQ(join(absent, t("ab")), t("ab"));
    EXPECT_EQ(join(t("ab"), t("cd")), t("abcd"));
    EXPECT_EQ(append(absent, 22), t("22"));
    EXPECT_EQ(append(absent, 15), t("15"));
    EXPECT_EQ(append(append(absent, 22), 12), t("2212"));
    EXPECT_EQ(append(append(absent, 21), 13), t("2113"));
    EXPECT_EQ(append(t(""), 7), t("7"));
    EXPECT_EQ(append(append(absent, 9), 9), t("99"));
    EXPECT_EQ(append(t("x"), kIntMin), t("x-2147483648"));
    EXPECT_NE(Text(), t(""));  // absent is not the empty text

    Probe p;
    p.text_append_pair();
    EXPECT_EQ(p.s0, t("2113"));
    p.text_join();
    EXPECT_EQ(p.s0, t(""));
    EXPECT_FALSE(p.s0.isAbsent());
    p.s1 = t("ab");  // the joined text is the other operand's own
    p.text_join();
    EXPECT_TRUE(p.s0.sharesWith(p.s1));
}

TEST(FillerRuntime, FormatSuccesses) {
    struct Case {
        const char* fmt;
        const char* arg;  // nullptr: absent
        const char* want;
    };
    const Case cases[] = {
        {"a{{b}}{0}", "x", "a{b}x"},
        {"{0}", nullptr, ""},
        {"[{0,4}]", "ab", "[  ab]"},
        {"[{0,-4}]", "ab", "[ab  ]"},
        {"[{0, 4}]", "ab", "[  ab]"},
        {"[{0,1}]", "abc", "[abc]"},
        {"{0:zz}", "ab", "ab"},
        {"{0,-3:x}|", "a", "a  |"},
        {"12345", "anything", "12345"},
        {"12345", nullptr, "12345"},
        {"a{0}b", "X", "aXb"},
        {"a{0}b", nullptr, "ab"},
        {"{{0}}", "X", "{0}"},
        {"{00}{0}", "z", "zz"},
        {"", "x", ""},
    };
    for (const Case& c : cases) {
        Text got = filler::rt::format(t(c.fmt), c.arg ? t(c.arg) : Text());
        EXPECT_FALSE(got.isAbsent()) << c.fmt;
        EXPECT_EQ(got, t(c.want)) << c.fmt;
    }
    // Widths count 16-bit code units: a character beyond the first plane takes two.
    EXPECT_EQ(filler::rt::format(t("{0,3}"), t("\u00e9")), t("  \u00e9"));
    EXPECT_EQ(filler::rt::format(t("{0,3}"), t("\U0001F600")), t(" \U0001F600"));
    EXPECT_EQ(filler::toUtf8(t("a\u00e9\U0001F600")), "a\u00e9\U0001F600");
    EXPECT_EQ(t("\U0001F600").size(), 2u);
    // The format text may be its own argument.
    Text self = t("a{0}b");
    EXPECT_EQ(filler::rt::format(self, self), t("aa{0}bb"));
}

TEST(FillerRuntime, FormatFailures) {
    struct Case {
        const char* fmt;  // nullptr: absent
        FormatFault want;
    };
    const Case cases[] = {
        {nullptr, FormatFault::AbsentFormat},
        {"{1}", FormatFault::IndexOutOfRange},
        {"{10}", FormatFault::IndexOutOfRange},
        {"{99999999999999999999}", FormatFault::IndexOutOfRange},
        {"{", FormatFault::IndexOutOfRange},
        {"abc{", FormatFault::IndexOutOfRange},
        {"{0", FormatFault::BadFormat},
        {"{0,4", FormatFault::BadFormat},
        {"{0:x", FormatFault::BadFormat},
        {"a}b", FormatFault::BadFormat},
        {"}", FormatFault::BadFormat},
        {"{}", FormatFault::BadFormat},
        {"{x}", FormatFault::BadFormat},
        {"{ 0}", FormatFault::BadFormat},
        {"{0,}", FormatFault::BadFormat},
        {"{0,-}", FormatFault::BadFormat},
        {"{0 }", FormatFault::BadFormat},
        {"{0,1000000}", FormatFault::BadFormat},
    };
    for (const Case& c : cases) {
        try {
            filler::rt::format(c.fmt ? t(c.fmt) : Text(), t("ab"));
            ADD_FAILURE() << (c.fmt ? c.fmt : "absent") << " did not fail";
        } catch (const FormatFailure& e) {
            EXPECT_EQ(e.fault(), c.want) << (c.fmt ? c.fmt : "absent");
            EXPECT_NE(std::string(e.what()), "");
        }
    }
    EXPECT_EQ(filler::rt::format(t("{0,999999}"), t("")).size(), 999999u);
}

TEST(FillerRuntime, FailingFormatStopsTheOperationAndKeepsEarlierWrites) {
    Probe p;
    p.i1 = 3;
    EXPECT_THROW(p.format_midway(), FormatFailure);
    EXPECT_EQ(p.i0, 5);
    EXPECT_EQ(p.i1, 3);
    EXPECT_TRUE(p.s0.isAbsent());
    p.s1 = t("{0}");
    p.set_arg(t("x"));
    p.format_midway();
    EXPECT_EQ(p.s0, t("x"));
    EXPECT_EQ(p.i1, 7);

    Probe q;  // a dropped format still fails
    EXPECT_THROW(q.dropped_format(), FormatFailure);
    EXPECT_EQ(q.i0, 0);
    q.s1 = t("7");
    q.dropped_format();
    EXPECT_EQ(q.i0, 1);
}

TEST(FillerRuntime, FlagForms) {
    struct Case {
        const char* what;
        void (Probe::*op)();
        bool x, a, b;  // b0, b1, b2 before
        bool want;     // b0 after
    };
    const Case cases[] = {
        {"if X then X = !X leaves a true X false", &Probe::toggle_self, true, false, false, false},
        {"if X then X = !X leaves a false X false", &Probe::toggle_self, false, false, false, false},
        {"if A or X toggles a false X when A", &Probe::toggle_or, false, true, false, true},
        {"if A or X toggles a true X", &Probe::toggle_or, true, false, false, false},
        {"if A or X with A and X true", &Probe::toggle_or, true, true, false, false},
        {"if A or X with neither", &Probe::toggle_or, false, false, false, false},
        {"if A and B toggles", &Probe::toggle_and, true, true, true, false},
        {"if A and B needs both", &Probe::toggle_and, true, true, false, true},
        {"if A then X = !B", &Probe::negate_if, true, true, true, false},
        {"if A then X = !B, B false", &Probe::negate_if, false, true, false, true},
        {"if A then X = !B keeps X without A", &Probe::negate_if, true, false, true, true},
        {"X = A and B", &Probe::flag_and, true, true, false, false},
        {"X = A or B", &Probe::flag_or, false, false, true, true},
    };
    for (const Case& c : cases) {
        Probe p;
        p.b0 = c.x, p.b1 = c.a, p.b2 = c.b;
        (p.*c.op)();
        EXPECT_EQ(p.b0, c.want) << c.what;
    }
}

TEST(FillerRuntime, GeneratedLoopsLocalsAndCopies) {
    Probe p;
    p.i0 = 5, p.i1 = 0, p.i2 = 3;
    p.loop_counted();
    EXPECT_EQ(p.i0, 8);
    EXPECT_EQ(p.i1, 21);
    p.i0 = 2147483645, p.i1 = 0;
    p.loop_on_counter();
    EXPECT_EQ(p.i0, kIntMin);
    EXPECT_EQ(p.i1, 2147483645);
    p.i0 = 5, p.i1 = 2147483640;
    p.loop_on_sum();
    EXPECT_EQ(p.i0, 7);
    EXPECT_EQ(p.i1, -2147483643);
    p.i0 = 1, p.i2 = 3;
    p.loop_doubling();
    EXPECT_EQ(p.i0, 22);
    p.i0 = 1;
    p.loop_doubling_self();
    EXPECT_EQ(p.i0, -1073741826);
    p.i0 = 12, p.i2 = 5;  // the local keeps the value read before i0 is rewritten
    p.local_value();
    EXPECT_EQ(p.i0, 9);
    EXPECT_EQ(p.i1, 2);
    p.i2 = 42;
    p.copy_twice();
    EXPECT_EQ(p.i0, 42);
    EXPECT_EQ(p.i1, 42);
}

}  // namespace
