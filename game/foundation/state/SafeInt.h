// An integer kept as value = real + a random offset, so it does not sit in memory as itself.
#pragma once

#include <string>

#include "math/Random.h"

struct SafeInt {
    int offset = 0;
    int value = 0;

    SafeInt() : SafeInt(0) {}
    explicit SafeInt(int real) : offset(hv::Random::rangeInclusive(-100000, 99999)), value(real + offset) {}

    int GetValue() const { return value - offset; }
    operator int() const { return GetValue(); }
    SafeInt operator+(const SafeInt& o) const { return SafeInt(GetValue() + o.GetValue()); }
    SafeInt& operator++() { return *this = SafeInt(GetValue() + 1); }
    SafeInt& operator--() { return *this = SafeInt(GetValue() - 1); }
    void Dispose() { offset = value = 0; }
    std::string ToString() const { return std::to_string(GetValue()); }
};
