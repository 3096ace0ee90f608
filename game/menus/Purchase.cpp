/*
 * Turns an offer into a purchase in a fixed order: check, charge, grant, report. The balances live
 * in GameData, and money type picks which one is read, reduced and named in a refusal. sell only
 * returns a refusal; the screen passes it to prompt to show it.
 */
#include "menus/Purchase.h"

#include "base/Log.h"
#include "foundation/state/GameData.h"
#include "menus/Dialogs.h"
#include "menus/UIControlLevel.h"
#include "platform/Commit.h"

namespace hangar {

MoneyType currency(int moneyType) { return moneyType == 1 ? MoneyType::Gold : MoneyType::Diamond; }
int balance(MoneyType type) { return type == MoneyType::Gold ? GameData::goldNum : GameData::diamondNum; }

bool charge(MoneyType type, int price) {
    return type == MoneyType::Gold ? GameData::ReduceGold(price) : GameData::ReduceDiamond(price);
}

const std::string& shortOf(MoneyType type) {
    return type == MoneyType::Gold ? UIControlLevel::strGoldInfo : UIControlLevel::strDiamond;
}

// Grade comes first, so an offer failing on both counts reports Grade. A grade equal to the needed
// one passes, and a balance of 500 buys at 500 but not at 501.
Refusal check(const Offer& offer) {
    if (offer.unlockGrade && GameData::gradeNum < *offer.unlockGrade) return Refusal::Grade;
    // Must precede the balance test: a balance of 0 is not less than -5, so a negative price would
    // otherwise pass as payable.
    if (offer.price < 0) {
        hv::Log::warning(hv::str("hangar: a negative price (", offer.price,
                                 offer.money == MoneyType::Gold ? " gold" : " diamonds", ") sells nothing"));
        return Refusal::Money;
    }
    return balance(offer.money) < offer.price ? Refusal::Money : Refusal::None;
}

Refusal sell(const Offer& offer, const std::function<void()>& grant) {
    // Checked before the change opens, so a refusal stores nothing at all.
    if (const Refusal refused = check(offer); refused != Refusal::None) return refused;
    hv::Commit::Scope change;
    if (!charge(offer.money, offer.price)) return Refusal::Money;
    if (grant) grant();
    if (offer.storeEvent)
        FlurryRecordControl::FlurryRecord(FlurryTitleID::Store, static_cast<int>(*offer.storeEvent), offer.group);
    return Refusal::None;
}

void prompt(Refusal refusal, MoneyType money, bool pointShop) {
    if (refusal == Refusal::None) return;
    if (refusal == Refusal::Grade) {
        UIPromptInfo::strInfo = UIControlLevel::strGradeInfo;
    } else {
        UIPromptInfo::strInfo = shortOf(money);
        if (pointShop) GameData::shopMoneyType = money;
    }
    if (UIControlLevel* f = UIControlLevel::instance()) f->createPromptInfo();
}

}  // namespace hangar
