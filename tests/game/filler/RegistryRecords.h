// Helpers over the member registry for the family's data-driven tests: owning records, field
// values by index, and whole-record comparison.
#pragma once

#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/filler/registry/Registry.h"

namespace filler::testing {

// One record of a member, made and freed through the registry.
class Record {
public:
    explicit Record(const MemberInfo& m) : m_(&m), p_(m.create()) {}
    // A copy of a record made elsewhere.
    Record(const MemberInfo& m, const void* from) : m_(&m), p_(m.copy(from)) {}
    Record(const Record& o) : m_(o.m_), p_(o.m_->copy(o.p_)) {}
    Record& operator=(const Record&) = delete;
    ~Record() { m_->destroy(p_); }

    void* get() const { return p_; }
    const MemberInfo& member() const { return *m_; }
    template <class T>
    T& field(int i) const {
        return *static_cast<T*>(m_->field(p_, i));
    }

private:
    const MemberInfo* m_;
    void* p_;
};

inline bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
inline bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

template <class T>
T& fieldOf(const MemberInfo& m, void* rec, int i) {
    return *static_cast<T*>(m.field(rec, i));
}

// Whether field i holds the same value in both records, NaNs compared by bits.
inline bool sameField(const MemberInfo& m, void* a, void* b, int i) {
    switch (m.fields[i].kind) {
    case Kind::Int: return fieldOf<std::int32_t>(m, a, i) == fieldOf<std::int32_t>(m, b, i);
    case Kind::Float: return sameBits(fieldOf<float>(m, a, i), fieldOf<float>(m, b, i));
    case Kind::Double: return sameBits(fieldOf<double>(m, a, i), fieldOf<double>(m, b, i));
    case Kind::Bool: return fieldOf<bool>(m, a, i) == fieldOf<bool>(m, b, i);
    case Kind::String: return fieldOf<Text>(m, a, i) == fieldOf<Text>(m, b, i);
    }
    return true;
}

// The first field whose value differs ("" when the records are equal), NaNs compared by bits.
inline std::string firstDifference(const MemberInfo& m, void* a, void* b) {
    for (int i = 0; i < static_cast<int>(m.fields.size()); ++i)
        if (!sameField(m, a, b, i)) return m.fields[i].name;
    return "";
}

inline std::string firstDifference(const Record& a, const Record& b) {
    return firstDifference(a.member(), a.get(), b.get());
}

// The index of field `name` (-1 when the member has none).
inline int fieldIndex(const MemberInfo& m, std::string_view name) {
    for (int i = 0; i < static_cast<int>(m.fields.size()); ++i)
        if (name == m.fields[i].name) return i;
    return -1;
}

// The operation declared as `name` (null when the member has none).
inline const OpInfo* findOp(const MemberInfo& m, std::string_view name) {
    for (const OpInfo& op : m.ops)
        if (name == op.name) return &op;
    return nullptr;
}

// Field `name` of a record of a member's own type, for fields that no property serves.
template <class T, class Member>
T& namedField(Member& r, std::string_view member, std::string_view name) {
    const MemberInfo* m = findMember(member);
    const int i = m ? fieldIndex(*m, name) : -1;
    if (i < 0) throw std::runtime_error(std::string(member) + " has no field " + std::string(name));
    return *static_cast<T*>(m->field(&r, i));
}

// Gives every text field of a record the same text.
inline void setAllTexts(const MemberInfo& m, void* rec, const Text& text) {
    for (int i = 0; i < static_cast<int>(m.fields.size()); ++i)
        if (m.fields[i].kind == Kind::String) fieldOf<Text>(m, rec, i) = text;
}

}  // namespace filler::testing
