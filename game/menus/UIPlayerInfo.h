// The player header that the level selection and the hangar screens each carry: grade,
// experience bar, gold and diamonds, and the button to the shop. The header created last is the
// one the other screens refresh (through its panel slot).
#pragma once

#include "core/Behaviour.h"
#include "foundation/data/GameTypes.h"
#include "ui/UIButton.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"

class UIPlayerInfo : public hv::Behaviour {
public:
    static UIPlayerInfo* instance();
    // A new header from its template, hung under screen at scale 1; nullptr without a template.
    static UIPlayerInfo* createUnder(hv::Transform& screen);

    hv::Ref<hv::UILabel> labelGrade, labelExperience, labelGold, labelDiamond;
    hv::Ref<hv::UIButton> btnShop;      // the diamond shop button (plays its sound only)
    hv::Ref<hv::UIButton> btnShopGold;  // the gold shop button
    hv::Ref<hv::UISprite> experienceSprite;
    int baseExperienceWidth = 30;
    int maxExperienceWidth = 170;

    // Shows grade, experience, gold and diamonds as they stand.
    void init();
    void disableUI();
    void enableUI();

    void OnClickShopGold();
    void OnClickShop();
    // A rewarded video for 10 diamonds; bound to no button.
    void AddCoinsZq();
    static void AddReward();
    void Destroy();

    // The bar's width for an experience of exp out of need: base plus the share of the full
    // width, truncated, never beyond base + full width (nor below base).
    static int experienceBarWidth(int exp, int need, int base, int full);

    void awake() override;
    void fields(hv::Fields& f) override;

private:
    void openShop(MoneyType type);
};
