// Values that group 1's members are known to give: worked operations, their loops and shared
// properties, reached through the members' own properties and operations (private fields
// without a property through the registry).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

#include "RegistryRecords.h"
#include "core/Behaviour.h"
#include "filler/group1/ADecastere.h"
#include "filler/group1/AInsectifuge.h"
#include "filler/group1/AOncology.h"
#include "filler/group1/FPinstripe.h"
#include "filler/group1/FZeugma.h"
#include "filler/group1/LKitten.h"
#include "filler/runtime/Ops.h"

namespace {

using filler::MemberInfo;
using filler::Text;
using filler::rt::kIntMin;

Text t(const char* s) { return Text::fromUtf8(s); }

// A field of a record by name, through the registry.
template <class T, class Member>
T& field(Member& r, const char* member, const std::string& name) {
    const MemberInfo* m = filler::findMember(member);
    for (int i = 0; i < static_cast<int>(m->fields.size()); ++i)
        if (name == m->fields[i].name) return *static_cast<T*>(m->field(&r, i));
    ADD_FAILURE() << member << " has no field " << name;
    static T none{};
    return none;
}

// Gives every text field a text without braces, so that no format of the record fails.
template <class Member>
void settleTexts(Member& r, const char* member) {
    const MemberInfo* m = filler::findMember(member);
    for (int i = 0; i < static_cast<int>(m->fields.size()); ++i)
        if (m->fields[i].kind == filler::Kind::String) *static_cast<Text*>(m->field(&r, i)) = t("txt");
}

TEST(FillerGroup1, LKittenFreshRecordAndSharedProperties) {
    filler::LKitten k;
    EXPECT_TRUE(k.get_resolved().isAbsent());
    EXPECT_TRUE(k.get_shortly().isAbsent());
    EXPECT_EQ(k.get_Typographical(), 0);
    EXPECT_EQ(k.get_overhung(), 0.0f);
    EXPECT_EQ(k.get_Bacterial(), 0.0);
    EXPECT_FALSE(k.get_hydrotropic());
    k.set_hydrotropic(true);
    EXPECT_TRUE(k.get_Shanghai());
    EXPECT_TRUE(k.get_equal());
    EXPECT_TRUE(k.m_Intransitive);
    k.set_equal(false);
    EXPECT_FALSE(k.get_hydrotropic());
    k.set_intentioned(-77);
    EXPECT_EQ(k.get_cadaverous(), -77);
    static_assert(std::is_base_of_v<hv::Component, filler::LKitten> && !std::is_base_of_v<hv::Behaviour, filler::LKitten>);
}

TEST(FillerGroup1, LKittenExciteWorkmanship) {
    filler::LKitten k;
    k.set_overhung(1.5f);  // m_aflame
    k.mProbative = 3.0f;
    k.set_geomorphic(0.5f);  // m_presidiary
    field<float>(k, "LKitten", "mSemireligious") = 2.0f;
    field<bool>(k, "LKitten", "m_Hardened") = true;
    field<Text>(k, "LKitten", "m_scaphoid") = t("sc");
    k.set_synchronal(9);
    k.set_mindless(0);  // an int quotient by zero stores 0
    k.set_electronegative(2147483645);
    k.set_brute(0);
    k.set_intentioned(5);  // m_Tetrabasic
    k.set_Adulterated(-7);
    k.set_supraliminal(2);
    k.excite_workmanship();
    EXPECT_EQ(field<float>(k, "LKitten", "m_wacky"), 1.5f);
    EXPECT_EQ(k.get_Dewy(), 0);
    EXPECT_TRUE(field<bool>(k, "LKitten", "m_Songful"));
    EXPECT_EQ(k.get_fabaceous(), 4.5f);  // m_Pilular
    EXPECT_EQ(field<Text>(k, "LKitten", "mSequential"), t("sc"));
    EXPECT_EQ(k.get_corresponsive(), 2147483645);
    EXPECT_EQ(k.get_credulous(), 2147483645);
    // The self-extending sum: three passes, the counter wraps to the smallest int.
    EXPECT_EQ(k.get_electronegative(), kIntMin);
    EXPECT_EQ(k.get_brute(), 2147483645);
    EXPECT_EQ(k.get_Graniferous(), 2147483645 / 5);  // from the value read before the loop
    EXPECT_EQ(k.get_Urologic(), -3);
    EXPECT_EQ(k.m_Orthorhombic, -0.5f);
}

TEST(FillerGroup1, LKittenAffineUpdatesAndLoops) {
    filler::LKitten k;
    settleTexts(k, "LKitten");
    k.set_Bacterial(2.0);  // mHomiletic
    k.crosshatch();
    EXPECT_EQ(k.get_Bacterial(), 44.0);
    EXPECT_EQ(field<double>(k, "LKitten", "m_roily"), 902.0);
    EXPECT_EQ(field<double>(k, "LKitten", "m_forked"), 44.0 / 902.0);

    k.set_lubber(3.0);  // mExultant
    k.lixiviate();
    EXPECT_EQ(field<double>(k, "LKitten", "mWelldefined"), 66.0);
    EXPECT_EQ(k.get_lubber(), 66.0);  // 3 * 17 + 15

    k.set_Irate(3);  // m_pathologic bounds yank's counted sum over geologic into incidentally
    k.set_geologic(5);
    k.set_incidentally(0);
    k.yank();
    EXPECT_EQ(k.get_geologic(), 8);
    EXPECT_EQ(k.get_incidentally(), 21);
    for (int n : {0, -4}) {
        k.set_Irate(n);
        k.yank();
        EXPECT_EQ(k.get_geologic(), 8);
        EXPECT_EQ(k.get_incidentally(), 21);
    }

    k.set_Dewy(3);  // broil doubles erectile Dewy times
    k.set_erectile(1);
    k.broil();
    EXPECT_EQ(k.get_erectile(), 22);
    k.set_Dewy(40);
    k.broil();
    EXPECT_EQ(k.get_erectile(), -2);
}

TEST(FillerGroup1, ADecastereForeshadowAndCumberDemos) {
    filler::ADecastere a;
    a.set_Since(3);
    a.set_exceptional(true);  // mHusky
    a.mColourless = 2.0;
    a.set_raptorial(0.5);  // mReappear
    a.foreshadow();
    EXPECT_EQ(a.get_flimsy(), 1.0);  // mGratulant
    EXPECT_EQ(a.m_Stereographic, 488.0);
    EXPECT_TRUE(field<bool>(a, "ADecastere", "m_Buxom"));
    EXPECT_FALSE(field<bool>(a, "ADecastere", "m_Ordinarily"));
    EXPECT_EQ(field<float>(a, "ADecastere", "m_Flattering"), 4639.0f);
    EXPECT_EQ(a.get_ferruginous(), 7783.0f);  // m_preeminent
    EXPECT_EQ(a.get_salutary(), 3);
    EXPECT_EQ(a.get_transpacific(), 6);
    EXPECT_TRUE(a.get_inappreciable());  // m_lifeanddeath
    EXPECT_TRUE(a.get_Bivalent());       // mUltraviolet

    // cumber_demos formats first of all: on a fresh record it fails and changes nothing.
    filler::ADecastere fresh, untouched;
    EXPECT_THROW(fresh.cumber_demos(), filler::rt::FormatFailure);
    const MemberInfo* m = filler::findMember("ADecastere");
    EXPECT_EQ(filler::testing::firstDifference(*m, &fresh, &untouched), "");
    static_assert(!std::is_base_of_v<hv::Component, filler::ADecastere>);
}

TEST(FillerGroup1, LoopsThatExtendThemselves) {
    filler::AOncology o;  // postdate_prothallium: bound is the loop's own counter
    o.set_stylistic(2147483646);
    o.m_luxuriate = 0;
    o.postdate_prothallium();
    EXPECT_EQ(o.get_stylistic(), kIntMin);
    EXPECT_EQ(o.m_luxuriate, -1);

    // twitch stores its loop's bound just before the loop.
    filler::AOncology w;
    w.m_minatory = 10;
    w.twitch();
    const std::int32_t v = w.get_viscerogenic();
    ASSERT_GT(v, 0);
    EXPECT_EQ(w.m_minatory, 10 + v);
    EXPECT_EQ(w.get_epigastric(),  // mAuld
              static_cast<std::int32_t>(static_cast<std::uint32_t>(v) * 10u +
                                        static_cast<std::uint32_t>(static_cast<std::uint64_t>(v) * (v + 1) / 2)));

    // vanquish_trencher: the first loop's bound is its sum, the second's the first's counter.
    filler::AInsectifuge i;
    settleTexts(i, "AInsectifuge");
    i.set_modest(1);
    i.set_aftermost(0);
    i.set_zoogeographic(4);
    i.set_God(0);
    i.vanquish_trencher();
    EXPECT_EQ(i.get_aftermost(), 65536);
    EXPECT_EQ(i.get_modest(), -2147450879);
    EXPECT_EQ(i.get_zoogeographic(), 4 + 65536);
    EXPECT_EQ(i.get_God(), static_cast<std::int32_t>(static_cast<std::uint32_t>(65536ull * 4 + 65536ull * 65537 / 2)));
    i.set_modest(5);
    i.set_aftermost(-10);
    i.set_zoogeographic(1);
    i.vanquish_trencher();
    EXPECT_EQ(i.get_aftermost(), -9);
    EXPECT_EQ(i.get_modest(), -4);
    EXPECT_EQ(i.get_zoogeographic(), 1);  // a bound of -9 makes no pass
}

TEST(FillerGroup1, PropertiesOverOneField) {
    filler::FPinstripe p;
    p.set_whinny(true);  // three properties over m_acquiesce
    EXPECT_TRUE(p.get_ringed());
    EXPECT_TRUE(p.get_Hereof());
    p.set_Hereof(false);
    EXPECT_FALSE(p.get_whinny());
    p.set_Preponderant(2.5f);  // two over m_quizzical
    EXPECT_EQ(p.get_Uncomplicated(), 2.5f);
    filler::FZeugma z;
    z.set_Organizable(t("hol"));
    EXPECT_EQ(z.get_pathless(), t("hol"));
    static_assert(std::is_base_of_v<hv::Component, filler::FZeugma> && !std::is_base_of_v<hv::Behaviour, filler::FZeugma>);
}

// What the count-only members' notes say about particular operations.
TEST(FillerGroup1, NotedConstants) {
    struct Case {
        const char* member;
        const char* op;
        double value;
        int fields;  // how many double fields end holding it
    };
    const Case cases[] = {{"LOblong", "pictorialize", -4422.0, 2}, {"ULye", "ionize", -7212.0, 1},
                          {"LOtter", "accede", 196580.0, 1}};
    for (const Case& c : cases) {
        const MemberInfo* m = filler::findMember(c.member);
        ASSERT_NE(m, nullptr);
        filler::testing::Record r(*m);
        for (int i = 0; i < static_cast<int>(m->fields.size()); ++i)
            if (m->fields[i].kind == filler::Kind::String) r.field<Text>(i) = t("txt");
        auto op = std::find_if(m->ops.begin(), m->ops.end(), [&](const auto& o) { return std::string(o.name) == c.op; });
        ASSERT_NE(op, m->ops.end());
        op->run(r.get());
        int holding = 0;
        for (int i = 0; i < static_cast<int>(m->fields.size()); ++i)
            if (m->fields[i].kind == filler::Kind::Double && r.field<double>(i) == c.value) ++holding;
        EXPECT_EQ(holding, c.fields) << c.member << "." << c.op;
    }
}

}  // namespace
