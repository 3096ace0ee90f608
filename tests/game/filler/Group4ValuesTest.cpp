// Values that group 4's members are known to give: worked operations, loop edges, quotients, the
// operations that fail or complete on a fresh record, and properties that share a field. Most cases
// are one table run through the registry by member, operation and property or field name (a
// property where the member has one, else the field); the worked operations also through the
// members' own classes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <type_traits>

#include "RegistryRecords.h"
#include "core/Behaviour.h"
#include "filler/group4/MNonesuch.h"
#include "filler/group4/MPermanency.h"
#include "filler/group4/NDorm.h"
#include "filler/runtime/Ops.h"

namespace {

using filler::Kind;
using filler::MemberInfo;
using filler::Text;
using filler::rt::FormatFailure;
using filler::rt::kIntMax;
using filler::rt::kIntMin;
using filler::testing::Record;

// The case tables keep plain char pointers, and valueOf and mismatch turn them into Text through
// this helper only when a case runs.
Text t(const char* s) { return Text::fromUtf8(s); }

// An expected or given value of any kind.
struct V {
    // Says which payload member below counts; the others keep their defaults. Absent and NaN carry
    // no payload at all. It has no initializer of its own, so a V has to be made with braces or by
    // one of the helpers below.
    enum class K { Int, Real, Bool, Text, Absent, NaN } k;
    // Held in 64 bits so that a table can spell out a sum that leaves the int range; valueOf and
    // mismatch narrow it to 32 bits. In the PSloth joggle row, kIntMin - 4 + 2^32 is worked out as
    // 2147483644, which is what -4 plus kIntMin wraps to.
    std::int64_t i = 0;
    // Serves float and double slots alike. For a float slot both the written and the expected
    // value are narrowed to float first.
    double d = 0.0;
    bool b = false;
    // Not owned: it points at a string literal, which outlives the tables. It stays null for any
    // kind but Text, so it must not be turned into a Text without looking at k first.
    const char* s = nullptr;
};
// These helpers fill V by position, so they depend on the member order k, i, d, b, s. Reordering
// the members of V means changing them too.
constexpr V I(std::int64_t v) { return {V::K::Int, v}; }
// Fits both Float and Double slots. The choice of helper matters: an Int value never matches a
// real slot, even when the numbers agree.
constexpr V R(double v) { return {V::K::Real, 0, v}; }
constexpr V B(bool v) { return {V::K::Bool, 0, 0.0, v}; }
// S("") stands for a text that is present and empty. That is a different expectation from kAbsent,
// and mismatch keeps the two apart.
constexpr V S(const char* v) { return {V::K::Text, 0, 0.0, false, v}; }
// Matches only a string slot whose Text reports isAbsent().
constexpr V kAbsent{V::K::Absent};
// NaN is unequal to itself, so R with a NaN could never match; this kind makes mismatch ask isnan
// instead. It belongs in want lists only: valueOf copies the payload without regard to k, so as a
// given value it would store 0.
constexpr V kNaN{V::K::NaN};

// A named value; the lists below end at the first one without a name.
struct NV {
    // The null default is what ends the lists: array elements that a table leaves out are
    // initialized from it, so a shorter list needs no explicit terminator.
    const char* name = nullptr;
    // The braces zero k, which has no initializer in V. Left-out entries therefore hold a definite
    // value (Int 0), which a constexpr table requires.
    V v{};
};

// The outcome of running the operation. The want list is checked for both, so with FailsAtFormat
// it describes what had been stored by the time FormatFailure left the operation.
enum class End { Completes, FailsAtFormat };

// Constant data, so that the tables cost the compiler nothing.
struct Case {
    // The registry name that findMember looks up; runCase stops the case if nothing is found under
    // it.
    const char* member;
    // Looked up within the member by findOp, so the same operation name may occur under several
    // members.
    const char* op;
    // Written in list order through slotOf and write. If two names lead to the same field, the
    // later one decides its value. More than eight entries do not compile.
    NV set[8];  // on a fresh record, before the operation
    End end;
    // The fresh MNonesuch.assemble case fills all twelve places, so no unnamed entry follows its
    // last one and only the array bound ends the loop. A case that needs more must raise this
    // size.
    NV want[12];
    // Works in one direction: a field outside want that changes is an error, while a field in want
    // may keep its value. With an empty want list it demands that the operation leaves the record
    // exactly as it started.
    bool onlyWanted = false;  // every other field keeps its value
};

// A property of the member by name, else a field.
struct Slot {
    // An index of -1 means none. For a property both are set: prop says how to read and write,
    // field says which storage is behind it. For a plain field prop stays -1, and that is what
    // sends read and write to the storage directly.
    int prop = -1, field = -1;
    // The kind of the property when prop is set, else that of the field. It picks the member of
    // filler::Value that carries the data and the type used to reach raw storage.
    Kind kind = Kind::Int;
};

// Turns a table name into a way to reach the value. Names are compared exactly, so Somatic and
// mSomatic, or m_inapparent and m_Inapparent, are different slots.
Slot slotOf(const MemberInfo& m, const std::string& name) {
    Slot s;
    // Properties are searched before fields, so a name that both lists carry means the property,
    // and the value then passes through its getter and setter.
    for (int i = 0; i < static_cast<int>(m.properties.size()); ++i)
        if (name == m.properties[i].name) {
            s.prop = i;
            // The storage index is kept although access goes through the property. runCase needs
            // it to mark that field as wanted; otherwise an onlyWanted case that names a property
            // would report the property's own storage as an unexpected change.
            s.field = m.properties[i].field;
            // Taken from the property and not from the field behind it, since getProperty and
            // setProperty are given a Value of this kind.
            s.kind = m.properties[i].kind;
            return s;
        }
    // A negative result means that the member has no field of that name either.
    s.field = filler::testing::fieldIndex(m, name);
    if (s.field >= 0) {
        s.kind = m.fields[s.field].kind;
        return s;
    }
    // ADD_FAILURE is used because the ASSERT macros return without a value and so cannot stand in
    // a function that returns a Slot. The test is marked as failed, and the slot goes back with
    // both indices at -1.
    ADD_FAILURE() << m.name << " has no property or field " << name;
    return s;
}

// Copies the whole numeric payload and leaves it to the receiver to read the part that kind names.
// Nothing is converted between integers and reals: I(3) given for a Double slot would arrive as
// 0.0, because d was never set. The helper in the table must therefore suit the slot's kind.
filler::Value valueOf(Kind kind, const V& v) {
    filler::Value out;
    out.kind = kind;
    // Keeps the low 32 bits, so a 64-bit table value lands on the int that the wrapped arithmetic
    // would give.
    out.i = static_cast<std::int32_t>(v.i);
    out.f = static_cast<float>(v.d);
    out.d = v.d;
    out.b = v.b;
    // The test on k keeps the null pointer of the other kinds away from t; for them s stays a
    // default Text.
    if (v.k == V::K::Text) out.s = t(v.s);
    return out;
}

// Stores one given value, through the setter if the slot is a property and straight into the
// record's field otherwise.
void write(Record& r, const Slot& s, const V& v) {
    const MemberInfo& m = r.member();
    const filler::Value in = valueOf(s.kind, v);
    // A property goes through the registry's setter, so the given values exercise the same path as
    // the sharing tests. Raw access is left for names that no property serves.
    if (s.prop >= 0) {
        m.setProperty(r.get(), s.prop, in);
        return;
    }
    // The type argument of field has to agree with the kind the registry records for that field,
    // which is why each kind gets its own line and there is no common conversion.
    switch (s.kind) {
    case Kind::Int: r.field<std::int32_t>(s.field) = in.i; break;
    case Kind::Float: r.field<float>(s.field) = in.f; break;
    case Kind::Double: r.field<double>(s.field) = in.d; break;
    case Kind::Bool: r.field<bool>(s.field) = in.b; break;
    case Kind::String: r.field<Text>(s.field) = in.s; break;
    }
}

// The counterpart of write: the result carries the slot's kind and the value in the member that
// belongs to that kind, which is the form mismatch expects.
filler::Value read(Record& r, const Slot& s) {
    filler::Value out;
    // Set before either branch, since mismatch chooses its comparison by it and the raw field
    // branch below fills in only the data.
    out.kind = s.kind;
    if (s.prop >= 0) {
        r.member().getProperty(r.get(), s.prop, out);
        return out;
    }
    // Just one member of out is filled here; the others keep their defaults and must not be looked
    // at.
    switch (s.kind) {
    case Kind::Int: out.i = r.field<std::int32_t>(s.field); break;
    case Kind::Float: out.f = r.field<float>(s.field); break;
    case Kind::Double: out.d = r.field<double>(s.field); break;
    case Kind::Bool: out.b = r.field<bool>(s.field); break;
    case Kind::String: out.s = r.field<Text>(s.field); break;
    }
    return out;
}

// "" when the slot holds v, else what it holds.
std::string mismatch(const filler::Value& got, const V& v) {
    // The quotation marks do more than help reading: an empty result of mismatch means a match, so
    // an unexpected empty text must come back as two quote characters and not as nothing. An
    // absent text is spelled out in its own way.
    auto text = [](const Text& x) { return x.isAbsent() ? std::string("(absent)") : '"' + filler::toUtf8(x) + '"'; };
    // The slot's kind leads and the kind of v has to agree with it. A table entry made with the
    // wrong helper fails even if the number looks right: I(0) against a float slot that holds 0
    // comes back as 0.000000.
    switch (got.kind) {
    // The expected value is narrowed just as valueOf narrows a given one, so both sides of a
    // wrapped result are compared as 32-bit ints.
    case Kind::Int: return v.k == V::K::Int && got.i == static_cast<std::int32_t>(v.i) ? "" : std::to_string(got.i);
    case Kind::Float:
        // Must come before the comparison with ==, which is false for a NaN on either side.
        if (v.k == V::K::NaN) return std::isnan(got.f) ? "" : std::to_string(got.f);
        // The expected double is narrowed before comparing. Without the cast a decimal such as 0.1
        // would differ from the float nearest to it, though the slot holds exactly what was meant.
        return v.k == V::K::Real && got.f == static_cast<float>(v.d) ? "" : std::to_string(got.f);
    case Kind::Double:
        if (v.k == V::K::NaN) return std::isnan(got.d) ? "" : std::to_string(got.d);
        // Exact comparison without a tolerance: the expected reals are numbers the operation
        // should store to the last bit, so a rounding difference counts as a mismatch.
        return v.k == V::K::Real && got.d == v.d ? "" : std::to_string(got.d);
    case Kind::Bool: return v.k == V::K::Bool && got.b == v.b ? "" : (got.b ? "true" : "false");
    case Kind::String:
        // Absent is settled first. A present but empty text does not satisfy it and is reported as
        // a pair of quotes.
        if (v.k == V::K::Absent) return got.s.isAbsent() ? "" : text(got.s);
        // The absent test stands beside the comparison so that an absent text cannot pass for
        // S(""), whatever == makes of the two.
        return v.k == V::K::Text && !got.s.isAbsent() && got.s == t(v.s) ? "" : text(got.s);
    }
    // Reached only by a kind that the switch does not list. The text is not empty, so such a slot
    // counts as a mismatch.
    return "?";
}

// Fields of a and b whose values differ, NaNs compared by bits.
std::set<std::string> changed(const Record& a, const Record& b) {
    // Holds field names, not property names, which is also the form in which runCase collects its
    // wanted set; the two can be compared directly.
    std::set<std::string> out;
    const MemberInfo& m = a.member();
    // Walks the storage and not the properties, so a field behind two or three properties appears
    // once. Both records must belong to the same member, because the field list is taken from the
    // first.
    for (int i = 0; i < static_cast<int>(m.fields.size()); ++i)
        if (!filler::testing::sameField(m, a.get(), b.get(), i)) out.insert(m.fields[i].name);
    return out;
}

// Runs one table row from start to end: find the member and operation, build a fresh record, write
// the given values, take a copy, run, then check the outcome, the wanted values and, on request,
// that nothing else changed. A failed ASSERT returns from this function only, so the loop that
// called it goes on with the next row.
void runCase(const Case& c) {
    const std::string what = std::string(c.member) + "." + c.op;
    // Adds the member and operation to every failure reported below, including those raised inside
    // slotOf, which knows nothing of the row.
    SCOPED_TRACE(what);
    const MemberInfo* m = filler::findMember(c.member);
    // Fatal, since m is dereferenced from here on.
    ASSERT_NE(m, nullptr);
    const filler::OpInfo* op = filler::testing::findOp(*m, c.op);
    ASSERT_NE(op, nullptr) << "no operation";
    Record r(*m);
    for (const NV& nv : c.set)
        if (nv.name) write(r, slotOf(*m, nv.name), nv.v);
    // Copied after the given values and before the run. Taken earlier, the given values themselves
    // would show up as changes; taken later, the operation's stores would be hidden.
    const Record start(r);
    bool failed = false;
    // Only FormatFailure counts as an expected way out. Any other exception leaves runCase and the
    // table loop with it, and GoogleTest reports it as a failure of the whole test.
    try {
        op->run(r.get());
    } catch (const FormatFailure&) {
        failed = true;
    }
    // Not fatal on purpose of the checks that follow: the stored values are compared even when the
    // operation ended in the other way, which shows how far it got.
    EXPECT_EQ(failed, c.end == End::FailsAtFormat) << (failed ? "failed at a format" : "ran to its end");
    // Storage names of the wanted slots, used by the onlyWanted check at the end.
    std::set<std::string> wanted;
    for (const NV& nv : c.want) {
        if (!nv.name) break;
        // Each wanted name is read after the run, so when two properties share a field, both can
        // be listed and both see the final value.
        const Slot s = slotOf(*m, nv.name);
        EXPECT_EQ(mismatch(read(r, s), nv.v), "") << nv.name;
        // Adds the field behind the slot, not the name in the table, because changed reports
        // storage names. A property name put here would never match.
        if (s.field >= 0) wanted.insert(m->fields[s.field].name);
    }
    // Compares with the copy taken just before the run, so a field that was given a value and left
    // alone does not count as changed.
    if (c.onlyWanted) {
        for (const std::string& f : changed(start, r)) EXPECT_TRUE(wanted.count(f)) << f << " changed";
    }
}

// Counted accumulations, doublings and growing counts at their edges, with the quotients that
// truncate toward zero.
constexpr Case kLoopAndQuotientCases[] = {
        // MNonesuch
        {"MNonesuch", "assemble", {{"mNebular", I(3)}, {"Uninformed", I(10)}, {"Pomiferous", I(100)}}, End::Completes,
         {{"Uninformed", I(13)}, {"Pomiferous", I(136)}}},
        {"MNonesuch", "assemble", {{"mNebular", I(-5)}, {"Uninformed", I(10)}, {"Pomiferous", I(100)}}, End::Completes,
         {{"Uninformed", I(10)}, {"Pomiferous", I(100)}}},
        // The accumulated 705082704 in m_Dumpy gives way to Fireproof.
        {"MNonesuch", "assemble", {{"uncomplicated", I(100000)}, {"Fireproof", I(42)}}, End::Completes,
         {{"Aggrieved", I(100000)}, {"Florescent", I(42)}, {"Ophiophagous", I(42)}}},
        {"MNonesuch", "gally", {{"incised", I(65536)}, {"jackleg", I(65536)}}, End::Completes,
         {{"Uninformed", I(0)}, {"jackleg", I(9679)}}},
        {"MNonesuch", "inflate", {{"incised", I(-7)}, {"powdery", I(2)}}, End::Completes, {{"Ophiophagous", I(-3)}}},
        {"MNonesuch", "inflate", {{"incised", I(7)}, {"powdery", I(-2)}}, End::Completes, {{"Ophiophagous", I(-3)}}},
        // Counts, rising and accumulating fields read when their statement is reached.
        {"MNonesuch", "levigate_feat", {{"m_pursy", S("p")}, {"Anybody", S("w")}, {"m_bodily", S("b")}, {"uncomplicated", I(2)}},
         End::Completes, {{"mUnquestioning", I(67086)}, {"m_Unfathomable", I(67085 + 67086)}, {"Insecure", I(20896)}}},
        {"MNonesuch", "sunder_bombsight", {{"Omnidirectional", I(3)}, {"Fireproof", I(10)}}, End::FailsAtFormat,
         {{"uncomplicated", I(3)}, {"Fireproof", I(13)}, {"m_Unfathomable", I(36)}}},
        {"MNonesuch", "emphasize_affirmation", {{"Drank", I(2)}}, End::FailsAtFormat,
         {{"presbyterial", I(2)}, {"Heedful", I(90978 + 1 + 2)}}},
        {"MNonesuch", "subscribe", {{"mNebular", I(100)}, {"mAmenable", I(7)}, {"Heedful", I(2)}}, End::Completes,
         {{"presbyterial", I(2)}, {"Breathed", I(14 + 1 + 2)}}},
        // MPermanency
        {"MPermanency", "debase_dollar", {{"m_ideally", I(2)}, {"plural", I(1)}}, End::Completes,
         {{"plural", I(3)}, {"Migratory", I(5)}}},
        {"MPermanency", "debase_dollar", {{"m_ideally", I(-5)}, {"plural", I(1)}, {"Migratory", I(4)}}, End::Completes,
         {{"plural", I(1)}, {"Migratory", I(4)}}},
        {"MPermanency", "debase_dollar", {{"m_ideally", I(100000)}}, End::Completes,
         {{"plural", I(100000)}, {"Migratory", I(705082704)}}},
        {"MPermanency", "debase_dollar", {{"Amphoteric", I(65536)}, {"unwarranted", I(65536)}}, End::Completes,
         {{"acromegalic", I(0)}}},
        {"MPermanency", "debase_dollar", {{"Amphoteric", I(-3)}, {"unwarranted", I(5)}}, End::Completes,
         {{"acromegalic", I(-15)}}},
        {"MPermanency", "befog", {{"homely", I(3)}, {"m_Intrapersonal", I(10)}, {"Emaciated", I(100)}}, End::Completes,
         {{"Underdrawers", I(3)}, {"Footloose", I(3)}, {"m_Intrapersonal", I(13)}, {"Emaciated", I(136)},
          {"decrescent", R(6478)}, {"Pyramidal", R(2993)}, {"Merciless", R(2993)}}},
        {"MPermanency", "escalade_faro", {{"m_Intrapersonal", I(-7)}, {"consuming", I(2)}}, End::Completes,
         {{"cardiorespiratory", I(-3)}, {"Pyramidal", R(4147)}, {"Merciless", R(4147)}}},
        {"MPermanency", "escalade_faro", {{"m_Intrapersonal", I(7)}, {"consuming", I(-2)}}, End::Completes,
         {{"cardiorespiratory", I(-3)}}},
        {"MPermanency", "strafe_brannigan", {{"Cutover", I(50)}, {"Unbearable", I(7)}}, End::Completes, {{"moo", I(25015)}}},
        // NDorm
        {"NDorm", "deoxidize_presumption", {{"splanchnic", I(3)}, {"m_softly", I(10)}, {"apposite", I(100)}}, End::Completes,
         {{"m_softly", I(13)}, {"apposite", I(136)}}},
        {"NDorm", "deoxidize_presumption", {{"splanchnic", I(-5)}, {"m_softly", I(10)}, {"apposite", I(100)}}, End::Completes,
         {{"m_softly", I(10)}, {"apposite", I(100)}}},
        {"NDorm", "deoxidize_presumption", {{"splanchnic", I(100000)}}, End::Completes,
         {{"m_softly", I(100000)}, {"apposite", I(705082704)}}},
        {"NDorm", "unseal_ferromagnesian", {{"mucinolytic", I(-3)}, {"splanchnic", I(5)}}, End::Completes,
         {{"mucinolytic", I(-3)}, {"splanchnic", I(5)}}},
        {"NDorm", "reassociate_macrophage", {}, End::Completes,
         {{"Morphological", I(19228)}, {"leptosome", I(19228)}, {"indigenous", I(184867606)}}},
        {"NDorm", "conglutinate", {{"Girlish", I(1)}, {"wirra", I(5)}}, End::FailsAtFormat, {{"wirra", I(12)}}},
        {"NDorm", "conglutinate", {{"Girlish", I(3)}, {"wirra", I(5)}}, End::FailsAtFormat, {{"wirra", I(54)}}},
        {"NDorm", "conglutinate", {{"Girlish", I(40)}, {"wirra", I(5)}}, End::FailsAtFormat, {{"wirra", I(-2)}}},
        {"NDorm", "submerge_merrymaker", {{"Vincible", I(-7)}, {"trisubstituted", I(2)}}, End::FailsAtFormat,
         {{"inconceivable", I(-3)}}},
        {"NDorm", "attaint", {{"comely", S("c")}, {"Thundering", I(3)}, {"paradigmatic", I(10)}, {"apposite", I(100)}},
         End::Completes, {{"direful", I(3)}, {"paradigmatic", I(13)}, {"apposite", I(136)}}},
        // The second accumulation counts with, or raises, what the first has left.
        {"NDorm", "polarize", {{"inconceivable", I(2)}, {"mPent", S("p")}}, End::Completes,
         {{"atomistic", I(2)}, {"Morphological", I(3)}, {"splanchnic", I(3)}, {"direful", I(6)}}},
        {"NDorm", "abhor_player", {{"comely", S("c")}, {"trihedral", I(2)}, {"slick", I(1)}}, End::Completes,
         {{"m_softly", I(2)}, {"forgave", I(3)}, {"trihedral", I(3)}, {"Morphological", I(3)}}},
        // BKernel
        {"BKernel", "equiponderate_troffer",
         {{"undiminished", I(3)}, {"adoring", I(10)}, {"Immeasurable", I(100)}, {"Gallic", I(4)}, {"tribasic", I(9)}},
         End::Completes, {{"adoring", I(13)}, {"Immeasurable", I(136)}, {"Gallic", I(4)}, {"tribasic", I(9)}}},
        {"BKernel", "neglect", {{"Horseless", I(1000000)}}, End::Completes, {{"disappear", I(73731)}, {"Intermeddle", I(13)}}},
        {"BKernel", "neglect", {{"Horseless", I(-1000000)}}, End::Completes, {{"Intermeddle", I(-13)}}},
        {"BKernel", "neglect", {{"Horseless", I(73730)}}, End::Completes, {{"Intermeddle", I(0)}}},
        {"BKernel", "neglect", {{"Horseless", I(-73730)}}, End::Completes, {{"Intermeddle", I(0)}}},
        {"BKernel", "filtrate_tachygraphy",
         {{"adoring", I(7)}, {"exteroceptive", I(2)}, {"centuple", I(2)}, {"tribasic", I(5)}, {"Horseless", I(9)},
          {"Gallant", I(4)}, {"approved", S("plain")}},
         End::Completes, {{"Immeasurable", I(16)}, {"tribasic", I(7)}, {"Anthropophagous", I(2)}}},
        // BKudzu
        {"BKudzu", "lade_exurbia", {{"Wayworn", I(2)}, {"steep", I(4)}, {"m_Odious", I(0)}, {"peddling", I(1)}},
         End::Completes, {{"steep", I(6)}, {"m_Odious", I(24)}}},
        {"BKudzu", "lade_exurbia", {{"peddling", I(3)}, {"m_Odious", I(3)}}, End::Completes, {{"m_Odious", I(38)}}},
        {"BKudzu", "lade_exurbia", {{"peddling", I(40)}, {"m_Odious", I(12345)}}, End::Completes, {{"m_Odious", I(-2)}}},
        {"BKudzu", "lade_exurbia", {{"Wayworn", I(-1)}, {"peddling", I(0)}, {"steep", I(4)}, {"m_Odious", I(9)}},
         End::Completes, {{"steep", I(4)}, {"m_Odious", I(9)}}},
        {"BKudzu", "exscind", {{"excruciating", I(2)}, {"m_Single", S("s")}}, End::Completes,
         {{"menstruate", I(2)}, {"tracheobronchial", I(3)}, {"eligible", I(3)}, {"muggy", I(6)}}},
        {"BKudzu", "cozen", {{"curvy", I(7)}, {"steep", I(-2)}}, End::Completes, {{"psychrophilic", I(-3)}}},
        // BLogbook
        {"BLogbook", "truncate", {{"neglectful", I(3)}, {"m_Suppressive", I(10)}, {"geodesic", I(100)}}, End::Completes,
         {{"m_Suppressive", I(13)}, {"geodesic", I(136)}}},
        {"BLogbook", "truncate", {{"neglectful", I(-5)}, {"m_Suppressive", I(10)}, {"geodesic", I(100)}}, End::Completes,
         {{"m_Suppressive", I(10)}, {"geodesic", I(100)}}},
        {"BLogbook", "truncate", {{"neglectful", I(100000)}}, End::Completes,
         {{"m_Suppressive", I(100000)}, {"geodesic", I(705082704)}}},
        {"BLogbook", "entrammel_pence", {{"Vaporific", I(1)}, {"m_spiccato", I(5)}}, End::Completes, {{"m_spiccato", I(12)}}},
        {"BLogbook", "entrammel_pence", {{"Vaporific", I(3)}, {"m_spiccato", I(5)}}, End::Completes, {{"m_spiccato", I(54)}}},
        {"BLogbook", "entrammel_pence", {{"Vaporific", I(32)}, {"m_spiccato", I(5)}}, End::Completes, {{"m_spiccato", I(-2)}}},
        {"BLogbook", "outgeneral_rhodonite", {{"neglectful", I(-7)}, {"unscrupulous", I(2)}}, End::Completes,
         {{"m_emollient", I(-3)}}},
        {"BLogbook", "outgeneral_rhodonite", {{"neglectful", I(7)}, {"unscrupulous", I(-2)}}, End::Completes,
         {{"m_emollient", I(-3)}}},
        {"BLogbook", "rid", {{"Anastigmatic", S("t")}, {"duly", I(2)}, {"dimorphous", I(10)}, {"frondose", I(1)}},
         End::Completes, {{"dimorphous", I(12)}, {"Distraught", I(23)}}},
        {"BLogbook", "rid",
         {{"Anastigmatic", S("t")}, {"duly", I(2)}, {"dimorphous", I(10)}, {"frondose", I(1)}, {"Subordinate", I(1)},
          {"steely", I(1)}},
         End::Completes, {{"Distraught", I(24)}, {"m_emollient", I(1)}, {"subcelestial", I(2)}}},
        // The growing count's fields are stored again later, whatever it left.
        {"BLogbook", "conglobe_handicap", {{"Anastigmatic", S("t")}, {"Subordinate", I(5)}}, End::Completes,
         {{"Subordinate", I(6131)}, {"yippee", I(6131)}}},
        {"BLogbook", "inculcate", {{"dimorphous", I(12265)}}, End::Completes, {{"duly", I(6132)}, {"subcelestial", I(2)}}},
        // BMissive
        {"BMissive", "shrink", {{"biconvex", I(3)}, {"m_isomerous", I(10)}, {"subservient", I(100)}}, End::Completes,
         {{"m_isomerous", I(13)}, {"subservient", I(136)}}},
        {"BMissive", "shrink", {{"biconvex", I(-1)}, {"m_isomerous", I(10)}, {"subservient", I(100)}}, End::Completes,
         {{"m_isomerous", I(10)}, {"subservient", I(100)}}},
        {"BMissive", "shrink", {{"biconvex", I(65536)}}, End::Completes,
         {{"m_isomerous", I(65536)}, {"subservient", I(-2147450880)}}},
        {"BMissive", "legalize_coparcenary", {{"mSteep", S("t")}, {"patronymic", I(1)}, {"subservient", I(5)}},
         End::Completes, {{"subservient", I(12)}}},
        {"BMissive", "legalize_coparcenary", {{"mSteep", S("t")}, {"patronymic", I(3)}, {"subservient", I(5)}},
         End::Completes, {{"subservient", I(54)}}},
        {"BMissive", "legalize_coparcenary", {{"patronymic", I(3)}, {"subservient", I(5)}}, End::FailsAtFormat,
         {{"subservient", I(5)}}},
        {"BMissive", "stash", {{"m_crustal", I(3)}, {"hygroscopic", I(10)}, {"subservient", I(100)}}, End::Completes,
         {{"hygroscopic", I(13)}, {"subservient", I(136)}, {"m_crustal", I(4)}}},
        {"BMissive", "assist", {{"penetrating", I(-7)}, {"Catchy", I(2)}}, End::Completes,
         {{"facile", I(-3)}, {"Upstate", R(2741)}, {"selfconfident", R(2741)}}},
        {"BMissive", "assist", {{"penetrating", I(7)}, {"Catchy", I(-2)}}, End::Completes, {{"facile", I(-3)}}},
        // TClavier
        {"TClavier", "objurgate_pontoon", {{"Scutate", I(3)}, {"Circadian", I(10)}, {"Evil", I(100)}}, End::Completes,
         {{"Circadian", I(13)}, {"Evil", I(136)}}},
        {"TClavier", "objurgate_pontoon", {{"Scutate", I(0)}, {"Circadian", I(10)}, {"Evil", I(100)}}, End::Completes,
         {{"Circadian", I(10)}, {"Evil", I(100)}}},
        {"TClavier", "objurgate_pontoon", {{"Scutate", I(100000)}}, End::Completes,
         {{"Circadian", I(100000)}, {"Evil", I(705082704)}}},
        {"TClavier", "wilt_hazel", {{"mFreestanding", S("t")}, {"wirehaired", I(2)}, {"wench", I(1)}}, End::Completes,
         {{"wench", I(3)}, {"implacable", I(5)}, {"imperious", I(3)}, {"disagree", I(6)}}},
        {"TClavier", "wilt_hazel", {{"mFreestanding", S("t")}, {"wirehaired", I(0)}, {"wench", I(1)}}, End::Completes,
         {{"wench", I(1)}, {"implacable", I(0)}, {"imperious", I(1)}, {"disagree", I(1)}}},
        {"TClavier", "rubricate_triptych", {{"Barbellate", I(2)}, {"disagree", I(1)}}, End::Completes, {{"disagree", I(10)}}},
        {"TClavier", "rubricate_triptych", {{"Barbellate", I(0)}, {"disagree", I(1)}}, End::Completes, {{"disagree", I(1)}}},
        {"TClavier", "pry", {{"blurry", I(-7)}, {"m_Miraculous", I(2)}, {"Ultrafashionable", I(1)}}, End::Completes,
         {{"gamely", I(-3)}}},
        {"TClavier", "pry", {{"blurry", I(7)}, {"m_Miraculous", I(-2)}, {"Ultrafashionable", I(1)}}, End::Completes,
         {{"gamely", I(-3)}}},
        // The count is what the bit mixing right before it leaves: 7 & 13 = 5.
        {"TClavier", "argufy_apologist", {{"wench", I(7)}, {"disagree", I(100)}}, End::Completes,
         {{"blurry", I(5)}, {"flexural", I(5)}, {"disagree", I(115)}}},
        // TCoontie
        {"TCoontie", "ruffle_fountain", {{"renewed", I(3)}, {"deadly", I(10)}}, End::Completes,
         {{"deadly", I(13)}, {"billionth", I(36)}}},
        {"TCoontie", "ruffle_fountain", {{"renewed", I(0)}, {"deadly", I(10)}, {"billionth", I(7)}}, End::Completes,
         {{"deadly", I(10)}, {"billionth", I(7)}}},
        {"TCoontie", "ruffle_fountain", {{"renewed", I(65536)}}, End::Completes,
         {{"deadly", I(65536)}, {"billionth", I(-2147450880)}}},
        {"TCoontie", "typeset_panocha", {{"Altogether", I(2)}, {"Swept", I(1)}}, End::FailsAtFormat,
         {{"temporary", I(2)}, {"restorative", I(3)}, {"billionth", I(0)}}},
        {"TCoontie", "typeset_panocha", {{"Across", S("t")}, {"Altogether", I(2)}, {"Swept", I(1)}}, End::Completes,
         {{"temporary", I(2)}, {"restorative", I(4)}, {"billionth", I(4)}}},
        {"TCoontie", "garner_irony", {{"cushy", I(-2)}, {"fireless", I(9)}}, End::Completes,
         {{"cushy", I(-2)}, {"fireless", I(9)}}},
        // TMeander
        {"TMeander", "emblematize", {{"fancily", I(3)}, {"grumpy", I(5)}}, End::Completes,
         {{"grumpy", I(8)}, {"Monochlamydeous", I(21)}}},
        {"TMeander", "emblematize", {{"fancily", I(-1)}, {"grumpy", I(5)}, {"Monochlamydeous", I(2)}}, End::Completes,
         {{"grumpy", I(5)}, {"Monochlamydeous", I(2)}}},
        {"TMeander", "emblematize", {{"fancily", I(65536)}}, End::Completes,
         {{"grumpy", I(65536)}, {"Monochlamydeous", I(-2147450880)}}},
        {"TMeander", "flabbergast_tegmen", {{"epicritic", I(2)}, {"Aculeate", I(10)}}, End::FailsAtFormat,
         {{"Calamitous", I(2)}, {"mPish", I(3)}, {"Aculeate", I(12)}, {"amphibious", I(23)}}},
        {"TMeander", "arraign", {{"minded", I(0)}, {"tetrandrous", I(6)}}, End::Completes,
         {{"minded", I(0)}, {"tetrandrous", I(6)}}},
        {"TMeander", "arraign", {{"minded", I(-4)}, {"tetrandrous", I(6)}}, End::Completes,
         {{"minded", I(-4)}, {"tetrandrous", I(6)}}},
        // TPedestrian
        {"TPedestrian", "inquire", {{"incuse", I(4)}}, End::Completes, {{"Galleried", I(4)}, {"actinomyces", I(10)}}},
        {"TPedestrian", "inquire", {{"incuse", I(0)}, {"Galleried", I(2)}, {"actinomyces", I(3)}}, End::Completes,
         {{"Galleried", I(2)}, {"actinomyces", I(3)}}},
        {"TPedestrian", "inquire", {{"incuse", I(65536)}}, End::Completes,
         {{"Galleried", I(65536)}, {"actinomyces", I(-2147450880)}}},
        {"TPedestrian", "prefabricate", {{"alterant", I(3)}, {"Handless", I(1)}}, End::FailsAtFormat, {{"Handless", I(22)}}},
        {"TPedestrian", "prefabricate", {{"alterant", I(32)}, {"Handless", I(1)}}, End::FailsAtFormat, {{"Handless", I(-2)}}},
        {"TPedestrian", "outgeneral_ninon", {{"spurofthemoment", I(kIntMax)}}, End::Completes,
         {{"Trouser", I(3187)}, {"spurofthemoment", I(kIntMin + 3186)}}},
        // TPhilologist
        {"TPhilologist", "heave_beriberi", {{"Slunk", I(3)}, {"unheard", I(10)}, {"indolent", I(100)}}, End::Completes,
         {{"unheard", I(13)}, {"indolent", I(136)}}},
        {"TPhilologist", "heave_beriberi", {{"Slunk", I(0)}, {"unheard", I(10)}, {"indolent", I(100)}}, End::Completes,
         {{"unheard", I(10)}, {"indolent", I(100)}}},
        {"TPhilologist", "dignify", {{"Recipient", I(-1)}, {"microscopical", I(4)}, {"m_prevail", I(5)}}, End::Completes,
         {{"microscopical", I(4)}, {"m_prevail", I(5)}}},
        {"TPhilologist", "dump", {{"m_prevail", I(-7)}, {"m_among", I(2)}, {"miliary", I(9)}, {"Changeless", I(-4)}},
         End::Completes, {{"whitehaired", I(-3)}, {"indolent", I(-2)}}},
        {"TPhilologist", "choreograph_bailor", {{"microscopical", I(5)}, {"Changeless", I(20)}}, End::Completes,
         {{"Changeless", I(25)}}},
        // UBeech
        {"UBeech", "sublimate_wulfenite", {{"everlasting", S("t")}}, End::Completes,
         {{"m_nested", I(59700)}, {"deictic", I(59700)}, {"Octoploid", I(1782074850)}}},
        {"UBeech", "sublimate_wulfenite", {{"everlasting", S("t")}, {"deictic", I(40000)}}, End::Completes,
         {{"deictic", I(99700)}, {"Octoploid", I(-124892446)}}},
        {"UBeech", "indite_mineral", {{"electroencephalographic", I(2)}}, End::Completes,
         {{"intangible", I(2)}, {"heavenly", I(3)}, {"uncircumcised", I(3)}, {"Timid", I(6)}}},
        {"UBeech", "depone", {{"Complacent", I(3)}, {"Invasive", I(5)}}, End::Completes, {{"Invasive", I(54)}}},
        {"UBeech", "indite_mineral", {{"electroencephalographic", I(2)}}, End::Completes,
         {{"intangible", I(2)}, {"heavenly", I(3)}, {"uncircumcised", I(3)}, {"Timid", I(6)}}},
        {"UBeech", "depone", {{"Complacent", I(40)}, {"Invasive", I(5)}}, End::Completes, {{"Invasive", I(-2)}}},
        {"UBeech", "indite_mineral", {{"electroencephalographic", I(2)}}, End::Completes,
         {{"intangible", I(2)}, {"heavenly", I(3)}, {"uncircumcised", I(3)}, {"Timid", I(6)}}},
        {"UBeech", "depone", {{"Complacent", I(0)}, {"Invasive", I(5)}}, End::Completes, {{"Invasive", I(5)}}},
        {"UBeech", "lave", {{"heavenly", I(2)}, {"Tyrannize", I(10)}}, End::FailsAtFormat,
         {{"emersed", I(2)}, {"m_nested", I(3)}, {"Petulant", I(3)}}},
        {"UBeech", "soften_adage", {{"Tyrannize", I(-9)}, {"emersed", I(4)}}, End::Completes, {{"Invasive", I(-2)}}},
        // UBeggary
        {"UBeggary", "pustulate", {{"Complicated", I(3)}, {"Sudsy", I(10)}, {"actinides", I(100)}}, End::Completes,
         {{"Sudsy", I(13)}, {"actinides", I(136)}}},
        {"UBeggary", "pustulate", {{"Complicated", I(0)}, {"Sudsy", I(10)}, {"actinides", I(100)}}, End::Completes,
         {{"Sudsy", I(10)}, {"actinides", I(100)}}},
        {"UBeggary", "bestride_roentgenography", {{"adjourn", I(70000)}}, End::Completes,
         {{"Complicated", I(70000)}, {"m_Permissible", I(-1844932296)}}},
        {"UBeggary", "macerate", {{"Juristic", S("t")}, {"phlogistic", I(5)}, {"Sudsy", I(-3)}}, End::Completes,
         {{"Sudsy", I(-1)}, {"Executory", I(2)}}},
        {"UBeggary", "macerate", {{"Juristic", S("t")}, {"phlogistic", I(0)}, {"Sudsy", I(-3)}}, End::Completes,
         {{"Sudsy", I(-3)}, {"Executory", I(0)}}},
        {"UBeggary", "astonish", {{"adjourn", I(7)}, {"devastating", I(-2)}}, End::Completes, {{"Soundly", I(-3)}}},
        // UBrethren
        {"UBrethren", "seethe_campion", {{"eustatic", I(3)}, {"knowing", I(10)}, {"Endogenic", I(100)}}, End::Completes,
         {{"knowing", I(13)}, {"Endogenic", I(136)}}},
        {"UBrethren", "seethe_campion", {{"eustatic", I(0)}, {"knowing", I(10)}, {"Endogenic", I(100)}}, End::Completes,
         {{"knowing", I(10)}, {"Endogenic", I(100)}}},
        {"UBrethren", "seethe_campion", {{"eustatic", I(100000)}}, End::Completes,
         {{"knowing", I(100000)}, {"Endogenic", I(705082704)}}},
        {"UBrethren", "seethe_campion", {{"eustatic", I(1)}, {"knowing", I(kIntMax)}, {"Endogenic", I(5)}}, End::Completes,
         {{"knowing", I(kIntMin)}, {"Endogenic", I(kIntMin + 5)}}},
        {"UBrethren", "disrobe", {{"unexhausted", I(3)}, {"oftentimes", I(1)}}, End::Completes, {{"oftentimes", I(22)}}},
        {"UBrethren", "disrobe", {{"unexhausted", I(32)}, {"oftentimes", I(1)}}, End::Completes, {{"oftentimes", I(-2)}}},
        {"UBrethren", "taste", {{"femoral", I(-7)}, {"Unbelieving", I(2)}}, End::Completes, {{"femoral", I(-3)}}},
        // The sum left in burnsides gives way to a copy of unexhausted.
        {"UBrethren", "undershoot", {{"eustatic", I(2)}, {"m_Interested", S("t")}}, End::Completes,
         {{"unexhausted", I(2)}, {"burnsides", I(2)}}},
        // UChisel
        {"UChisel", "sever_pinion", {}, End::Completes,
         {{"masticatory", I(25547)}, {"Rhapsodize", I(25547)}, {"Horary", I(25547)}, {"peculiar", I(326337378)}}},
        {"UChisel", "enlist", {{"amphibian", I(3)}, {"grateful", I(10)}, {"lordly", I(100)}}, End::Completes,
         {{"grateful", I(13)}, {"lordly", I(136)}}},
        {"UChisel", "enlist", {{"amphibian", I(0)}, {"grateful", I(10)}, {"lordly", I(100)}}, End::Completes,
         {{"grateful", I(10)}, {"lordly", I(100)}}},
        {"UChisel", "recombine_ketchup", {{"zorrel", I(2)}, {"amphibian", I(5)}}, End::Completes,
         {{"amphibian", I(7)}, {"mPious", I(13)}}},
        {"UChisel", "humanize_phrasing", {{"masticatory", I(3)}, {"Encyclopaedic", I(5)}, {"m_perceivable", I(1)}},
         End::Completes, {{"m_perceivable", I(22)}}},
        {"UChisel", "humanize_phrasing", {{"masticatory", I(40)}, {"Encyclopaedic", I(5)}, {"m_perceivable", I(1)}},
         End::Completes, {{"m_perceivable", I(-2)}}},
        // The sum left in Interact gives way; the rise stays.
        {"UChisel", "demit", {{"Erst", I(2)}, {"amphibian", I(50)}, {"configure", I(4)}}, End::Completes,
         {{"m_perceivable", I(2)}, {"Interact", I(54)}}},
        // The rise of zorrel gives way to the last statement; the sum stays.
        {"UChisel", "verbalize", {{"Encyclopaedic", I(2)}}, End::Completes, {{"Osteoid", I(3)}, {"zorrel", I(8896)}}},
        // UCollier
        {"UCollier", "relume_suppressor", {{"m_Pineal", I(3)}, {"nude", I(10)}, {"Just", I(100)}}, End::FailsAtFormat,
         {{"nude", I(13)}, {"Ruthful", I(13)}, {"Just", I(136)}}},
        {"UCollier", "wake_idioglossia", {{"m_Pineal", I(2)}, {"Antidumping", I(7)}}, End::Completes,
         {{"Antidumping", I(9)}, {"Unshaped", I(17)}}},
        {"UCollier", "wake_idioglossia", {{"m_Pineal", I(0)}, {"Antidumping", I(7)}, {"Unshaped", I(1)}}, End::Completes,
         {{"Antidumping", I(7)}, {"Unshaped", I(1)}}},
        {"UCollier", "wake_idioglossia", {{"m_Pineal", I(1)}, {"Antidumping", I(kIntMax)}, {"Unshaped", I(3)}}, End::Completes,
         {{"Antidumping", I(kIntMin)}, {"Unshaped", I(kIntMin + 3)}}},
        // The division runs once, whichever way the flag test before it goes.
        {"UCollier", "spae_colic", {{"m_approximate", B(true)}, {"Involuntary", I(-7)}, {"mSkyborne", I(2)}}, End::Completes,
         {{"Just", I(-3)}, {"Monatomic", B(true)}}},
        {"UCollier", "spae_colic", {{"m_approximate", B(false)}, {"Involuntary", I(-7)}, {"mSkyborne", I(2)}}, End::Completes,
         {{"Just", I(-3)}, {"Monatomic", B(false)}}},
        // The sum left in sportful gives way to mSkyborne; the rise of Distal stays.
        {"UCollier", "stoke", {{"chinless", S("a")}, {"mProphetic", S("b")}, {"m_Pineal", I(2)}, {"boggy", I(3)}},
         End::Completes, {{"Distal", I(2)}, {"sportful", I(27)}}},
        // The accumulation adds onto the quotient just stored.
        {"UCollier", "add", {{"Overstrung", I(20)}, {"Linguistical", I(3)}, {"mSnobby", I(2)}}, End::Completes,
         {{"Hydrothermal", I(2)}, {"breadthways", I(9)}}},
        // UDicentra
        {"UDicentra", "discover", {{"piggyback", I(3)}, {"elusive", I(10)}, {"strung", I(100)}}, End::Completes,
         {{"elusive", I(13)}, {"strung", I(136)}}},
        {"UDicentra", "discover", {{"piggyback", I(-5)}, {"elusive", I(10)}, {"strung", I(100)}}, End::Completes,
         {{"elusive", I(10)}, {"strung", I(100)}}},
        {"UDicentra", "discover", {{"piggyback", I(100000)}}, End::Completes,
         {{"elusive", I(100000)}, {"strung", I(705082704)}}},
        {"UDicentra", "discover", {{"piggyback", I(1)}, {"elusive", I(kIntMax)}}, End::Completes,
         {{"elusive", I(kIntMin)}, {"strung", I(kIntMin)}}},
        {"UDicentra", "drabble", {{"m_thermic", I(0)}, {"bonhomous", I(8)}}, End::Completes,
         {{"m_thermic", I(0)}, {"bonhomous", I(8)}}},
        {"UDicentra", "drabble", {{"m_thermic", I(-9)}, {"bonhomous", I(8)}}, End::Completes,
         {{"m_thermic", I(-9)}, {"bonhomous", I(8)}}},
        // PPhysics
        {"PPhysics", "estop_bookstall", {{"Parathyroid", I(3)}, {"mMeditative", I(10)}, {"Underfed", I(100)}}, End::Completes,
         {{"mMeditative", I(13)}, {"Underfed", I(136)}}},
        {"PPhysics", "estop_bookstall", {{"Parathyroid", I(-5)}, {"mMeditative", I(10)}, {"Underfed", I(100)}}, End::Completes,
         {{"mMeditative", I(10)}, {"Underfed", I(100)}}},
        {"PPhysics", "estop_bookstall", {{"Parathyroid", I(1)}, {"mMeditative", I(kIntMax)}, {"Underfed", I(7)}},
         End::Completes, {{"mMeditative", I(kIntMin)}, {"Underfed", I(kIntMin + 7)}}},
        // PSloth
        {"PSloth", "joggle", {{"likeable", I(3)}, {"Aground", I(10)}, {"Unfriendly", I(100)}}, End::Completes,
         {{"Aground", I(13)}, {"Unfriendly", I(136)}}},
        {"PSloth", "joggle", {{"likeable", I(-5)}, {"Aground", I(10)}, {"Unfriendly", I(100)}}, End::Completes,
         {{"Aground", I(10)}, {"Unfriendly", I(100)}}},
        {"PSloth", "joggle", {{"likeable", I(1)}, {"Aground", I(kIntMax)}, {"Unfriendly", I(-4)}}, End::Completes,
         {{"Aground", I(kIntMin)}, {"Unfriendly", I(kIntMin - 4LL + (1LL << 32))}}},
        {"PSloth", "depauperate_bray", {{"Respective", I(3)}, {"likeable", I(1)}}, End::Completes, {{"likeable", I(22)}}},
        {"PSloth", "depauperate_bray", {{"Respective", I(33)}, {"likeable", I(1)}}, End::Completes, {{"likeable", I(-2)}}},
        {"PSloth", "depauperate_bray", {{"Respective", I(0)}, {"likeable", I(1)}}, End::Completes, {{"likeable", I(1)}}},
        {"PSloth", "perceive", {{"Surd", I(0)}, {"adoring", I(77)}, {"mVariform", S("t")}}, End::Completes,
         {{"adoring", I(77)}, {"m_heartfelt", I(77)}, {"mercantile", I(77)}}},
        {"PSloth", "perceive", {{"Surd", I(2)}, {"Unfriendly", I(5)}, {"adoring", I(1)}, {"mVariform", S("t")}},
         End::Completes, {{"Unfriendly", I(7)}, {"adoring", I(14)}, {"m_heartfelt", I(14)}, {"mercantile", I(14)}}},
        // The count is the value just stored; the copies after the accumulation take what it left.
        {"PSloth", "personify_pith", {{"adoring", I(3)}, {"m_undersized", I(10)}}, End::Completes,
         {{"resile", I(3)}, {"m_undersized", I(13)}, {"mInsociable", I(36)}, {"Unfriendly", I(13)}, {"Respective", I(13)}}},
        {"PSloth", "irritate", {{"m_Essentially", I(-1)}, {"coastal", I(5)}, {"Piddle", S("t")}}, End::Completes,
         {{"m_Essentially", I(-1)}, {"coastal", I(5)}, {"mInsociable", I(5)}}},
        {"PSloth", "encourage", {{"mFamed", B(true)}, {"mRubato", B(true)}}, End::Completes, {{"Precisely", B(true)}}},
        {"PSloth", "encourage", {{"mFamed", B(true)}, {"Precisely", B(true)}}, End::Completes, {{"Precisely", B(true)}}},
        // PTriple
        {"PTriple", "unwreathe_ninny", {{"m_Weatherproof", I(0)}, {"locking", I(10)}, {"logarithmic", I(4)}}, End::Completes,
         {{"locking", I(10)}, {"logarithmic", I(4)}}},
        {"PTriple", "unwreathe_ninny", {{"m_Weatherproof", I(3)}, {"locking", I(10)}}, End::Completes,
         {{"locking", I(13)}, {"logarithmic", I(36)}, {"irresoluble", I(36)}}},
        {"PTriple", "unwreathe_ninny", {{"m_Weatherproof", I(1)}, {"locking", I(kIntMax)}, {"logarithmic", I(2)}},
         End::Completes, {{"locking", I(kIntMin)}, {"logarithmic", I(kIntMin + 2)}}},
        {"PTriple", "stagnate_triforium", {{"mDecollete", S("t")}, {"Sexless", I(3)}, {"locking", I(1)}}, End::Completes,
         {{"locking", I(22)}}},
        {"PTriple", "stagnate_triforium", {{"mDecollete", S("t")}, {"Sexless", I(32)}, {"locking", I(1)}}, End::Completes,
         {{"locking", I(-2)}}},
        // PWitenagemot
        {"PWitenagemot", "grab", {{"theatric", I(0)}, {"capsular", I(5)}, {"undemocratic", I(1)}}, End::Completes,
         {{"capsular", I(5)}, {"undemocratic", I(1)}}},
        {"PWitenagemot", "grab", {{"theatric", I(2)}, {"capsular", I(5)}, {"undemocratic", I(1)}}, End::Completes,
         {{"capsular", I(7)}, {"undemocratic", I(14)}}},
        {"PWitenagemot", "grab", {{"theatric", I(1)}, {"capsular", I(kIntMax)}}, End::Completes,
         {{"capsular", I(kIntMin)}, {"undemocratic", I(kIntMin)}}},
        {"PWitenagemot", "tittivate", {{"Hornless", I(3)}, {"upper", I(1)}}, End::Completes, {{"upper", I(22)}}},
        {"PWitenagemot", "tittivate", {{"Hornless", I(32)}, {"upper", I(1)}}, End::Completes, {{"upper", I(-2)}}},
        {"PWitenagemot", "tittivate", {}, End::Completes, {{"upper", I(0)}}},
        {"PWitenagemot", "untuck", {{"Anemophilous", I(5)}, {"insane", I(-10)}}, End::FailsAtFormat,
         {{"insane", I(-9)}, {"Anemophilous", I(-4)}}},
        {"PWitenagemot", "untuck", {{"Anemophilous", I(3)}, {"insane", I(-2)}}, End::FailsAtFormat,
         {{"insane", I(0)}, {"Anemophilous", I(2)}}},
        {"PWitenagemot", "untuck", {{"Anemophilous", I(0)}, {"insane", I(-2)}}, End::FailsAtFormat,
         {{"insane", I(-2)}, {"Anemophilous", I(0)}}},
        // QAllergen
        {"QAllergen", "swerve", {{"m_Divisional", I(-2)}, {"lighttight", I(10)}, {"Subsidiary", I(4)}}, End::Completes,
         {{"lighttight", I(10)}, {"Subsidiary", I(4)}}},
        {"QAllergen", "swerve", {{"m_Divisional", I(3)}, {"lighttight", I(10)}}, End::Completes,
         {{"lighttight", I(13)}, {"Subsidiary", I(36)}}},
        {"QAllergen", "swerve", {{"m_Divisional", I(1)}, {"lighttight", I(kIntMax)}}, End::Completes,
         {{"lighttight", I(kIntMin)}, {"Subsidiary", I(kIntMin)}}},
};

// Fresh records: the operations that run to their end, and those that fail at a format, with
// what they have stored by then. onlyWanted: nothing else changes.
constexpr Case kFreshRecordCases[] = {
        {"MNonesuch", "recalculate", {}, End::Completes,
         {{"respiratory", I(0)}, {"mSmokeless", kAbsent}, {"Anybody", kAbsent}, {"mViselike", S("")},
          {"m_haggish", kNaN}, {"m_Principled", kNaN}},
         true},
        {"MNonesuch", "assemble", {}, End::Completes,
         {{"Ichthyoid", R(0)}, {"m_haggish", R(0)}, {"m_Principled", kNaN}, {"Nether", I(16505)}, {"Horny", I(76405)},
          {"m_Afternoons", R(155)}, {"m_asexual", R(8864)}, {"m_Unmerciful", R(3766)}, {"homolographic", B(false)},
          {"mOtiose", B(false)}, {"Ophiophagous", I(0)}, {"Florescent", I(0)}},
         true},
        {"MNonesuch", "notify", {}, End::FailsAtFormat,
         {{"mTrustworthy", R(0)}, {"m_Afternoons", kNaN}, {"Hydrokinetic", R(9212)}, {"m_monovular", R(6621)},
          {"Ichthyoid", R(3992)}, {"m_haggish", R(5482)}, {"m_Hyperploid", R(7021)}, {"m_integral", R(0)},
          {"m_Unmerciful", R(0)}},
         true},
        {"MNonesuch", "delate", {}, End::FailsAtFormat, {{"mSmokeless", S("")}}, true},
        // The large constants of the family: one int beyond 99,905, and a real that is the product of
        // the two stored just before it.
        {"MNonesuch", "tabulate", {}, End::Completes,
         {{"Drank", I(1672850327)}, {"Hydrokinetic", R(1480)}, {"mTrustworthy", R(2101)}, {"m_integral", R(3109480)}}},
        {"MPermanency", "debase_dollar", {}, End::Completes, {{"m_epileptoid", kNaN}, {"matronly", S("")}}, true},
        {"MPermanency", "dampen", {}, End::FailsAtFormat,
         {{"m_Prolate", I(0)}, {"matronly", S("")}, {"m_Autarchic", kNaN}}, true},
        {"NDorm", "deoxidize_presumption", {}, End::Completes, {{"m_softly", I(0)}, {"apposite", I(0)}}},
        {"NDorm", "royster", {}, End::FailsAtFormat, {}, true},
        {"BKernel", "paginate", {}, End::Completes, {{"Coronary", S("")}, {"feckless", S("")}}},
        {"BKernel", "hijack_condensate", {}, End::FailsAtFormat, {}, true},
        {"BKudzu", "peruse_tautog", {}, End::Completes, {{"m_Frostbitten", S("")}, {"m_wot", S("")}}},
        {"BKudzu", "entice", {}, End::Completes, {{"m_Single", S("")}}},
        {"BKudzu", "electroform_kinswoman", {}, End::Completes, {{"m_Versify", S("")}}},
        {"BKudzu", "eliminate", {}, End::FailsAtFormat, {}, true},
        {"BLogbook", "entrammel_pence", {}, End::Completes, {{"m_spiccato", I(0)}, {"Seppuku", I(0)}, {"geodesic", I(0)}}},
        {"BLogbook", "swop_windfall", {}, End::FailsAtFormat, {}, true},
        // Its format field holds the digits of the two appended numbers.
        {"BLogbook", "superinduce_rumour", {}, End::Completes, {{"Notorious", S("1017")}, {"Joyless", S("1017")}}},
        {"BLogbook", "intervolve", {}, End::Completes, {{"Notorious", S("19")}, {"Joyless", S("19")}}},
        {"BMissive", "interpose", {}, End::Completes, {{"noctivagant", I(0)}, {"debouch", I(0)}}},
        {"TClavier", "accede", {}, End::Completes, {{"m_sung", S("")}}},
        {"TCoontie", "rent_wrecking", {{"Aposematic", I(7)}}, End::FailsAtFormat, {{"Aposematic", I(7)}}},
        {"TMeander", "poetize", {{"Mediumsized", I(7)}}, End::FailsAtFormat, {{"Mediumsized", I(7)}}},
        {"TPedestrian", "delay", {{"Lofty", I(7)}}, End::FailsAtFormat, {{"Lofty", I(7)}}, true},
        {"TPhilologist", "jolt_selfcommand", {}, End::FailsAtFormat, {}, true},
        {"TPhilologist", "outflank", {}, End::Completes,
         {{"indolent", I(0)}, {"homocentric", I(0)}, {"m_Reckless", I(87979)}, {"cerulean", I(87979)},
          {"m_Intrauterine", I(-424771086)}}},
        {"TPhilologist", "westernize", {{"pseudonymous", S("plain")}}, End::Completes, {{"m_Hasty", S("plain")}}},
        {"UBeech", "stabilise", {}, End::Completes, {{"everywhere", S("")}, {"everlasting", S("")}}},
        {"UBeech", "sublimate_wulfenite", {}, End::FailsAtFormat, {}, true},
        {"UBeech", "hoard", {{"everywhere", S("plain")}}, End::Completes, {{"m_popliteal", S("plain")}}},
        {"UBeggary", "regurgitate", {}, End::Completes, {{"Juristic", S("")}}},
        {"UBeggary", "unveil_stepladder", {}, End::FailsAtFormat, {}, true},
        {"UBrethren", "seethe_campion", {}, End::Completes, {{"knowing", I(0)}, {"Endogenic", I(0)}}},
        // Fails at its last statement, after every earlier one has taken effect.
        {"UBrethren", "postdate", {}, End::FailsAtFormat, {{"thievish", R(1097)}, {"Unbelieving", I(98809)}}},
        {"UBrethren", "soothsay", {}, End::Completes, {{"m_Palatable", S("")}}},
        {"UBrethren", "idolize_dysmenorrhea", {}, End::Completes, {{"m_Palatable", S("")}, {"m_Aphotic", S("")}}},
        {"UChisel", "slue", {}, End::FailsAtFormat, {}, true},
        {"UChisel", "ransack", {}, End::FailsAtFormat, {{"even", I(0)}, {"masticatory", I(0)}}},
        {"UCollier", "disclaim", {}, End::FailsAtFormat, {{"m_seldom", R(2530)}, {"Colloquial", R(3914)}}},
        {"UCollier", "synthetize_cheep", {}, End::Completes, {{"fricative", S("")}}},
        {"UDicentra", "discover", {}, End::Completes, {{"elusive", I(0)}, {"strung", I(0)}}},
        {"UDicentra", "imprison_crosse", {}, End::FailsAtFormat, {}, true},
        {"PPhysics", "estop_bookstall", {}, End::Completes, {{"mMeditative", I(0)}, {"Underfed", I(0)}}},
        {"PPhysics", "cuddle", {}, End::FailsAtFormat, {}, true},
        {"PPhysics", "propound", {}, End::FailsAtFormat, {}, true},
        {"PPhysics", "defecate_countryside", {}, End::FailsAtFormat, {}, true},
        {"PPhysics", "feel_sestet", {}, End::FailsAtFormat, {}, true},
        {"PPhysics", "serialize", {}, End::Completes, {{"doughy", R(5903)}}},
        {"PSloth", "joggle", {}, End::Completes, {{"Aground", I(0)}, {"Unfriendly", I(0)}}},
        {"PSloth", "disobey", {}, End::FailsAtFormat, {}, true},
        {"PSloth", "authenticate", {}, End::FailsAtFormat, {}, true},
        {"PSloth", "ignore_cicely", {}, End::FailsAtFormat, {}, true},
        {"PSloth", "predispose_gweduc", {}, End::FailsAtFormat, {}, true},
        {"PTriple", "slubber", {}, End::Completes, {{"fetching", I(0)}, {"Simplicidentate", I(0)}}},
        {"PTriple", "engrave", {}, End::FailsAtFormat, {{"m_Fledge", R(2290)}, {"m_Offhand", R(7384)}, {"mAdept", kAbsent}}},
        {"PWitenagemot", "twiddle_nihilism", {}, End::Completes, {{"laconic", I(0)}, {"mGalumph", I(0)}}},
        {"PWitenagemot", "syncopate", {}, End::FailsAtFormat, {}, true},
        {"QAllergen", "swerve", {}, End::Completes, {{"lighttight", I(0)}, {"Subsidiary", I(0)}}},
        {"QAllergen", "overtrump", {}, End::FailsAtFormat, {}, true},
};

// The accumulation rows fit a value that rises by one per pass and is added to a sum each time:
// count 3 from 10 with sum 100 ends at 13 and 100 + 11 + 12 + 13 = 136. A count of zero or less
// changes nothing. Sums wrap at 32 bits: 65536 passes from 0 give 2147516416, stored as
// -2147450880. Rows such as PWitenagemot.untuck change their own count: 5 with -10 gives -9, then
// 5 - 9 = -4, which ends the loop after one pass.
TEST(FillerGroup4, LoopsAndQuotients) {
    // The doubling rows fit x becoming 2x + 2 per pass: 5 goes to 12, 26 and 54 in three passes.
    // After 32 passes or more the start value is shifted out of the int and -2 remains. Quotients
    // drop their fraction toward zero, so -7 by 2 and 7 by -2 both give -3, and 73730 by 73731
    // gives 0. Each row gets its own record, so the order of rows does not matter.
    for (const Case& c : kLoopAndQuotientCases) runCase(c);
}

// Most rows give no values, so they pin down what an operation does with the defaults. A row with
// an empty want list and onlyWanted set says that the operation fails before it has changed
// anything; one with wanted values and FailsAtFormat says which stores survive the failure.
TEST(FillerGroup4, FreshRecords) {
    // Numbers here follow the same rules as in the loop table. In TPhilologist.outflank, 87979
    // passes from 0 sum to 3870196210, which wraps to -424771086; in MNonesuch.tabulate the last
    // real is 1480 times 2101, or 3109480.
    for (const Case& c : kFreshRecordCases) runCase(c);
}

// The members whose text names the formatting operations that run to their end on a fresh record
// (their format field has just been given a join or number appends); every other one fails at a
// format whose format field holds no string.
TEST(FillerGroup4, FormattingOperationsOnAFreshRecord) {
    // Lists only the operations that finish. An empty set is a statement too: each formatting
    // operation of that member must fail on a fresh record. Members left out of the map are not
    // visited by this test.
    const std::map<std::string, std::set<std::string>> complete = {
        {"NDorm", {}},
        {"BKernel", {"paginate"}},
        {"BKudzu", {"electroform_kinswoman", "entice", "peruse_tautog"}},
        {"BLogbook", {"superinduce_rumour"}},
        {"BMissive", {}},
        {"TClavier", {"accede"}},
        {"TPhilologist", {}},
        {"UBeech", {"stabilise"}},
        {"UBeggary", {"regurgitate"}},
    };
    // One comparison per member. A member that the registry cannot find ends the whole test,
    // because the ASSERT returns from the test body.
    for (const auto& [name, want] : complete) {
        const MemberInfo* m = filler::findMember(name);
        ASSERT_NE(m, nullptr) << name;
        // Gathers the operations that really finished, to be compared as a set once all of them
        // have run.
        std::set<std::string> got;
        // Goes through the registry and not through a list in the test, so a formatting operation
        // added to one of these members is picked up without a change here.
        for (const auto& op : m->ops) {
            // The traits are bit flags; operations without the format bit are passed over, even if
            // they finish on a fresh record.
            if (!(op.traits & filler::kFormat)) continue;
            // A new record for each operation. A shared one would carry texts stored by earlier
            // operations, and a format field filled that way could let a later operation finish
            // that fails on its own.
            Record r(*m);
            try {
                op.run(r.get());
                // Reached only when run returns normally, so the name is recorded for finished
                // operations alone.
                got.insert(op.name);
            } catch (const FormatFailure& e) {
                // The set comparison only shows that the operation did not finish. This check adds
                // the reason: a format that failed for another cause, for example on a text it
                // could not use, would be reported here although the set still agreed.
                EXPECT_EQ(e.fault(), filler::rt::FormatFault::AbsentFormat) << name << "." << op.name;
            }
        }
        // Equality works both ways: it catches an operation that has begun to fail and one that
        // has begun to finish.
        EXPECT_EQ(got, want) << name;
    }
}

// Formats whose format field the same operation has just given a text.
TEST(FillerGroup4, FormatsOfTextsJustStored) {
    // Arguments are inserted once and not expanded again: a{0}b formatted with itself gives a,
    // then a{0}b, then b, so aa{0}bb. A text without placeholders ignores its argument, which is
    // why BKernel.drop keeps <b> through its second format and retouch yields v17. A width pads on
    // the left: h{0,3} with d gives h, two spaces and d.
    static constexpr Case cases[] = {
        // The format field is also the argument: the placeholder takes the whole text.
        {"MNonesuch", "denationalize", {{"Anybody", S("a{0}b")}}, End::Completes, {{"mSmokeless", S("aa{0}bb")}}},
        // A format text without braces comes back unchanged.
        {"MNonesuch", "delate", {{"m_geodetic", S("plain")}}, End::Completes, {{"m_geodetic", S("plain")}}},
        // The second format formats what the first has just produced.
        {"BKernel", "drop", {{"Distributive", S("<{0}>")}, {"m_Brumal", S("b")}, {"mInduplicate", S("i")}}, End::Completes,
         {{"quantitative", S("<b>")}, {"m_wolflike", S("<b>")}}},
        {"BMissive", "evict", {{"abnormal", S("[{0}]")}, {"mUneven", S("u")}, {"mPredictive", S("p")}}, End::Completes,
         {{"mSteep", S("[u]")}, {"mUneven", S("[u]")}}},
        // A number appended to the format field right before its format.
        {"BKudzu", "connect", {{"m_setaceous", S("s{0}")}, {"m_Disrespectable", S("d")}}, End::Completes,
         {{"m_setaceous", S("sd")}, {"m_Versify", S("sd")}}},
        {"TClavier", "advise_assignee", {{"m_sung", S("[{0}]")}, {"m_Sublunar", S("x")}}, End::Completes,
         {{"mMucinolytic", S("[x]")}, {"mFreestanding", S("[x]")}}},
        {"TClavier", "inflect", {{"mMucinolytic", S("<{0}>")}, {"mFreestanding", S("f")}}, End::Completes,
         {{"m_erosive", S("<f>")}, {"mFreestanding", S("<f>")}}},
        {"BKudzu", "retouch", {{"m_Versify", S("v")}}, End::Completes, {{"m_Frostbitten", S("v17")}, {"m_Single", S("v17")}}},
        // A property over the format field lets the operation run to its end.
        {"UBeech", "hoard", {{"everywhere", S("h{0,3}")}, {"m_Derivate", S("d")}}, End::Completes,
         {{"m_popliteal", S("h  d")}}},
        {"PTriple", "stagnate_triforium", {{"mDecollete", S("t")}}, End::Completes,
         {{"m_Interdigitate", S("t")}, {"m_Unrepentant", S("t")}, {"mAdept", S("t")}}},
    };
    // All rows expect the operation to finish, so a FormatFailure in any of them fails the case
    // before the texts are compared.
    for (const Case& c : cases) runCase(c);
}

// Two or three properties over one field: a value set through one is what the others return, and
// an operation that stores the field changes what all of them return.
TEST(FillerGroup4, PropertiesOverOneField) {
    // One row joins two checks: that the listed properties share a field, and that an operation's
    // store to this field is seen through all of them.
    struct Share {
        // The registry name; the properties, the operation and the given value of the row all
        // belong to this member.
        const char* member;
        // The first entry must be set, since it names the row in failure messages. A row with a
        // single property has no sharing to show and serves for the operation's store.
        const char* props[3];  // up to the first null
        // Written through one property at a time and expected back from the whole list, so its
        // kind has to suit them all.
        V value;
        // Whether the operation finishes is not recorded in the row; the loop below finds that out
        // for itself.
        const char* op;  // stores the field ("" for none)
        // At most one value given before the operation. It either starts the shared field at the
        // opposite of what is expected, as Viperous at false before an expected true, or supplies
        // a text to another field.
        NV set[1];
        // What all the listed properties return once the operation has run. Rows without an
        // operation repeat the value here, and it is not read.
        V after;
    };
    // Several pairs differ in nothing but their names, so a row here is the record of which names
    // lead to one field. Where an operation is named, its row also fixes the value it stores:
    // BLogbook.intervolve leaves 19 in both Notorious and Joyless.
    static constexpr Share shares[] = {
        {"MNonesuch", {"Heteroploid", "nocturnal", "Personally"}, B(true), "resect", {}, B(true)},
        {"MNonesuch", {"Hydrokinetic"}, R(2.5), "notify", {}, R(9212)},
        {"MPermanency", {"Pyramidal", "Merciless"}, R(1.5), "befog", {}, R(2993)},
        {"NDorm", {"obstructive", "risible", "conterminous"}, R(0.75), "deoxidize_presumption", {}, R(5207)},
        {"NDorm", {"vagile", "Explorer"}, R(3.5), "deoxidize_presumption", {}, R(613)},
        {"BKernel", {"Viperous", "itching"}, B(true), "depicture_archivist", {{"Viperous", B(false)}}, B(true)},
        {"BKudzu", {"catastrophic", "Bicentric"}, R(1.25), "befriend_laver", {}, R(3817)},
        {"BKudzu", {"negligent", "sidesplitting"}, I(-8), "befriend_laver", {}, I(4242)},
        {"BKudzu", {"Wayworn", "shoji"}, I(31), "", {}, I(31)},
        {"BLogbook", {"Notorious", "Joyless"}, S("n"), "intervolve", {}, S("19")},
        {"BMissive", {"Upstate", "selfconfident"}, R(0.5), "assist", {}, R(2741)},
        {"TClavier", {"isosporous", "Unwritten", "goofy"}, R(6.5), "osmose", {{"mMucinolytic", S("m")}}, R(4471)},
        {"TClavier", {"Privy", "logroll"}, R(7.5), "osmose", {{"mMucinolytic", S("m")}}, R(1289)},
        {"TCoontie", {"genitival", "thereof"}, B(true), "hate", {{"genitival", B(false)}}, B(true)},
        {"TCoontie", {"builtin", "academic"}, S("b"), "", {}, S("b")},
        {"TCoontie", {"affluent", "Kinematic"}, I(12), "", {}, I(12)},
        {"TCoontie", {"discalced", "Musty"}, R(4.5), "", {}, R(4.5)},
        {"TMeander", {"misshapen", "censorial"}, B(true), "", {}, B(true)},
        {"UBeggary", {"phlogistic", "Executory"}, I(-6), "", {}, I(-6)},
        {"UBeggary", {"Heterotrophic", "piscatory"}, S("h"), "", {}, S("h")},
        {"UBeggary", {"Juristic", "Omissible"}, S("j"), "", {}, S("j")},
        {"UBeggary", {"august", "fail"}, B(true), "", {}, B(true)},
        {"UBeggary", {"bicameral", "Proud"}, R(8.25), "", {}, R(8.25)},
        {"UChisel", {"masticatory", "Rhapsodize"}, I(77), "sever_pinion", {}, I(25547)},
        {"UChisel", {"deathly", "Cumulative"}, R(2.75), "", {}, R(2.75)},
        {"UCollier", {"Disputable", "maladjusted", "Dateless"}, R(9.5), "", {}, R(9.5)},
        {"UCollier", {"nude", "Ruthful"}, I(-19), "", {}, I(-19)},
        {"UCollier", {"chinless", "Paradoxical"}, S("c"), "", {}, S("c")},
        {"UDicentra", {"charged", "horsy"}, B(false), "fossilize_seismologist", {{"everpresent", S("e")}}, B(true)},
        {"PPhysics", {"doughy"}, R(1.5), "serialize", {}, R(5903)},
        {"PTriple", {"charitable", "Thereat", "unoccupied"}, B(true), "", {}, B(true)},
        {"PTriple", {"logarithmic", "irresoluble"}, I(404), "", {}, I(404)},
        {"PWitenagemot", {"nearly", "conjunct"}, B(true), "", {}, B(true)},
        {"PWitenagemot", {"Sesamoid", "lithe"}, B(true), "", {}, B(true)},
        {"QAllergen", {"Morbid", "Unerring"}, R(3.0), "", {}, R(3.0)},
        {"QAllergen", {"Rewarding", "Burglarious"}, S("r"), "", {}, S("r")},
        {"QAllergen", {"agamic", "Invasive"}, B(true), "", {}, B(true)},
    };
    // For each row the sharing is checked first on records of its own; the operation part then
    // starts again from a fresh one and does not see the values written there.
    for (const Share& s : shares) {
        SCOPED_TRACE(std::string(s.member) + " " + s.props[0]);
        const MemberInfo* m = filler::findMember(s.member);
        ASSERT_NE(m, nullptr);
        // Each property takes a turn as the writer. With three names this gives nine comparisons,
        // so a setter that stores elsewhere is found as well as a getter that reads elsewhere.
        for (const char* through : s.props) {
            if (!through) break;
            // Fresh for every writer: on a shared record the value left by the previous property
            // would hide a setter that stores nothing.
            Record r(*m);
            write(r, slotOf(*m, through), s.value);
            // Includes the property written through, so its own round trip is tested too. The
            // failure message names both the reader and the writer.
            for (const char* p : s.props) {
                if (p) {
                    EXPECT_EQ(mismatch(read(r, slotOf(*m, p)), s.value), "") << p << " via " << through;
                }
            }
        }
        // Compared as a string because op is a char pointer, and two pointers may differ even when
        // both texts are empty. A row without an operation ends here.
        if (std::string(s.op).empty()) continue;
        // Starts as a case that finishes; the probe below may change that. The given entry may be
        // unnamed, in which case runCase skips it.
        Case c{s.member, s.op, {s.set[0]}, End::Completes, {}};
        // Expects the same value from each shared property. At most three entries are written, and
        // the rest of want stays unnamed and so ends the list.
        for (int i = 0; i < 3 && s.props[i]; ++i) c.want[i] = {s.props[i], s.after};
        Record probe(*m);  // whether the operation reaches its end from this start
        // The probe needs the same start as the record that runCase will build, or the two runs
        // could end differently.
        if (s.set[0].name) write(probe, slotOf(*m, s.set[0].name), s.set[0].v);
        try {
            // Run for its outcome only; the probe's fields are never read.
            filler::testing::findOp(*m, s.op)->run(probe.get());
        } catch (const FormatFailure&) {
            // MNonesuch.notify is such a row: it fails at a format, but only after storing 9212 in
            // Hydrokinetic. The subject here is the stored value, so either ending is accepted and
            // handed on as the expected one.
            c.end = End::FailsAtFormat;
        }
        // Repeats the operation on a record of its own and checks the stored value through each
        // listed property.
        runCase(c);
    }
}

// Fields that the text keeps apart, and stores of a field onto itself.
TEST(FillerGroup4, SeparateStorageAndSelfCopies) {
    // UBrethren has an int called Somatic and a real called mSomatic. The names differ by a prefix
    // only, so the steps below show that they do not share storage.
    const MemberInfo* m = filler::findMember("UBrethren");
    ASSERT_NE(m, nullptr);
    Record r(*m);
    write(r, slotOf(*m, "Somatic"), I(5));
    // Still at its fresh value: the 5 written to Somatic has not reached it.
    EXPECT_EQ(mismatch(read(r, slotOf(*m, "mSomatic")), R(0)), "");
    // The same test the other way round, since one direction alone would not notice a store
    // through mSomatic that also hits Somatic.
    write(r, slotOf(*m, "mSomatic"), R(1.5));
    EXPECT_EQ(mismatch(read(r, slotOf(*m, "Somatic")), I(5)), "");

    // In the first three rows the value given is also the value wanted: copying a field onto
    // itself must leave it as it was. Two of them write through one property and read through
    // another over the same field, Thereat with charitable and Invasive with agamic. The last row
    // holds a field whose name differs from the stored one only in the case of a letter.
    static constexpr Case cases[] = {
        {"PTriple", "environ", {{"mensurable", B(true)}, {"m_Interdigitate", S("t")}}, End::Completes, {{"mensurable", B(true)}}},
        {"PTriple", "maltreat", {{"Thereat", B(true)}, {"mDecollete", S("d")}, {"m_Unrepentant", S("u")}}, End::Completes,
         {{"charitable", B(true)}}},
        {"QAllergen", "abreact", {{"Invasive", B(true)}}, End::Completes, {{"agamic", B(true)}}},
        // BKudzu: befriend_laver stores m_Inapparent, not m_inapparent.
        {"BKudzu", "befriend_laver", {{"m_inapparent", I(-5)}}, End::Completes, {{"m_inapparent", I(-5)}}},
    };
    // These rows leave onlyWanted off, so other fields are free to change while the wanted one
    // must not.
    for (const Case& c : cases) runCase(c);
}

// The worked operations through the members' own classes.
TEST(FillerGroup4, WorkedOperationsThroughTheClasses) {
    // Built directly as a C++ object and not as a registry Record, so this test covers the
    // constructors, accessors and methods that the tables reach only through lookups.
    filler::MNonesuch n;
    // Checked by the compiler: the class derives from Component but not from Behaviour, and a
    // change of its base breaks the build and not just a run.
    static_assert(std::is_base_of_v<hv::Component, filler::MNonesuch> && !std::is_base_of_v<hv::Behaviour, filler::MNonesuch>);
    n.m_geodetic = t("g");
    // The tables run this operation on a fresh record, where mSmokeless and Anybody end up absent.
    // Here m_geodetic holds a text, and that text is what both receive.
    n.recalculate();
    EXPECT_EQ(n.mSmokeless, t("g"));  // the copy into two fields replaces the append
    EXPECT_EQ(n.get_Anybody(), t("g"));
    EXPECT_EQ(n.get_respiratory(), 0);

    filler::MNonesuch a;
    a.set_Uninformed(10);  // m_Highborn
    // The starting sum of the first accumulation. Its count is left at 0, so neither this nor the
    // 10 above should move.
    a.set_Pomiferous(0);
    // Negative, so that the value copied at the end cannot be confused with a count or a sum.
    a.set_Fireproof(-4);
    a.set_uncomplicated(2);  // m_unmoral counts the second accumulation
    // Holds two accumulations in one run. The first makes no pass; the second makes two, taking
    // its rising value from 0 to 2 and its sum to 1 + 2 = 3 before Fireproof replaces that sum.
    a.assemble();
    EXPECT_EQ(a.get_Uninformed(), 10);  // mNebular is 0
    // The rising value of the second accumulation, which survives: two passes from 0.
    EXPECT_EQ(a.get_Aggrieved(), 2);
    // Takes Fireproof's value and not the sum, in agreement with Florescent below.
    EXPECT_EQ(a.get_Ophiophagous(), -4);
    EXPECT_EQ(a.get_Florescent(), -4);  // m_Dumpy: the accumulated 3 gave way
    EXPECT_EQ(a.get_Nether(), 16505);

    // Left fresh, so m_geodetic has no text for the format.
    filler::MNonesuch d;
    // The exception passes out of the member function to the caller, and the object can still be
    // read afterwards; the next two checks look at what was stored before the failure.
    EXPECT_THROW(d.delate(), FormatFailure);
    EXPECT_EQ(d.mSmokeless, t(""));
    // Asked separately so that the result does not depend on how == treats an absent text next to
    // an empty one. The field was given an empty text before the failure, which is more than its
    // fresh state.
    EXPECT_FALSE(d.mSmokeless.isAbsent());

    filler::MPermanency p;
    // One pass is the smallest count that does any work: the rising value goes from 0 to 1, and
    // the sum ends at 0 + 1.
    p.set_homely(1);
    p.befog();
    // Whole numbers of this size are exact in a float, so plain equality is enough here and for
    // the value below.
    EXPECT_EQ(p.get_Pyramidal(), 2993.0f);
    EXPECT_EQ(p.get_decrescent(), 6478.0f);
    // The sum after one pass, to be compared with the table row for befog, where three passes from
    // 10 add 36.
    EXPECT_EQ(p.get_Emaciated(), 1);

    filler::NDorm dorm;
    // NDorm is checked the opposite way from MNonesuch: it does not derive from Component at all.
    static_assert(!std::is_base_of_v<hv::Component, filler::NDorm>);
    dorm.deoxidize_presumption();
    // The same number that the sharing table expects from obstructive, risible and conterminous,
    // here read through the class's own getter.
    EXPECT_EQ(dorm.get_risible(), 5207.0);
    // A float getter, while risible above returns a double; the literals follow the types so that
    // the comparison stays exact.
    EXPECT_EQ(dorm.get_Explorer(), 613.0f);
}

}  // namespace
