// The list of filler record members with their shape, for the family's tests: fields, properties
// and mixing operations by name, reached without naming a member's type. It is linked into the
// tests only; the game carries the members without it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "filler/runtime/Text.h"

namespace hv {
class Component;
}

namespace filler {

enum class Kind : std::uint8_t { Int, Float, Double, String, Bool };
enum class Access : std::uint8_t { Private, Protected, Public };
enum class Base : std::uint8_t { Object, Component };

// One value of any of the five kinds.
struct Value {
    Kind kind = Kind::Int;
    std::int32_t i = 0;
    float f = 0.0f;
    double d = 0.0;
    bool b = false;
    Text s;
};

struct FieldInfo {
    const char* name;
    Kind kind;
    Access access;
    bool storage;  // the own int storage of an automatic property
};

struct PropertyInfo {
    const char* name;
    Kind kind;
    std::uint16_t field;  // index into the member's fields
};

// What an operation's statements hold (OpInfo::traits).
enum OpTrait : std::uint16_t {
    kCountedSum = 1 << 0,     // running-sum loop, bound distinct from counter and sum
    kCounterBound = 1 << 1,   // running-sum loop bounded by its counter
    kSumBound = 1 << 2,       // running-sum loop bounded by its sum
    kDoubling = 1 << 3,       // doubling loop, bound distinct from the doubled field
    kSelfDoubling = 1 << 4,   // doubling loop bounded by the doubled field
    kAffine = 1 << 5,         // double x * k1 + k2
    kScaling = 1 << 6,        // float or double x * k
    kBitMix = 1 << 7,         // int xor or and with a constant
    kDropped = 1 << 8,        // a join, format or append whose result is stored nowhere
    kFormat = 1 << 9,
    kJoin = 1 << 10,
    kAppend = 1 << 11,
    kIntQuotient = 1 << 12,
};

struct OpInfo {
    const char* name;           // as the member declares it
    void (*run)(void* record);  // may throw rt::FormatFailure
    std::uint16_t traits;       // OpTrait bits
    std::uint16_t stores;       // field stores (a loop stores its counter and sum)
};

// How many statements of each kind the member's operations hold (counted over all of them).
struct StatementCounts {
    std::uint16_t statements = 0;
    std::uint16_t fieldStores = 0;
    std::uint16_t minStoresPerOp = 0;
    std::uint16_t maxStoresPerOp = 0;
    std::uint16_t countedSums = 0;     // bound distinct from counter and sum
    std::uint16_t counterBound = 0;    // bound is the counter
    std::uint16_t sumBound = 0;        // bound is the sum
    std::uint16_t doublings = 0;       // bound distinct from the doubled field
    std::uint16_t selfDoublings = 0;   // bound is the doubled field
    std::uint16_t formats = 0;         // dropped ones included
    std::uint16_t joins = 0;           // dropped ones included
    std::uint16_t dropped = 0;         // joins, formats and appends whose result is stored nowhere
    std::uint16_t appends = 0;
    std::uint16_t intQuotients = 0;
    std::uint16_t affine = 0;          // double: x * k1 + k2
    std::uint16_t scalings = 0;        // float or double: x * k
    std::uint16_t bitMixes = 0;        // xor or and with a constant
};

struct MemberInfo {
    const char* name;
    int group;  // 1 to 4
    Base base;
    std::span<const FieldInfo> fields;
    std::span<const PropertyInfo> properties;
    std::span<const OpInfo> ops;
    StatementCounts counts;
    void* (*create)();
    void (*destroy)(void* record);
    void* (*copy)(const void* record);
    // The address of field i (its type is the field's kind: std::int32_t, float, double, Text, bool).
    void* (*field)(void* record, int i);
    // Reads or writes property i through its own accessors.
    void (*getProperty)(const void* record, int i, Value& out);
    void (*setProperty)(void* record, int i, const Value& in);
    // The record as an engine component (component members only; null for the others).
    hv::Component* (*asComponent)(void* record);
};

// The text as UTF-8 ("" when absent), for messages and tests.
std::string toUtf8(const Text& text);

// Every member, in group order and then by name.
std::span<const MemberInfo* const> members();
const MemberInfo* findMember(std::string_view name);

}  // namespace filler
