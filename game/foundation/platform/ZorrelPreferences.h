// The publisher's preference store: the sale end time, sale purchases and coins; and its
// purchase behaviour, which does nothing.
#pragma once

#include <cstdint>
#include <string>

#include "core/Behaviour.h"

class ZorrelPreferences {
public:
    static constexpr std::int64_t DAY = 864000000000;  // ticks of 100 ns

    static void init();
    // Seconds until the sale ends (negative once it is over).
    static std::int64_t GetTimeOnSaleLeft();
    static int GetOnSaleBuyCount();
    static void SetOnSaleBuyCount(int count);
    static void AddCoins(int coins);
    static int GetUserCoins();
    static void SaveCoins();
    static void resetState() { initialised_ = false; }

private:
    static void ensureInit();
    static inline bool initialised_ = false;
    static inline std::int64_t timeOnSale_ = 0;
    static inline int onSaleBuyCount_ = 0;
    static inline int userCoins_ = 0;
};

class ZorrelPurchase : public hv::Behaviour {
public:
    void Purchase(const std::string&) {}
};
