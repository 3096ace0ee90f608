// The one way the menus sell: buying a robot, a weapon or a chip, upgrading a robot, a weapon or
// a chip, and the shop's gold packs paid with diamonds all pass here. An offer is checked (the
// grade it needs, then the balance of its currency), charged, granted and reported, the price and
// the item stored as one change of progress; a refused offer changes nothing and its screen opens
// the prompt that says why.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "foundation/data/GameTypes.h"
#include "foundation/platform/FlurryRecordControl.h"

namespace hangar {

// A price's currency: 1 gold, anything else diamonds.
MoneyType currency(int moneyType);
int balance(MoneyType type);
// Charges a whole price in one currency: true when paid; a refusal (too little, a negative
// price) leaves the balance and its stored value as they were.
bool charge(MoneyType type, int price);
// The refusal text of a currency (the panel factory's "not enough gold" or "not enough diamond").
const std::string& shortOf(MoneyType type);

struct Offer {
    Offer(MoneyType money, int price) : money(money), price(price) {}
    // The grade the item needs, where the screen sells it below that grade too (a screen whose
    // button stays locked until the grade gates nothing here).
    Offer& needingGrade(int grade) {
        unlockGrade = grade;
        return *this;
    }
    // The Store analytics event of a purchase, its value the item's group; upgrades send none.
    Offer& reporting(FlurryStoreNameID event, int itemGroup) {
        storeEvent = event;
        group = itemGroup;
        return *this;
    }

    MoneyType money;
    int price;
    std::optional<int> unlockGrade;
    std::optional<FlurryStoreNameID> storeEvent;
    int group = 0;
};

enum class Refusal { None, Grade, Money };

// Whether an offer would sell now, changing nothing: Grade below its grade, Money short of its
// price or at a negative one (logged: no table holds one), None otherwise.
Refusal check(const Offer& offer);

// Sells an offer: when check refuses, or the charge does, nothing changes and the refusal is
// returned; otherwise the price is charged, grant gives the item (and sets whatever else belongs
// to the purchase, such as a tutorial flag), all of it stored as one change, and the Store event
// is sent. Paid first: the item is granted only once its price is taken.
Refusal sell(const Offer& offer, const std::function<void()>& grant);

// Opens the prompt of a refusal: "not enough grade", or the text of the currency that is short;
// with pointShop the shop it may lead to opens on that currency.
void prompt(Refusal refusal, MoneyType money, bool pointShop = false);

}  // namespace hangar
