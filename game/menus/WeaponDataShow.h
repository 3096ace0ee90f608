// Three stat bars of one weapon-table row, titled by the weapon's kind (gun: power, cool-down,
// magazine; laser: damage, recovery, energy; missile: damage, cool-down time, magazine), and
// optionally a second set for the same weapon one grade higher: a display marked isUpgradeInfo,
// given a row, draws the row one grade below in its main bars and the given row in its gain bars,
// which stand a little longer at equal values. Used by the weapon chooser and its upgrade dialog.
#pragma once

#include <array>
#include <memory>

#include "core/Behaviour.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"

struct PlayerWeapon;
struct WeaponStruct;

class WeaponDataShow : public hv::Behaviour {
public:
    static constexpr int maxPowerNum = 16000;
    static constexpr int maxGunMagazine_01 = 1500;
    static constexpr int maxGunMagazine_02 = 30;
    static constexpr int maxGunCDTime = 25;
    static constexpr int maxLaserDamage = 12000;
    static constexpr int maxLaserRecovery = 5;
    static constexpr int maxLaserEnergy = 8;
    static constexpr int maxMissileDamage = 10000;
    static constexpr int maxMissileCDTime = 16;
    static constexpr int maxMissileMagazine = 12;

    hv::Ref<hv::UISprite> weaponData_01, weaponData_02, weaponData_03;
    hv::Ref<hv::UISprite> weaponData_up_01, weaponData_up_02, weaponData_up_03;
    hv::Ref<hv::UILabel> weaponDataInfo_01, weaponDataInfo_02, weaponDataInfo_03;
    hv::Ref<hv::UILabel> distance;
    float baseWeaponSpriteLength = 86.0f;
    float maxWeaponSpriteLength = 130.0f;
    bool isUpgradeInfo = false;

    void setWeaponShow(const std::shared_ptr<PlayerWeapon>& weapon);
    void setWeaponShow(const std::shared_ptr<WeaponStruct>& row);
    bool setGunDataShow(const std::shared_ptr<WeaponStruct>& row);
    bool setLaserDataShow(const std::shared_ptr<WeaponStruct>& row);
    bool setMissileDataShow(const std::shared_ptr<WeaponStruct>& row);

    // The three shares (0..1) that a row's bars show, by its kind; false for another kind.
    static bool shares(const WeaponStruct& row, std::array<float, 3>& out);
    // The width of a bar at a share, and of a gain bar (longer by 5 % of the full length).
    int barWidth(float share) const;
    int gainBarWidth(float share) const;

    void fields(hv::Fields& f) override;

private:
    bool drawKind(const std::shared_ptr<WeaponStruct>& row, const std::array<const char*, 3>& titles);
};
