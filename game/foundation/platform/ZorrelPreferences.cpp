/*
 * Caches the sale end, the sale purchase count and the coin balance from PlayerPrefs in static
 * fields. The accessors call ensureInit first, so the first use loads the store, and the setters
 * write through to it. After resetState the next access reads everything again.
 */
#include "foundation/platform/ZorrelPreferences.h"

#include <charconv>

#include "base/Log.h"
#include "core/Registry.h"
#include "foundation/platform/DeviceClock.h"
#include "platform/PlayerPrefs.h"

using namespace hv;

HV_REGISTER_COMPONENT(ZorrelPurchase);

namespace {
// The end is saved as decimal text, which init parses back. 2 * DAY is 1728000000000 ticks, or 48
// hours.
void storeSaleEnd(std::int64_t& field) {
    field = DeviceClock::nowTicks() + 2 * ZorrelPreferences::DAY;
    PlayerPrefs::setString("timeOnSale", std::to_string(field));
}
}  // namespace

void ZorrelPreferences::init() {
    initialised_ = true;
    if (PlayerPrefs::getInt("firstOpen", 1) == 1) {
        storeSaleEnd(timeOnSale_);
        PlayerPrefs::setInt("firstOpen", 0);
    }
    std::string text = PlayerPrefs::getString("timeOnSale", "");
    auto r = std::from_chars(text.data(), text.data() + text.size(), timeOnSale_);
    // The whole text must be a number: for "12x" parsing stops at the x, short of the end, and the
    // value is replaced.
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) {
        Log::error(str("preference timeOnSale holds '", text, "', not a time; the sale end is set again"));
        storeSaleEnd(timeOnSale_);
    }
    onSaleBuyCount_ = PlayerPrefs::getInt("OnSaleBuyCount", 0);
    userCoins_ = PlayerPrefs::getInt("UserCoins", 0);
}

void ZorrelPreferences::ensureInit() {
    if (!initialised_) init();
}

std::int64_t ZorrelPreferences::GetTimeOnSaleLeft() {
    ensureInit();
    // The result is cut toward zero, so 0 covers the last second before the end and the first one
    // after it.
    return (timeOnSale_ - DeviceClock::nowTicks()) / DeviceClock::TICKOFSECONDS;
}

int ZorrelPreferences::GetOnSaleBuyCount() {
    ensureInit();
    return onSaleBuyCount_;
}

void ZorrelPreferences::SetOnSaleBuyCount(int count) {
    ensureInit();
    onSaleBuyCount_ = count;
    PlayerPrefs::setInt("OnSaleBuyCount", count);
}

void ZorrelPreferences::AddCoins(int coins) {
    // Without the load, the sum would start from 0 and overwrite the saved balance.
    ensureInit();
    userCoins_ += coins;
    PlayerPrefs::setInt("UserCoins", userCoins_);
}

int ZorrelPreferences::GetUserCoins() {
    ensureInit();
    return userCoins_;
}

void ZorrelPreferences::SaveCoins() {
    ensureInit();
    PlayerPrefs::setInt("UserCoins", userCoins_);
}
