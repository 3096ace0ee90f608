// VDamsel, the member told in full: its fresh record, shared properties and its three worked
// operations statement by statement, through its own properties (private fields that no
// property serves through the registry).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>

#include "RegistryRecords.h"
#include "filler/group3/VDamsel.h"
#include "filler/runtime/Ops.h"

namespace {

using filler::Text;
using filler::VDamsel;
using filler::rt::FormatFailure;
using filler::rt::kIntMin;
using filler::testing::namedField;

Text t(const char* s) { return Text::fromUtf8(s); }

template <class T>
T& field(VDamsel& v, const char* name) {
    return namedField<T>(v, "VDamsel", name);
}

TEST(FillerGroup3, VDamselFreshRecordAndSharedProperties) {
    VDamsel v;
    EXPECT_EQ(v.get_Cottony(), 0.0f);
    EXPECT_EQ(v.get_Pathetic(), 0.0);
    EXPECT_EQ(v.get_Swinish(), 0);
    EXPECT_FALSE(v.get_Gnathic());
    EXPECT_TRUE(v.get_deniable().isAbsent());
    v.set_tartarous(true);  // two properties over m_Apologetic
    EXPECT_TRUE(v.get_Somnolent());
    v.set_Somnolent(false);
    EXPECT_FALSE(v.get_tartarous());
    v.set_Adulterated(t("pl"));  // two over m_Plausible
    EXPECT_EQ(v.get_Catchpenny(), t("pl"));
    // m_impartial and the storage of Impartial are two fields.
    v.set_Impartial(5);
    EXPECT_EQ(field<std::int32_t>(v, "m_impartial"), 0);
    static_assert(!std::is_base_of_v<hv::Component, VDamsel>);
}

TEST(FillerGroup3, VDamselEntomb) {
    VDamsel v;
    field<bool>(v, "mJocular") = false;
    v.set_Exogenous(true);  // m_tenurable: toggled, since mJocular || m_tenurable
    v.set_Catchpenny(t("pl"));
    v.set_manageable(t("hb"));  // m_Highborn
    v.mOperable = t("op");
    v.m_Amphitropous = t("am");
    field<double>(v, "m_Tightfisted") = 1.5;
    field<double>(v, "m_concomitant") = 1.0;
    field<double>(v, "m_Covariant") = 0.0;
    v.set_Impartial(100000);
    v.set_frigid(0);
    v.set_lie(0);
    v.entomb();
    EXPECT_FALSE(v.get_Exogenous());
    EXPECT_EQ(field<Text>(v, "mFragile"), t("plhb"));
    EXPECT_EQ(field<Text>(v, "m_spry"), t("op"));
    EXPECT_EQ(v.get_manageable(), t("op"));
    EXPECT_EQ(field<double>(v, "m_Tightfisted"), 3.0);
    EXPECT_EQ(field<float>(v, "m_Confluent"), 8416.0f);
    EXPECT_EQ(field<float>(v, "m_Arcane"), 6938.0f);
    EXPECT_EQ(field<float>(v, "m_Dignified"), 1041.0f);
    EXPECT_EQ(v.get_Pathetic(), std::numeric_limits<double>::infinity());  // 1.0 / 0.0
    EXPECT_EQ(v.get_ambulant(), t("opam"));  // m_Amphitropous as it was before step 12
    EXPECT_EQ(v.get_deniable(), t("op"));
    EXPECT_EQ(v.m_Amphitropous, t("op"));
    EXPECT_EQ(v.get_frigid(), 100000);
    EXPECT_EQ(v.get_lie(), 705082704);  // 5,000,050,000 modulo 2^32
    for (int count : {0, -5}) {
        v.set_Impartial(count);
        v.entomb();
        EXPECT_EQ(v.get_frigid(), 100000);
        EXPECT_EQ(v.get_lie(), 705082704);
    }
    v.set_Impartial(2);
    v.set_frigid(7);
    v.set_lie(1);
    v.entomb();
    EXPECT_EQ(v.get_frigid(), 9);
    EXPECT_EQ(v.get_lie(), 1 + 8 + 9);
}

TEST(FillerGroup3, VDamselBesot) {
    VDamsel v;
    field<float>(v, "mGrievous") = 0.5f;
    field<Text>(v, "m_spry") = t("[{0}]");
    field<Text>(v, "m_vainglorious") = t("{0}-");
    v.set_ambulant(t("cu"));  // mCurdy
    v.set_Pathetic(std::numeric_limits<double>::infinity());  // mShowery
    v.set_Northeastwards(-7);
    field<std::int32_t>(v, "m_Cellulosic") = 2;
    v.set_tartarous(true);  // m_Apologetic
    field<bool>(v, "mJocular") = true;
    v.set_manageable(t("{0,4}"));  // m_Highborn
    v.set_deniable(t("ab"));       // mFallacious
    v.set_Cottony(10.0f);          // mHoller
    v.set_nonscheduled(false);     // m_endozoic
    v.besot();
    EXPECT_EQ(field<float>(v, "mGrievous"), 20.0f);
    EXPECT_EQ(v.get_deceased(), 360.0f);  // m_witching from mGrievous as step 1 left it
    EXPECT_EQ(v.mOperable, t("[cu-]"));   // formatted with the text step 3 made
    EXPECT_TRUE(std::isnan(v.get_Pathetic()));  // infinity minus itself
    EXPECT_EQ(v.get_lie(), -3);
    EXPECT_TRUE(field<bool>(v, "mJocular"));
    EXPECT_EQ(v.get_Catchpenny(), t("  ab"));
    EXPECT_EQ(v.m_Amphitropous, t("[  ab]"));
    EXPECT_EQ(field<float>(v, "m_Mensal"), 0.5f);
    EXPECT_FALSE(v.get_Somnolent());

    // On a fresh record the first format has no format text: the failure ends the operation
    // there, and the two scalings before it stay.
    VDamsel f;
    field<float>(f, "mGrievous") = 0.5f;
    f.set_Cottony(10.0f);
    EXPECT_THROW(f.besot(), FormatFailure);
    EXPECT_EQ(field<float>(f, "mGrievous"), 20.0f);
    EXPECT_EQ(f.get_deceased(), 360.0f);
    EXPECT_EQ(field<float>(f, "m_Mensal"), 0.0f);
}

TEST(FillerGroup3, VDamselCulminateScapula) {
    VDamsel v;  // m_Forward absent: two appends of 9 give 99
    v.set_Gnathic(true);  // m_Domineering
    field<bool>(v, "mJocular") = true;
    v.set_Pathetic(1.25);
    v.set_deceased(3.0f);  // m_witching
    field<float>(v, "mGrievous") = 0.5f;
    field<std::int32_t>(v, "m_Washy") = 7;
    v.set_straightforwards(0);  // an int quotient by zero gives 0
    v.set_Consistent(55);
    field<std::int32_t>(v, "m_impartial") = 2147483647;
    v.set_Fiery(1);
    v.set_tartarous(false);  // m_Apologetic
    v.culminate_scapula();
    EXPECT_EQ(v.get_interchangeable(), t("9"));
    EXPECT_EQ(v.get_ambulant(), t("99"));
    EXPECT_TRUE(v.get_Exogenous());  // m_Domineering and mJocular, before step 13 clears mJocular
    EXPECT_EQ(v.mAvaunt, t("99"));
    EXPECT_EQ(v.get_Adulterated(), t("99"));
    EXPECT_EQ(v.get_Pathetic(), 2.5);
    EXPECT_EQ(v.get_Cottony(), 2.5f);
    EXPECT_EQ(field<Text>(v, "m_spry"), t("9"));  // absent mFallacious counts as empty
    EXPECT_EQ(v.get_Consistent(), 0);
    EXPECT_EQ(v.m_Prideful, 9336.0f);
    EXPECT_EQ(field<float>(v, "m_Mensal"), 7164.0f);
    EXPECT_EQ(field<std::int32_t>(v, "mMolybdous"), kIntMin);  // wraps
    EXPECT_FALSE(field<bool>(v, "mJocular"));

    field<std::int32_t>(v, "m_Washy") = kIntMin;
    v.set_straightforwards(-1);
    v.culminate_scapula();
    EXPECT_EQ(v.get_Consistent(), kIntMin);
    EXPECT_EQ(v.get_interchangeable(), t("99"));
    EXPECT_EQ(v.get_ambulant(), t("999"));
}

}  // namespace
