// The shop pop-up: a gold tab of gold packs paid with diamonds (bought through the confirmation
// UIPurchaseGold) and a diamond tab of diamond packs with money prices, which sell nothing (no
// money purchase exists). The tab shown is remembered across openings (currentType).
#pragma once

#include <memory>
#include <vector>

#include "core/Behaviour.h"
#include "core/Coroutine.h"
#include "foundation/data/DesignTables.h"
#include "foundation/data/GameTypes.h"
#include "ui/UIButton.h"
#include "ui/UILabel.h"

class UIShop : public hv::Behaviour {
public:
    static constexpr int COMMODITY_QUANTITY = 6;
    static inline MoneyType currentType = MoneyType::Diamond;
    static UIShop* instance();

    hv::Ref<hv::UIButton> btnExit, btnDiamond, btnGold, btnAdvertisement;
    std::vector<hv::Ref<hv::UIButton>> btnShopDiamonds, btnShopGolds;
    hv::Ref<hv::GameObject> btnDiamondControl, btnGoldControl;
    std::shared_ptr<PriceGoldStruct> currentPriceGold;
    bool isOpenAdvertisement = false;
    RecordList<PriceDiamondStruct> priceDiamonds;
    RecordList<PriceGoldStruct> priceGolds;

    void initButtonShop();
    void disableUI();
    void enableUI();

    void OnClickExit();
    void OnClickGold();
    void OnClickDiamond();
    void OnClickAdvertisement();
    void OnClickButtonDiamonds() {}
    void OnClickButtonGlods(hv::GameObject* button);
    void Destroy();

    void awake() override;
    void fields(hv::Fields& f) override;

private:
    hv::Coroutine showSalePush();
    void setPacks(bool on);
};

class UIPurchaseGold : public hv::Behaviour {
public:
    static UIPurchaseGold* instance();

    hv::Ref<hv::UIButton> btnExit, btnSure;
    hv::Ref<hv::UILabel> diamondNumInfo;

    void OnClickSure();
    void OnClickExit();
    void Destroy();

    void awake() override;
    void fields(hv::Fields& f) override;
};
