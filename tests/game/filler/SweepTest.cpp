// Every operation of every member, on a fresh record and on records whose fields hold extreme
// values: no failure but a format failure (and none where the operation formats nothing), the
// same result twice from the same start, and a time per operation that no 2^31-pass loop fits.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "RegistryRecords.h"
#include "filler/runtime/Ops.h"

namespace {

using filler::Kind;
using filler::MemberInfo;
using filler::Text;
using filler::testing::Record;

using I = std::numeric_limits<std::int32_t>;
using F = std::numeric_limits<float>;
using D = std::numeric_limits<double>;

const std::int32_t kInts[] = {I::max(), I::min(), -1, 0, 1, I::max() - 1, I::min() + 1, 65536, -65536, 3};
const float kFloats[] = {-0.0f, F::max(), -F::denorm_min(), F::infinity(), -F::infinity(), F::quiet_NaN(), 1.0f};
const double kDoubles[] = {D::max(), -D::max(), D::denorm_min(), -D::infinity(), D::quiet_NaN(), 0.5, -0.0};

std::vector<Text> extremeTexts() {
    return {Text::of(std::u16string(10000, u'x')), Text::fromUtf8("{0}"), Text::fromUtf8("{{}}{0,-12}"),
            Text::fromUtf8("{1}"), Text::fromUtf8("}"), Text(), Text::fromUtf8(""), Text::fromUtf8("{0,40:x}|\u00e9")};
}

// Fills every field of r; `variant` picks the pattern.
void fill(const Record& r, int variant, std::mt19937& rng) {
    static const std::vector<Text> texts = extremeTexts();
    const MemberInfo& m = r.member();
    for (int i = 0; i < static_cast<int>(m.fields.size()); ++i) {
        std::size_t k = variant == 3 ? static_cast<std::size_t>(i) : rng();
        switch (m.fields[i].kind) {
        case Kind::Int:
            r.field<std::int32_t>(i) = variant == 1   ? I::max()
                                       : variant == 2 ? I::min()
                                       : variant == 4 ? static_cast<std::int32_t>(rng())
                                                      : kInts[k % std::size(kInts)];
            break;
        case Kind::Float:
            r.field<float>(i) = variant == 1 ? F::infinity() : variant == 2 ? F::quiet_NaN() : kFloats[k % std::size(kFloats)];
            break;
        case Kind::Double:
            r.field<double>(i) = variant == 1 ? D::quiet_NaN() : variant == 2 ? -D::infinity() : kDoubles[k % std::size(kDoubles)];
            break;
        case Kind::Bool: r.field<bool>(i) = variant == 1 || (variant > 2 && k % 2 == 0); break;
        case Kind::String:
            r.field<Text>(i) = variant == 1 ? Text() : variant == 2 ? Text::fromUtf8("") : texts[k % texts.size()];
            break;
        }
    }
}

// What one run did: nothing, or a format failure.
bool runOp(const MemberInfo& m, int op, const Record& r) {
    try {
        m.ops[op].run(r.get());
        return false;
    } catch (const filler::rt::FormatFailure&) {
        return true;
    }
}

TEST(FillerSweep, EveryOperationOnFreshAndExtremeRecords) {
    constexpr int kVariants = 6;  // fresh, four patterns, and a second seeded pattern
    constexpr double kMaxSecondsPerOp = 0.25;
    double slowest = 0;
    std::string slowestName;
    int runs = 0, failures = 0;
    for (const MemberInfo* m : filler::members()) {
        SCOPED_TRACE(m->name);
        std::mt19937 rng(7);
        for (int variant = 0; variant < kVariants; ++variant) {
            Record start(*m);
            if (variant > 0) fill(start, variant < 5 ? variant : 4, rng);
            for (int op = 0; op < static_cast<int>(m->ops.size()); ++op) {
                Record a(start), b(start);
                auto t0 = std::chrono::steady_clock::now();
                bool failedA = runOp(*m, op, a);
                double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
                bool failedB = runOp(*m, op, b);
                ++runs;
                failures += failedA;
                EXPECT_EQ(failedA, failedB) << m->ops[op].name;
                EXPECT_EQ(filler::testing::firstDifference(a, b), "") << m->ops[op].name << " is not deterministic";
                if (failedA) {
                    EXPECT_TRUE(m->ops[op].traits & filler::kFormat) << m->ops[op].name << " failed without a format";
                }
                EXPECT_LT(seconds, kMaxSecondsPerOp) << m->ops[op].name << " variant " << variant;
                if (seconds > slowest) {
                    slowest = seconds;
                    slowestName = std::string(m->name) + "." + m->ops[op].name;
                }
            }
        }
    }
    EXPECT_GT(runs, 0);
    RecordProperty("slowest", slowestName + " " + std::to_string(slowest * 1e3) + " ms");
    std::printf("%d runs, %d format failures, slowest %s %.3f ms\n", runs, failures, slowestName.c_str(), slowest * 1e3);
}

// A fresh record fails at its first format whose format text the operation has not written,
// with every earlier write kept; an operation that formats nothing never fails.
TEST(FillerSweep, FreshRecordsFailOnlyAtAFormat) {
    for (const MemberInfo* m : filler::members()) {
        for (const filler::OpInfo& op : m->ops) {
            Record r(*m);
            bool failed = false;
            try {
                op.run(r.get());
            } catch (const filler::rt::FormatFailure& e) {
                failed = true;
                EXPECT_EQ(e.fault(), filler::rt::FormatFault::AbsentFormat) << m->name << "." << op.name;
            }
            if (!(op.traits & filler::kFormat)) {
                EXPECT_FALSE(failed) << m->name << "." << op.name;
            }
        }
    }
}

}  // namespace
