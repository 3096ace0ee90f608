// What group 2's members are known to give beyond their counts: the properties that share a
// field, texts formatted and dropped, the operations named like engine hooks (which are not hooks),
// and the bases.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

#include "RegistryRecords.h"
#include "core/Behaviour.h"
#include "core/GameObject.h"
#include "filler/group2/BNavigator.h"
#include "filler/group2/FSilicate.h"
#include "filler/group2/PMarinade.h"
#include "filler/group2/UDogface.h"
#include "filler/group2/UShute.h"
#include "filler/group2/UNisus.h"
#include "filler/runtime/Ops.h"
#include "harness/Harness.h"

namespace {

using filler::MemberInfo;
using filler::Text;
using filler::rt::FormatFailure;
using filler::rt::FormatFault;
using filler::testing::findOp;
using filler::testing::Record;

Text t(const char* s) { return Text::fromUtf8(s); }

// Every field that two or three properties serve, with exactly those properties.
TEST(FillerGroup2, PropertiesThatShareAField) {
    // One field and the full set of properties expected over it; a property missing from the
    // registry or one too many both fail the case.
    struct Shared {
        const char* member;
        const char* field;
        std::vector<std::string> props;
    };
    const Shared cases[] = {
        {"FSilicate", "m_Astarboard", {"unmannerly", "Microbial"}},
        {"FSilicate", "mParticipate", {"enterococcal", "vermivorous"}},
        {"FSilicate", "mHither", {"Fringy", "Tubuliflorous"}},
        {"FSilicate", "m_Crank", {"Sororal", "Arise", "sottish"}},
        {"FSilicate", "m_ultimately", {"Unhallowed", "Wud"}},
        {"FTaproot", "m_Glazed", {"motivated", "Inerrable"}},
        {"FTaproot", "mSemilustrous", {"Xeric", "een"}},
        {"FTaproot", "mSandy", {"Spacious", "glitter"}},
        {"QAutosexing", "mMesenchymal", {"Candied", "Unimproved"}},
        {"RPreclusion", "mLanky", {"Immiscible", "blinding"}},
        {"RPreclusion", "mTremendous", {"septate", "Volante"}},
        {"RPreclusion", "m_Nearly", {"Indented", "knightly"}},
        {"NShutdown", "m_monophonic", {"undistinguished", "thematic"}},
        {"NShutdown", "m_Mulish", {"perchloric", "herbal"}},
        {"NShutdown", "m_Demotic", {"Hist", "triste"}},
        {"NZeal", "mMucinolytic", {"Ctenophoran", "Fortissimo"}},
        {"PExtrovert", "mAttainable", {"grew", "Discrepant"}},
        {"PMarinade", "mPointblank", {"stagnant", "viscoelastic", "lactogenic"}},
        {"UFusee", "mPolygonal", {"Irritated", "derivative"}},
        {"BNavigator", "m_normally", {"subaverage", "Sebaceous"}},
        {"BNavigator", "m_Overarm", {"Dichroic", "orthorhombic"}},
        {"BNavigator", "m_Sericeous", {"Loathsome", "inane"}},
        {"BNavigator", "m_accrue", {"Goddamn", "Weeny"}},
        {"BPiracy", "m_trisomic", {"uninfluential", "Therefore"}},
        {"BPiracy", "m_Interfacial", {"Racial", "Northwestern"}},
        {"BPiracy", "m_porcine", {"Lacteal", "sleepless"}},
        {"BPiracy", "m_galleried", {"condescend", "unverifiable"}},
        {"BPother", "m_amicable", {"ourself", "Unabashed"}},
        {"BPother", "m_wert", {"Preservable", "sweated"}},
        {"BPother", "m_iconological", {"entertaining", "Aerothermodynamics"}},
        {"BPurpose", "m_Authorial", {"autocratic", "Warmblooded"}},
    };
    for (const Shared& c : cases) {
        // Names the case in a failure message, as the loop shares its assertions among all rows.
        // An ASSERT that fails ends the whole test, so the rows after it are not checked.
        SCOPED_TRACE(std::string(c.member) + "." + c.field);
        const MemberInfo* m = filler::findMember(c.member);
        ASSERT_NE(m, nullptr);
        const int f = filler::testing::fieldIndex(*m, c.field);
        // A negative index means that the registry has no field of that name; going on with it
        // would compare against the wrong properties.
        ASSERT_GE(f, 0);
        // Gathers the names of the properties whose field index is f, whatever their place in the
        // registry.
        std::vector<std::string> over;
        for (const auto& p : m->properties)
            if (p.field == f) over.emplace_back(p.name);
        std::vector<std::string> want = c.props;
        // Both lists are sorted so that only the names count and not their order. For m_Crank both
        // become Arise, Sororal, sottish, with capitals before small letters.
        std::sort(over.begin(), over.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(over, want);
    }
    // Through the members' own accessors: a value set through one is read through the others.
    filler::FSilicate s;
    // The value is set through the second of three properties and read through the other two, so a
    // property with storage of its own would show. -2.5 is exact in float, so plain equality
    // holds.
    s.set_Arise(-2.5f);
    EXPECT_EQ(s.get_Sororal(), -2.5f);
    EXPECT_EQ(s.get_sottish(), -2.5f);
    filler::PMarinade p;
    p.set_lactogenic(t("pb"));
    EXPECT_EQ(p.get_stagnant(), t("pb"));
    EXPECT_EQ(p.get_viscoelastic(), t("pb"));
    filler::BNavigator b;
    // Adding 41 makes the new value differ from the old one whatever the field held. Were the two
    // properties over separate fields, a start of 0 would leave Goddamn at 0 and Weeny at 41.
    b.set_Weeny(b.get_Goddamn() + 41);
    EXPECT_EQ(b.get_Goddamn(), b.get_Weeny());
}

// A format whose result is stored nowhere still fails on an absent or malformed format text, and
// otherwise leaves its format field as it was.
TEST(FillerGroup2, DroppedFormatsStillFail) {
    // An operation that formats a text and discards the result; the failure is then the only trace
    // the format leaves.
    struct Case {
        const char* member;
        const char* op;
        const char* format;  // the dropped format's format text, which the operation writes nowhere else
    };
    const Case cases[] = {{"FTaproot", "clack", "m_Glazed"},
                          {"QAutosexing", "disconnect", "m_Reverberative"},
                          {"RPreclusion", "diminish", "m_faltering"},
                          {"BPiracy", "introduce_shillelagh", "m_Indecomposable"},
                          {"BPother", "comminute_introduction", "mExuberant"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + "." + c.op);
        const MemberInfo* m = filler::findMember(c.member);
        ASSERT_NE(m, nullptr);
        const filler::OpInfo* op = findOp(*m, c.op);
        ASSERT_NE(op, nullptr);
        // The registry has to mark the operation as holding a dropped format, apart from how it
        // behaves when run.
        EXPECT_TRUE(op->traits & filler::kDropped);
        const int f = filler::testing::fieldIndex(*m, c.format);
        ASSERT_GE(f, 0);
        // Three ways to be malformed: an index beyond the {0} that passes below, a closing brace
        // with no opening one, and a placeholder that is never closed.
        for (const char* bad : {"{1}", "a}b", "{0"}) {
            // A new record for each text, so that nothing written by a run that failed partway
            // reaches the next one.
            Record r(*m);
            // All texts become plain first, so no other format in the operation can fail and the
            // throw must come from field f. The bad text goes in afterwards, because this call
            // overwrites f as well.
            filler::testing::setAllTexts(*m, r.get(), t("txt"));
            r.field<Text>(f) = t(bad);
            EXPECT_THROW(op->run(r.get()), FormatFailure) << bad;
        }
        Record r(*m);
        filler::testing::setAllTexts(*m, r.get(), t("txt"));
        // The well-formed counterpart: the operation runs to its end, and the field still holds
        // the unformatted text, which shows that the result was not stored over it.
        r.field<Text>(f) = t("<{0}>");
        EXPECT_NO_THROW(op->run(r.get()));
        EXPECT_EQ(r.field<Text>(f), t("<{0}>"));
        Record fresh(*m);
        filler::testing::setAllTexts(*m, fresh.get(), t("txt"));
        // A default-constructed Text counts as absent. It is put in after the plain texts, so it
        // is the only absent one in the record.
        fresh.field<Text>(f) = Text();
        // EXPECT_THROW would check the exception's type only. Catching it by hand gives access to
        // the fault, which must be AbsentFormat and not one of the malformed kinds.
        try {
            op->run(fresh.get());
            ADD_FAILURE() << "an absent format text did not fail";
        } catch (const FormatFailure& e) {
            EXPECT_EQ(e.fault(), FormatFault::AbsentFormat);
        }
    }
}

// Operations named like engine hooks keep their names in C++ and in the registry and are ordinary
// mixing operations: a live UShute on a scene object goes through frames and its update never
// runs, while a call of it rewrites the record.
TEST(FillerGroup2, OperationsNamedLikeHooksAreNotHooks) {
    const MemberInfo* shute = filler::findMember("UShute");
    const MemberInfo* marinade = filler::findMember("PMarinade");
    ASSERT_NE(shute, nullptr);
    ASSERT_NE(marinade, nullptr);
    EXPECT_NE(findOp(*shute, "update"), nullptr);
    EXPECT_NE(findOp(*marinade, "destroy"), nullptr);
    // A pointer to an inherited member has the base class in its type, so these checks hold only
    // if the class itself declares the operation, taking nothing and returning void.
    static_assert(std::is_same_v<decltype(&filler::UShute::update), void (filler::UShute::*)()>);
    static_assert(std::is_same_v<decltype(&filler::PMarinade::destroy), void (filler::PMarinade::*)()>);
    static_assert(std::is_same_v<decltype(&filler::UDogface::transform), void (filler::UDogface::*)()>);
    // Being a Component lets the member sit on a scene object, while not being a Behaviour keeps
    // it away from that class's hooks. The last two classes are not components at all.
    static_assert(std::is_base_of_v<hv::Component, filler::UShute> && !std::is_base_of_v<hv::Behaviour, filler::UShute>);
    static_assert(std::is_base_of_v<hv::Component, filler::PMarinade> && !std::is_base_of_v<hv::Behaviour, filler::PMarinade>);
    static_assert(!std::is_base_of_v<hv::Component, filler::FSilicate>);
    static_assert(!std::is_base_of_v<hv::Component, filler::UNisus>);

    hv::testing::Harness h;
    hv::GameObject* holder = hv::GameObject::create("ShuteHolder");
    auto* live = static_cast<filler::UShute*>(holder->addComponent(new filler::UShute()));
    // Plain texts keep the direct call of update further down from throwing a FormatFailure.
    filler::testing::setAllTexts(*shute, live, t("txt"));
    // Each int field gets a different nonzero value, 3 for field 0 and 7 for field 4. Mixing equal
    // or zero fields could give back the same record and hide that update ran.
    for (int i = 0; i < static_cast<int>(shute->fields.size()); ++i)
        if (shute->fields[i].kind == filler::Kind::Int) filler::testing::fieldOf<std::int32_t>(*shute, live, i) = 3 + i;
    // On an inactive object no hook would run anyway, and the unchanged record after the frames
    // would prove nothing.
    ASSERT_TRUE(live->isActiveAndEnabled());
    // The copy is taken after the fields are filled and before the first frame, so any later
    // difference comes from a frame or from the call below.
    Record before(*shute, live);
    h.stepFrames(5);
    EXPECT_EQ(filler::testing::firstDifference(*shute, live, before.get()), "") << "a frame ran UShute.update";
    // The counterpart of the check above: called directly, update does change the record, so it
    // would have left a trace had a frame run it.
    live->update();
    EXPECT_NE(filler::testing::firstDifference(*shute, live, before.get()), "") << "update changed nothing";
    // Destroys the holder at once, with its component, while the harness is still alive; h is torn
    // down only at the end of the test.
    hv::Object::destroyImmediate(holder);
}

}  // namespace
