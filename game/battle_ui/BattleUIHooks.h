// The battle screens' hook slots (the mechanism is in foundation/state/HookSlots.h): calls from
// the battle panels into the menus above them. The panel factory (menus/UIControlLevel) and the
// offer (menus/UISalesPromotion) fill them; empty slots answer "nothing opened" and "no offer".
#pragma once

#include "foundation/state/HookSlots.h"

struct BattleUIHooks : HookSlots {
    // The victory panel's first win of level 1 opens the rate dialog (UIControlLevel.createRate);
    // true when a dialog is open afterwards. Called by UIPlaySuccess.
    static inline constinit Slot<bool()> createRate = nullptr;
    // The offer teaser (UIControlLevel.createSalePush); true when it is open afterwards. Called by
    // UIPlaySuccess and UIPlayFail.
    static inline constinit Slot<bool()> createSalePush = nullptr;
    // UISalesPromotion.Init, then whether an offer runs (started and not ended). Called by
    // UIPlaySuccess and UIPlayFail.
    static inline constinit Slot<bool()> salePromotionRunning = nullptr;

    static bool openRate() { return ask(createRate, false); }
    static bool openSalePush() { return ask(createSalePush, false); }
    static bool offerRunning() { return ask(salePromotionRunning, false); }
};
