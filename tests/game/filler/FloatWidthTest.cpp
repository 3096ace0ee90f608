// Float statements round every step to float, and no product is fused into a sum: cases whose
// results differ when a float statement is computed through double (a float constant written
// without its f suffix) or when the compiler contracts a * b + c into one fused multiply-add.
// The family's compile options reach this file as they reach the members.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "RegistryRecords.h"
#include "filler/runtime/Ops.h"
#include "game/filler/fixture/Probe.h"

namespace {

using filler::MemberInfo;
using filler::Probe;
using filler::testing::Record;

int fieldIndex(const MemberInfo& m, const char* name) {
    for (int i = 0; i < static_cast<int>(m.fields.size()); ++i)
        if (std::string(m.fields[i].name) == name) return i;
    return -1;
}

// x * k1 + k2 rounded in float at each step, and the same through double rounded once.
float inFloat(float x, float k1, float k2) {
    volatile float product = x * k1;
    return product + k2;
}
float throughDouble(float x, double k1, double k2) { return static_cast<float>(static_cast<double>(x) * k1 + k2); }

TEST(FillerFloatWidth, FloatStatementsRoundEveryStepInFloat) {
    // Probe.float_affine is f0 = f1 * 24 + 27: 64 in float, 64.0000076 through double.
    const float x = 1.54166687f;
    ASSERT_EQ(inFloat(x, 24.0f, 27.0f), 64.0f);
    ASSERT_NE(throughDouble(x, 24.0, 27.0), 64.0f);
    Probe p;
    p.f1 = x;
    p.float_affine();
    EXPECT_EQ(p.f0, 64.0f);

    // Probe.float_chain is f0 = (f1 + 7) * f2.
    p.f1 = 0.1f, p.f2 = 3.3f;
    volatile float sum = p.f1 + 7.0f;
    const float chain = sum * p.f2;
    ASSERT_NE(chain, static_cast<float>((static_cast<double>(p.f1) + 7.0) * static_cast<double>(p.f2)));
    p.float_chain();
    EXPECT_EQ(p.f0, chain);

    // A member's own float affine update: BKernel.titivate sets m_Shapeless = m_Funny * 25 + 27.
    const MemberInfo* kernel = filler::findMember("BKernel");
    ASSERT_NE(kernel, nullptr);
    const int funny = fieldIndex(*kernel, "m_Funny"), shapeless = fieldIndex(*kernel, "m_Shapeless");
    ASSERT_GE(funny, 0);
    ASSERT_GE(shapeless, 0);
    const float y = 1.10000050f;
    ASSERT_NE(inFloat(y, 25.0f, 27.0f), throughDouble(y, 25.0, 27.0));
    Record r(*kernel);
    r.field<float>(funny) = y;
    const filler::OpInfo* titivate = filler::testing::findOp(*kernel, "titivate");
    ASSERT_NE(titivate, nullptr);
    titivate->run(r.get());
    EXPECT_EQ(r.field<float>(shapeless), inFloat(y, 25.0f, 27.0f));
}

// Built for a machine with fused multiply-add under the family's options: a compiler allowed to
// contract would fuse these products into their sums.
#if defined(__x86_64__) || defined(__i386__)
#define HV_FMA_TARGET __attribute__((target("fma"), noinline))
bool machineHasFma() { return __builtin_cpu_supports("fma"); }
#else
#define HV_FMA_TARGET __attribute__((noinline))
bool machineHasFma() { return true; }  // part of the base instruction set where it is offered
#endif
HV_FMA_TARGET double affineDouble(double x, double k1, double k2) { return x * k1 + k2; }
HV_FMA_TARGET float affineFloat(float x, float k1, float k2) { return x * k1 + k2; }

volatile double gX = -30.0 / 7.0;
volatile float gY = 1.54166687f;

TEST(FillerFloatWidth, ProductsAreNotFusedIntoSums) {
    if (!machineHasFma()) GTEST_SKIP() << "this machine has no fused multiply-add, so no contraction can show";
    const double x = gX;
    volatile double product = x * 7.0;
    ASSERT_NE(product + 30.0, std::fma(x, 7.0, 30.0)) << "pick another x";
    EXPECT_EQ(affineDouble(x, 7.0, 30.0), product + 30.0) << "the product was fused into the sum";
    const float y = gY;
    ASSERT_NE(inFloat(y, 24.0f, 27.0f), std::fma(y, 24.0f, 27.0f)) << "pick another y";
    EXPECT_EQ(affineFloat(y, 24.0f, 27.0f), inFloat(y, 24.0f, 27.0f)) << "the product was fused into the sum";
}

}  // namespace
