// The loops the members' descriptions name, run through their own operations: for each loop of
// loops-group<N>.txt (whose bound, counter and sum no other statement of the operation writes),
// the family's edge cases of its kind, with the fields set and read through their properties
// where they have one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RegistryRecords.h"
#include "filler/runtime/Ops.h"

namespace {

using filler::Kind;
using filler::MemberInfo;
using filler::Text;
using filler::rt::kIntMin;
using filler::testing::Record;

struct LoopCase {
    std::string where, member, op, bound, counter, sum;
};

std::vector<LoopCase> readLoops() {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(HV_FILLER_TEST_DIR)) {
        const std::string n = e.path().filename().string();
        if (n.rfind("loops-group", 0) == 0 && e.path().extension() == ".txt") files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<LoopCase> out;
    for (const auto& path : files) {
        std::ifstream in(path);
        std::string line;
        for (int no = 1; std::getline(in, line); ++no) {
            std::istringstream words(line);
            std::string head;
            if (!(words >> head) || head[0] == '#') continue;
            LoopCase c;
            c.where = path.filename().string() + ":" + std::to_string(no);
            if (head != "loop" || !(words >> c.member >> c.op >> c.bound >> c.counter >> c.sum)) {
                ADD_FAILURE() << c.where << ": expected 'loop MEMBER OP BOUND COUNTER SUM'";
                continue;
            }
            out.push_back(c);
        }
    }
    return out;
}

// An int field of a record, written and read through a property over it when there is one.
class IntField {
public:
    IntField(const Record& r, const std::string& name) : r_(r), index_(filler::testing::fieldIndex(r.member(), name)) {
        const auto& props = r.member().properties;
        for (int i = 0; i < static_cast<int>(props.size()); ++i)
            if (props[i].field == index_) prop_ = i;
    }
    bool found() const { return index_ >= 0 && r_.member().fields[index_].kind == Kind::Int; }
    void set(std::int32_t v) const {
        if (prop_ < 0) {
            r_.field<std::int32_t>(index_) = v;
            return;
        }
        filler::Value in;
        in.kind = Kind::Int;
        in.i = v;
        r_.member().setProperty(r_.get(), prop_, in);
    }
    std::int32_t get() const {
        if (prop_ < 0) return r_.field<std::int32_t>(index_);
        filler::Value out;
        r_.member().getProperty(r_.get(), prop_, out);
        return out.i;
    }

private:
    const Record& r_;
    int index_;
    int prop_ = -1;
};

// Start values of (bound, counter, sum) and what counter and sum end at, by loop kind.
struct Edge {
    std::int32_t bound, counter, sum, counterAfter, sumAfter;
};

TEST(FillerLoops, NamedLoopsGiveTheFamilysEdgeValues) {
    const std::vector<LoopCase> cases = readLoops();
    ASSERT_FALSE(cases.empty());
    const std::vector<Edge> counted = {{3, 0, 0, 3, 6},
                                       {1, 5, 10, 6, 16},
                                       {0, 7, 9, 7, 9},
                                       {-5, 7, 9, 7, 9},
                                       {2, 2147483647, 0, -2147483647, 1},
                                       {100000, 0, 0, 100000, 705082704}};
    // The bound is the counter (first value ignored): 2 passes until the counter wraps.
    const std::vector<Edge> onCounter = {{0, 2147483646, 0, kIntMin, -1}, {0, -3, 4, -3, 4}};
    // The bound is the sum: 1 pass from sum 5 and counter -10; 65,536 from sum 1 and counter 0.
    const std::vector<Edge> onSum = {{0, -10, 5, -9, -4}, {0, 0, 1, 65536, -2147450879}};
    // Doubling: counter and sum are the one field X (sum ignored).
    const std::vector<Edge> doubling = {{2, 1, 0, 10, 10}, {3, -1, 0, 6, 6}, {0, 5, 0, 5, 5}};
    const std::vector<Edge> onSelf = {{0, 1, 0, -1073741826, -1073741826}};
    int ran = 0;
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.where + " " + c.member + "." + c.op);
        const MemberInfo* m = filler::findMember(c.member);
        ASSERT_NE(m, nullptr);
        const filler::OpInfo* op = filler::testing::findOp(*m, c.op);
        ASSERT_NE(op, nullptr);
        const bool doubles = c.counter == c.sum;
        const std::vector<Edge>& edges = doubles ? (c.bound == c.counter ? onSelf : doubling)
                                         : c.bound == c.counter ? onCounter
                                         : c.bound == c.sum     ? onSum
                                                                : counted;
        for (const Edge& e : edges) {
            Record r(*m);
            filler::testing::setAllTexts(*m, r.get(), Text::fromUtf8("txt"));  // no format fails
            IntField bound(r, c.bound), counter(r, c.counter), sum(r, c.sum);
            ASSERT_TRUE(bound.found() && counter.found() && sum.found());
            if (!doubles) sum.set(e.sum);
            counter.set(e.counter);
            if (c.bound != c.counter && c.bound != c.sum) bound.set(e.bound);
            op->run(r.get());
            EXPECT_EQ(counter.get(), e.counterAfter) << "start " << e.bound << " " << e.counter << " " << e.sum;
            EXPECT_EQ(sum.get(), e.sumAfter) << "start " << e.bound << " " << e.counter << " " << e.sum;
            ++ran;
        }
    }
    RecordProperty("cases", ran);
}

}  // namespace
