// The fire buttons of the weapon mounts and the flight cooldown. Each mount of the player's robot
// gets a button of its weapon's kind: a gun fires while held and shows bullets left or the reload,
// a laser fires while held and shows its energy (off while recharging), a launcher launches one
// salvo per press and is on only while an enemy is locked and it is not reloading. Each kind also
// runs its step of the first-battle tutorial. FlyReloadControl fills the flight or dash button
// with the cooldown and keeps it off until the cooldown is over.
#pragma once

#include <string>

#include "core/Behaviour.h"
#include "math/Math.h"

namespace hv {
class UIButton;
class UISprite;
}  // namespace hv
class WeaponEmitter;
class AIControl;

class WeaponSprite : public hv::Behaviour {
public:
    hv::Ref<hv::UIButton> thisButton;
    hv::Ref<hv::UISprite> LoadTimeSprite;  // the state fill, 0..1

    void setWeaponEmitter(WeaponEmitter* e);
    WeaponEmitter* emitter() const;
    // The picture of the child "Background".
    virtual void setBackground(const std::string& spriteName);
    // The lock state, every frame from the display (launchers only).
    virtual void isEnabelMissileEmitter(bool flag) {}

    void fields(hv::Fields& f) override;

protected:
    void setFill(float f);
    void switchButton(bool on);
    // The press starts the mount's emitter, the release stops it.
    void holdFire(bool press);
    // The press and release of thisButton.
    virtual void onPress(bool press) {}
    void awake() override;
    // A pointing hand under the button, at (0, 50) turned 130 degrees.
    hv::GameObject* makeHand();

    hv::Ref<WeaponEmitter> weaponEmitter;
};

// A tutorial target of level 1 (the driver's aiGunLead, aiMissileLead, aiFireLead): dead once it
// died, or once its object is gone after it had been assigned.
class LeadTarget {
public:
    bool dead(const hv::Ref<AIControl>& lead);

private:
    bool seen_ = false;
};

class WeaponBtnBullet : public WeaponSprite {
public:
    hv::Ref<hv::GameObject> handHint;
    bool isNewPlayerLeadGun = false;

    void setBackground(const std::string& spriteName) override { WeaponSprite::setBackground(spriteName); }
    void emitBullet(bool press);
    void newPlayerLeadGun();
    void OverNewPlayerLeadGun();
    void update() override;

protected:
    void onPress(bool press) override { emitBullet(press); }

private:
    LeadTarget lead_;
};

class WeaponBtnLaser : public WeaponSprite {
public:
    hv::Ref<hv::GameObject> handHint;
    bool isNewPlayerLead = false;

    void emitLaser(bool press);
    void newPlayerLeadLaser();
    void OverNewPlayerLeadLaser();
    void awake() override;
    void update() override;

protected:
    void onPress(bool press) override { emitLaser(press); }
};

class WeaponBtnMissile : public WeaponSprite {
public:
    hv::Ref<hv::GameObject> handHint;
    bool isNewPlayerLead = false;

    void isEnabelMissileEmitter(bool flag) override;
    void OnPressMissile(bool press);
    void newPlayerLeadMissile();
    void showHint();
    void OverNewPlayerLeadMissile();
    void awake() override;
    void update() override;

protected:
    void onPress(bool press) override { OnPressMissile(press); }

private:
    LeadTarget lead_;
};

class FlyReloadControl : public hv::Behaviour {
public:
    hv::Ref<hv::UISprite> spriteReloadTime;
    hv::Ref<hv::UIButton> thisButton;

    void update() override;
    void fields(hv::Fields& f) override;
};
