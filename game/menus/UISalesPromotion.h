// The limited-time offer: three gift packages sold one after the other in timed windows, with
// its panel, and the teaser (UISalePush) that the result panels may put over themselves. Every
// initialisation switches the offer off, so it never runs: the panel never opens, the teaser
// closes itself at once, and the main menu and the shop hide their ways to it. The purchase
// flags are still read (and raised for a player who owns the missile or the robot of a package).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/Behaviour.h"
#include "ui/UIButton.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"

class UISalesPromotion : public hv::Behaviour {
public:
    enum class SellGoodsType { Diamond = 1, Gold = 2, Robot = 3, Missile = 4 };

    struct GiftPackage {
        float offInfo = 0;  // percent off
        float nowPrice = 0;  // money
        SellGoodsType saleGoodsType = SellGoodsType::Diamond;
        int saleGoodsNum = 0;
        SellGoodsType giftGoodsType = SellGoodsType::Gold;
        int giftGoodsNum = 0;
        bool isADFree = false;
        std::int64_t timeLimit = 0;  // seconds
    };

    static constexpr int SECONDSOFHOUR = 3600;
    static constexpr int playerMissileId = 20;  // owning this weapon nature marks package 1 bought
    static constexpr int playerRobotId = 6;     // owning this robot group marks package 2 bought
    static constexpr int giftPackageCount = 3;
    static inline int currentGiftPackageIndex = 0;  // -1 when no window is open
    static inline bool isStartSalePromotion = false;
    static inline bool isEndSalePromotion = false;
    static const std::array<GiftPackage, 3> giftPackages;
    static inline std::array<std::int64_t, 4> giftPackageStartTime{};
    static inline std::array<int, 4> isOverGiftPackagePurchase{};

    static UISalesPromotion* Instance();

    // Loads the purchase flags and switches the offer off.
    static void Init();
    // Package 1..3 bought: its flag saved; buying package 1 or 2 starts the next window now.
    static void setOverGiftPackagePurchase(int index);
    // An offer window runs and has not ended.
    static bool running() { return isStartSalePromotion && !isEndSalePromotion; }
    // The countdown text of the current package's window ("hh:mm:ss"), or "" when no window of
    // an unbought package holds now.
    static std::string timeLeftText(std::int64_t now);
    static std::string purchaseKey(int number);   // "ISOVERGIFTPACKAGEPURCHASE" + number
    static std::string startTimeKey(int index);   // "GIFTPACKAGESTARTTIME" + index

    hv::Ref<hv::UIButton> btnPurchase, btnExit;
    hv::Ref<hv::UILabel> nowPrice;
    hv::Ref<hv::GameObject> ADFree;
    hv::Ref<hv::GameObject> saleParent;
    hv::Ref<hv::UISprite> salePicture;
    hv::Ref<hv::UILabel> saleGoodsNum;
    hv::Ref<hv::GameObject> saleGoodsType;
    hv::Ref<hv::UISprite> giftPicture;
    hv::Ref<hv::UILabel> giftGoodsNum;
    hv::Ref<hv::GameObject> giftGoodsType;
    hv::Ref<hv::GameObject> saleRobotParent;
    hv::Ref<hv::UILabel> saleRobotGoodsNum;
    hv::Ref<hv::GameObject> saleRobotGoodsType;
    hv::Ref<hv::UILabel> timeShow;

    void OnClickPurchase() {}
    void OnClickExit();

    void awake() override;
    void update() override;
    void fields(hv::Fields& f) override;

private:
    void show();
};

class UISalePush : public hv::Behaviour {
public:
    static UISalePush* Instance();

    hv::Ref<hv::UIButton> btnExit, btnSale;

    void OnClickExit();
    void OnClickSale();

    void awake() override;
    void start() override;
    void update() override;
    void fields(hv::Fields& f) override;

private:
    void close();
};
