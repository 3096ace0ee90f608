// The members are the ones the family names, each with its base and its counts of fields,
// properties and operations (members-group<N>.txt); properties read and write their fields;
// component members can sit on a scene object without the engine calling any operation.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "RegistryRecords.h"
#include "core/GameObject.h"
#include "game/filler/fixture/Probe.h"
#include "harness/Harness.h"

namespace filler::detail {
extern const MemberInfo kProbe;
}

namespace {

using filler::Kind;
using filler::MemberInfo;
using filler::Text;
using filler::testing::Record;

struct Expected {
    std::string name, file;
    int line = 0;
    std::map<std::string, std::string> keys;
    std::map<std::string, std::string> traits;
};

std::vector<Expected> readExpected() {
    std::vector<Expected> out;
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(HV_FILLER_TEST_DIR)) {
        std::string n = e.path().filename().string();
        if (n.rfind("members-group", 0) == 0 && e.path().extension() == ".txt") files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        std::ifstream in(path);
        std::string line;
        int no = 0;
        while (std::getline(in, line)) {
            ++no;
            std::istringstream words(line);
            std::string head;
            if (!(words >> head) || head[0] == '#') continue;
            if (head == "member") {
                Expected e;
                e.file = path.filename().string();
                e.line = no;
                words >> e.name;
                for (std::string kv; words >> kv;) {
                    auto eq = kv.find('=');
                    e.keys[kv.substr(0, eq)] = kv.substr(eq + 1);
                }
                out.push_back(e);
            } else if (head == "trait" && !out.empty()) {
                std::string trait, ops;
                words >> trait >> ops;
                out.back().traits[trait] = ops;
            } else {
                ADD_FAILURE() << path << ":" << no << ": cannot read " << line;
            }
        }
    }
    return out;
}

// The counts a member shows, under the expectation file's keys.
std::map<std::string, std::string> actualCounts(const MemberInfo& m) {
    std::map<std::string, int> c;
    const char* kindKey[] = {"int", "float", "double", "string", "bool"};
    const char* accessKey[] = {"private", "protected", "public"};
    for (const char* k : kindKey) c[k] = 0;
    std::set<int> servedFields;
    for (const auto& f : m.fields) {
        ++c[kindKey[static_cast<int>(f.kind)]];
        ++c[accessKey[static_cast<int>(f.access)]];
        if (f.storage) {
            ++c["own"];
        } else {
            ++c["explicit"];
            ++c[std::string("explicit.") + accessKey[static_cast<int>(f.access)]];
        }
    }
    for (const auto& p : m.properties) {
        if (!m.fields[p.field].storage) {
            ++c["fieldProps"];
            servedFields.insert(p.field);
        }
    }
    c["propFields"] = static_cast<int>(servedFields.size());
    c["fields"] = static_cast<int>(m.fields.size());
    c["props"] = static_cast<int>(m.properties.size());
    c["ops"] = static_cast<int>(m.ops.size());
    c["functions"] = 1 + 2 * c["props"] + c["ops"];
    c["countedSums"] = m.counts.countedSums;
    c["formats"] = m.counts.formats;
    c["joins"] = m.counts.joins;
    c["appendPairs"] = m.counts.appends / 2;
    c["intQuotients"] = m.counts.intQuotients;
    std::map<std::string, std::string> out;
    for (const auto& [k, v] : c) out[k] = std::to_string(v);
    out["base"] = m.base == filler::Base::Component ? "component" : "object";
    out["group"] = std::to_string(m.group);
    out["stores"] = std::to_string(m.counts.minStoresPerOp) + ".." + std::to_string(m.counts.maxStoresPerOp);
    return out;
}

std::uint16_t traitBits(const std::string& t) {
    static const std::map<std::string, std::uint16_t> bits = {
        {"loop.counted", filler::kCountedSum},      {"loop.counter", filler::kCounterBound},
        {"loop.sum", filler::kSumBound},            {"loop.doubling", filler::kDoubling},
        {"loop.selfDoubling", filler::kSelfDoubling}, {"affine", filler::kAffine},
        {"scaling", filler::kScaling},              {"affineOrScaling", filler::kAffine | filler::kScaling},
        {"bits", filler::kBitMix},                  {"dropped", filler::kDropped},
    };
    auto it = bits.find(t);
    return it == bits.end() ? 0 : it->second;
}

TEST(FillerMembers, TheNamedMembersWithTheirBasesCountsAndTraits) {
    const std::vector<Expected> expected = readExpected();
    ASSERT_FALSE(expected.empty());
    std::set<int> groups;
    std::set<std::string> names;
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.file + ":" + std::to_string(e.line) + " " + e.name);
        names.insert(e.name);
        const MemberInfo* m = filler::findMember(e.name);
        ASSERT_NE(m, nullptr) << "no member " << e.name;
        groups.insert(m->group);
        const auto actual = actualCounts(*m);
        for (const auto& [key, want] : e.keys) {
            auto it = actual.find(key);
            if (key == "stores") {  // a range the member's operations keep within
                int lo = std::stoi(want), hi = std::stoi(want.substr(want.find("..") + 2));
                EXPECT_GE(m->counts.minStoresPerOp, lo);
                EXPECT_LE(m->counts.maxStoresPerOp, hi);
                continue;
            }
            ASSERT_NE(it, actual.end()) << "unknown key " << key;
            EXPECT_EQ(it->second, want) << key;
        }
        for (const auto& [trait, want] : e.traits) {
            std::uint16_t bits = traitBits(trait);
            ASSERT_NE(bits, 0) << "unknown trait " << trait;
            std::vector<std::string> have;
            for (const auto& op : m->ops)
                if (op.traits & bits) have.push_back(op.name);
            std::sort(have.begin(), have.end());
            if (want[0] == '#') {
                EXPECT_EQ(std::to_string(have.size()), want.substr(1)) << trait;
                continue;
            }
            std::string joined;
            for (const auto& h : have) joined += (joined.empty() ? "" : ",") + h;
            EXPECT_EQ(joined.empty() ? "-" : joined, want) << trait;
        }
    }
    // Every member of a listed group is one the list names.
    for (const MemberInfo* m : filler::members()) {
        if (groups.count(m->group)) {
            EXPECT_TRUE(names.count(m->name)) << m->name << " is not in the list";
        }
    }
}

TEST(FillerMembers, ShapeRules) {
    for (const MemberInfo* m : filler::members()) {
        SCOPED_TRACE(m->name);
        std::set<std::string> seen;
        bool storagesStarted = false;
        for (const auto& f : m->fields) {
            EXPECT_TRUE(seen.insert(f.name).second) << f.name;
            if (f.storage) {
                storagesStarted = true;
                EXPECT_EQ(f.kind, Kind::Int);
                EXPECT_EQ(f.access, filler::Access::Private);
            } else {
                EXPECT_FALSE(storagesStarted) << f.name << " after the storages";
                const std::string n = f.name;
                EXPECT_TRUE(n.rfind("m_", 0) == 0 || (n.size() > 1 && n[0] == 'm' && std::isupper(n[1]))) << n;
            }
        }
        for (const auto& p : m->properties) {
            const auto& f = m->fields[p.field];
            EXPECT_EQ(p.kind, f.kind) << p.name;
            if (f.storage) {
                EXPECT_EQ(std::string(p.name), f.name);
            }
        }
        for (const auto& op : m->ops) {
            const std::string n = op.name;
            EXPECT_TRUE(std::all_of(n.begin(), n.end(), [](char c) { return std::islower(c) || c == '_'; })) << n;
            EXPECT_LE(std::count(n.begin(), n.end(), '_'), 1) << n;
        }
        EXPECT_EQ(m->asComponent != nullptr, m->base == filler::Base::Component);
    }
}

// Each property reads back what was set through it and through every property over its field;
// a fresh record reads 0, 0.0, false and absent.
TEST(FillerMembers, PropertiesReadAndWriteTheirFields) {
    for (const MemberInfo* m : filler::members()) {
        SCOPED_TRACE(m->name);
        Record r(*m);
        for (int i = 0; i < static_cast<int>(m->properties.size()); ++i) {
            filler::Value v;
            m->getProperty(r.get(), i, v);
            EXPECT_EQ(v.kind, m->properties[i].kind);
            EXPECT_TRUE(v.i == 0 && v.f == 0.0f && v.d == 0.0 && !v.b && v.s.isAbsent()) << m->properties[i].name;
        }
        for (int i = 0; i < static_cast<int>(m->properties.size()); ++i) {
            const auto& p = m->properties[i];
            filler::Value in;
            in.kind = p.kind;
            in.i = 1000 + i, in.f = 0.5f + static_cast<float>(i), in.d = 0.25 + i, in.b = true;
            in.s = Text::fromUtf8("v" + std::to_string(i));
            m->setProperty(r.get(), i, in);
            for (int j = 0; j < static_cast<int>(m->properties.size()); ++j) {
                if (m->properties[j].field != p.field) continue;
                filler::Value out;
                m->getProperty(r.get(), j, out);
                EXPECT_TRUE(out.i == in.i || p.kind != Kind::Int) << p.name << " via " << m->properties[j].name;
                EXPECT_TRUE(out.f == in.f || p.kind != Kind::Float) << p.name;
                EXPECT_TRUE(out.d == in.d || p.kind != Kind::Double) << p.name;
                EXPECT_TRUE(out.b == in.b || p.kind != Kind::Bool) << p.name;
                EXPECT_TRUE(out.s == in.s || p.kind != Kind::String) << p.name;
            }
        }
    }
}

// Component members sit on a scene object through frames and nothing calls their operations;
// the test member's operations named update, start, awake, destroy and enabled are not hooks.
TEST(FillerMembers, ComponentMembersAnswerNoEngineCall) {
    hv::testing::Harness h;
    hv::GameObject* holder = hv::GameObject::create("FillerHolder");
    std::vector<std::pair<const MemberInfo*, void*>> attached;
    std::mt19937 rng(3);
    for (const MemberInfo* m : filler::members()) {
        if (m->base != filler::Base::Component) continue;
        void* rec = m->create();
        for (int i = 0; i < static_cast<int>(m->fields.size()); ++i)  // a state that any op would change
            if (m->fields[i].kind == Kind::Int) *static_cast<std::int32_t*>(m->field(rec, i)) = static_cast<int>(rng() % 1000) + 2;
        holder->addComponent(m->asComponent(rec));
        attached.emplace_back(m, rec);
    }
    auto* probe = holder->addComponent<filler::Probe>();
    std::vector<Record> before;
    for (auto& [m, rec] : attached) before.emplace_back(*m, rec);
    h.stepFrames(5);
    EXPECT_EQ(probe->get_hits(), 0);
    for (std::size_t k = 0; k < attached.size(); ++k)
        EXPECT_EQ(filler::testing::firstDifference(*attached[k].first, attached[k].second, before[k].get()), "")
            << attached[k].first->name;
    // Through the registry the operations run under their declared names.
    const MemberInfo& pm = filler::detail::kProbe;
    for (const char* name : {"update", "start", "awake", "destroy", "enabled", "delete"}) {
        auto it = std::find_if(pm.ops.begin(), pm.ops.end(), [&](const auto& op) { return std::string(op.name) == name; });
        ASSERT_NE(it, pm.ops.end()) << name;
        it->run(probe);
    }
    EXPECT_EQ(probe->get_hits(), 6);
    hv::Object::destroyImmediate(holder);
}

}  // namespace
