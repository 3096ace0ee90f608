/*
 * Turns a weapon-table row into titled stat bars by scaling each stat to a share of a fixed
 * maximum and each share to a sprite width. A saved weapon is first resolved to its table row,
 * which then picks the drawing method for its kind; all three kinds end in drawKind. On an upgrade
 * display, setWeaponShow steps one grade down and drawKind steps one grade up again, so the gain
 * bars show the row first given. The isUpgradeInfo flag therefore has to be set before a row is
 * passed in.
 */
#include "menus/WeaponDataShow.h"

#include <algorithm>

#include "core/Fields.h"
#include "core/Registry.h"
#include "foundation/data/DesignTables.h"
#include "foundation/data/SavedProgress.h"
#include "menus/MenuWidgets.h"

using namespace hv;

HV_REGISTER_COMPONENT(WeaponDataShow);

namespace {
// Values outside 0..max are clamped, so a stat above its maximum only fills the bar; a maximum of
// 0 gives 0 instead of a division by zero.
float share(float value, float max) { return max > 0.0f ? std::clamp(value, 0.0f, max) / max : 0.0f; }

// The row of the same weapon nature at another grade, or none.
std::shared_ptr<WeaponStruct> sibling(const WeaponStruct& row, int gradeStep) {
    return WeaponData::getWeaponData(WeaponData::getWeaponID(row.groupID, row.gradeID + gradeStep));
}

// The order matches the shares that shares() writes, since drawKind pairs title and bar by index.
constexpr std::array<const char*, 3> kGunTitles = {"Power", "ColdDown", "Magazine"};
constexpr std::array<const char*, 3> kLaserTitles = {"Damage", "Recovery", "Energy"};
constexpr std::array<const char*, 3> kMissileTitles = {"Damage", "CDTime", "Magazine"};
}  // namespace

void WeaponDataShow::fields(Fields& f) {
    f("weaponData_01", weaponData_01);
    f("weaponData_02", weaponData_02);
    f("weaponData_03", weaponData_03);
    f("weaponData_up_01", weaponData_up_01);
    f("weaponData_up_02", weaponData_up_02);
    f("weaponData_up_03", weaponData_up_03);
    f("weaponDataInfo_01", weaponDataInfo_01);
    f("weaponDataInfo_02", weaponDataInfo_02);
    f("weaponDataInfo_03", weaponDataInfo_03);
    f("distance", distance);
    f("baseWeaponSpriteLength", baseWeaponSpriteLength);
    f("maxWeaponSpriteLength", maxWeaponSpriteLength);
    f("isUpgradeInfo", isUpgradeInfo);
}

bool WeaponDataShow::shares(const WeaponStruct& row, std::array<float, 3>& out) {
    switch (row.weaponType) {
        case 1: {
            // Models above 4 fire twin rounds: their power counts each round twice.
            const long long damage = row.weaponModelID > 4 ? 2LL * row.weaponDamage : row.weaponDamage;
            // Reload time is inverted so that a quicker gun gets a longer bar: 5 of 25 gives 0.8.
            // The magazine's scale depends on the model: 15 rounds fill half the bar when it fires
            // shells, 0.01 of it otherwise.
            out = {share(static_cast<float>(damage * row.shootSpeed), maxPowerNum),
                   1.0f - share(row.reloadTime, maxGunCDTime),
                   share(static_cast<float>(row.magazineSize),
                         WeaponData::firesShells(row.weaponModelID) ? maxGunMagazine_02 : maxGunMagazine_01)};
            return true;
        }
        case 2:
            out = {share(static_cast<float>(row.weaponDamage), maxLaserDamage),
                   share(static_cast<float>(row.shootSpeed), maxLaserRecovery),
                   share(static_cast<float>(row.magazineSize), maxLaserEnergy)};
            return true;
        case 3:
            // Reload time is not inverted here, unlike the gun's: 4 of 16 gives 0.25.
            out = {share(static_cast<float>(row.weaponDamage), maxMissileDamage), share(row.reloadTime, maxMissileCDTime),
                   share(static_cast<float>(row.magazineSize), maxMissileMagazine)};
            return true;
        default: return false;
    }
}

// With the default lengths a share of 0 is still 86 wide, 0.5 gives 151 and 1 gives 216.
int WeaponDataShow::barWidth(float s) const { return static_cast<int>(baseWeaponSpriteLength + s * maxWeaponSpriteLength); }

int WeaponDataShow::gainBarWidth(float s) const {
    // The extra is truncated on its own: 5 % of 130 is 6.5, so 6 is added and a share of 0.5 gives
    // 157.
    return barWidth(s) + static_cast<int>(maxWeaponSpriteLength * 0.05f);
}

void WeaponDataShow::setWeaponShow(const std::shared_ptr<PlayerWeapon>& weapon) {
    if (weapon) setWeaponShow(WeaponData::getWeaponData(weapon->weaponID));
}

void WeaponDataShow::setWeaponShow(const std::shared_ptr<WeaponStruct>& given) {
    std::shared_ptr<WeaponStruct> row = given;
    if (row && isUpgradeInfo) row = sibling(*row, -1);
    // Also reached when an upgrade display is given a row with no lower grade; the previous
    // contents then stay.
    if (!row) return;
    if (UILabel* range = distance.get()) range->setText(std::to_string(row->distanceAlive) + " m");
    switch (row->weaponType) {
        case 1: setGunDataShow(row); break;
        case 2: setLaserDataShow(row); break;
        case 3: setMissileDataShow(row); break;
        default: break;
    }
}

bool WeaponDataShow::setGunDataShow(const std::shared_ptr<WeaponStruct>& row) { return drawKind(row, kGunTitles); }
bool WeaponDataShow::setLaserDataShow(const std::shared_ptr<WeaponStruct>& row) { return drawKind(row, kLaserTitles); }
bool WeaponDataShow::setMissileDataShow(const std::shared_ptr<WeaponStruct>& row) { return drawKind(row, kMissileTitles); }

bool WeaponDataShow::drawKind(const std::shared_ptr<WeaponStruct>& row, const std::array<const char*, 3>& titles) {
    if (!row) return false;
    std::array<float, 3> s{};
    // Computed before any widget is touched, so a row of an unknown kind leaves titles and bars as
    // they were.
    if (!shares(*row, s)) return false;
    UILabel* labels[] = {weaponDataInfo_01.get(), weaponDataInfo_02.get(), weaponDataInfo_03.get()};
    UISprite* bars[] = {weaponData_01.get(), weaponData_02.get(), weaponData_03.get()};
    for (size_t i = 0; i < 3; ++i) {
        menu::setText(labels[i], titles[i]);
        if (bars[i]) bars[i]->setWidth(barWidth(s[i]));
    }
    if (!isUpgradeInfo) return true;
    std::shared_ptr<WeaponStruct> next = sibling(*row, 1);
    std::array<float, 3> up{};
    // Without a higher grade the gain bars keep their old widths; the result is still true because
    // the main bars were drawn.
    if (!next || !shares(*next, up)) return true;
    UISprite* gains[] = {weaponData_up_01.get(), weaponData_up_02.get(), weaponData_up_03.get()};
    for (size_t i = 0; i < 3; ++i)
        if (gains[i]) gains[i]->setWidth(gainBarWidth(up[i]));
    return true;
}
