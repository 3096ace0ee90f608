/*
 * Plays interface and world sounds from an object that rides on the main camera. start builds a
 * table from sound id to AudioSource out of the PlaySoundSign components it finds, while sounds
 * requested with a Transform go to pools of one-shot or looping sounds. One-shots and positioned
 * table sounds are placed around the camera, in the direction they have from the robot but at a
 * shortened distance. Playing needs GameData::isSoundOpen, and world sounds also need a robot.
 */
#include "foundation/scene/PlaySoundControl.h"

#include "core/Fields.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "foundation/scene/SoundPools.h"
#include "foundation/state/FoundationHooks.h"
#include "foundation/state/GameData.h"

using namespace hv;

HV_REGISTER_COMPONENT(PlaySoundSign);
HV_REGISTER_COMPONENT(PlaySoundControl);

void PlaySoundSign::fields(Fields& f) {
    f("soundID", soundID);
    f("thisAudioSorce", thisAudioSorce);
}

void PlaySoundControl::fields(Fields& f) {
    f("unGunFireSoundControl", unGunFireSoundControl);
    f("gunFireShellSoundControl", gunFireShellSoundControl);
    f("missileFireSoundControl", missileFireSoundControl);
    f("hitBulletSoundControl", hitBulletSoundControl);
    f("hitLaserSoundControl", hitLaserSoundControl);
    f("hitMissileSoundControl", hitMissileSoundControl);
    f("laserFireSoundControl", laserFireSoundControl);
    f("fireBurnSoundControl", fireBurnSoundControl);
    f("engineerWalkSoundControl", engineerWalkSoundControl);
    f("bossMoveWheelsSoundControl", bossMoveWheelsSoundControl);
    f("bossMoveFlySoundControl", bossMoveFlySoundControl);
}

// The override has to call the base awake itself. Binding the name here lets UIStarsPlaySound
// invoke it with a delay.
void PlaySoundControl::awake() {
    SingletonDontDestroy<PlaySoundControl>::awake();
    bindInvoke("starPlaySound", [this] { starPlaySound(); });
}

void PlaySoundControl::start() {
    mainCamera = Camera::main();
    std::vector<PlaySoundSign*> signs = gameObject().getComponentsInChildren<PlaySoundSign>();
    for (PlaySoundSign* s : signs) {
        int id = static_cast<int>(s->soundID);
        // Slot 0 stays unused, and source() rejects ids below 1 in the same way. Ids past the
        // table are skipped; the table does not grow.
        if (id < 1 || id >= static_cast<int>(myDictionarySound.size())) continue;
        // The first sign with a source wins; a sign whose source is unset leaves the slot free for
        // a later one.
        if (myDictionarySound[static_cast<size_t>(id)]) continue;  // each id once
        myDictionarySound[static_cast<size_t>(id)] = s->thisAudioSorce;
    }
    follow();
}

void PlaySoundControl::lateUpdate() { follow(); }

// The cached camera is looked up again once it is gone or inactive. With no camera at all the
// object's own position is returned, so follow() leaves it in place.
Vector3 PlaySoundControl::cameraPosition() {
    Camera* cam = mainCamera.get();
    if (!cam || !cam->isActiveAndEnabled()) {
        mainCamera = Camera::main();  // the main camera of the scene now loaded
        cam = mainCamera.get();
    }
    return cam ? cam->transform().position() : transform().position();
}

void PlaySoundControl::follow() { transform().setPosition(cameraPosition()); }

AudioSource* PlaySoundControl::source(SoundID id) const {
    int i = static_cast<int>(id);
    if (i < 1 || i >= static_cast<int>(myDictionarySound.size())) return nullptr;
    return myDictionarySound[static_cast<size_t>(i)].get();
}

// Keeps the direction from robot to sound but maps the distance to 0..soundLength, measured from
// the camera. A sound at half of maxSoundDistance lands soundLength / 2 away, and anything beyond
// maxSoundDistance stays at soundLength; scale multiplies the result.
Vector3 PlaySoundControl::placementPoint(Vector3 p, float scale) {
    Vector3 r = FoundationHooks::robotPosition();
    Vector3 toSound = p - r;
    float d = toSound.magnitude();
    // At d = 0 there is no direction to normalise, so the sound sits on the camera.
    Vector3 offset = d > 0.0f ? toSound / d * (Mathf::Min(d, maxSoundDistance) / maxSoundDistance * soundLength) : Vector3::zero;
    return cameraPosition() + offset * scale;
}

void PlaySoundControl::PlaySound(SoundID soundID, bool isUISound) { PlaySound(soundID, cameraPosition(), isUISound); }

void PlaySoundControl::PlaySound(SoundID soundID, Vector3 playPosition, bool isUISound) {
    if (!GameData::isSoundOpen) return;
    AudioSource* a = source(soundID);
    if (!a) return;
    if (isUISound) {
        // Local zero puts the source back on its parent, since an earlier world sound may have
        // moved it. playPosition plays no part here.
        a->transform().setLocalPosition(Vector3::zero);
        a->play();
        return;
    }
    // placementPoint measures from the robot, so without one a world sound has no place.
    if (!FoundationHooks::robot()) return;
    a->transform().setPosition(placementPoint(playPosition));
    a->play();
}

// One-shots get a point fixed at the time of the call. Loops get the origin itself, which
// StopPlaySound later passes again to name the loop that should end.
void PlaySoundControl::PlaySound(SoundID soundID, Transform* soundOrigin) {
    if (!GameData::isSoundOpen || !soundOrigin || !FoundationHooks::robot()) return;
    Vector3 point = placementPoint(soundOrigin->position());
    auto oneShot = [&](const Ref<UnLoopSoundControl>& pool, Vector3 p) {
        if (UnLoopSoundControl* u = pool.get()) u->playSound(p);
    };
    auto looping = [&](const Ref<LoopSoundControl>& pool) {
        if (LoopSoundControl* l = pool.get()) l->playSound(soundOrigin);
    };
    switch (soundID) {
        case SoundID::BossMoveWheels: looping(bossMoveWheelsSoundControl); break;
        case SoundID::BossMoveFly: looping(bossMoveFlySoundControl); break;
        case SoundID::GunFire: oneShot(unGunFireSoundControl, point); break;
        case SoundID::GunFireShell: oneShot(gunFireShellSoundControl, point); break;
        case SoundID::LaserFire: looping(laserFireSoundControl); break;
        case SoundID::MissileFire: oneShot(missileFireSoundControl, point); break;
        case SoundID::HitBullet: oneShot(hitBulletSoundControl, point); break;
        // The factor 0.1 keeps the direction but brings missile hits ten times closer to the
        // camera: at most soundLength / 10 away.
        case SoundID::HitMissile: oneShot(hitMissileSoundControl, placementPoint(soundOrigin->position(), 0.1f)); break;
        case SoundID::FireBurn: looping(fireBurnSoundControl); break;
        case SoundID::EngineerWalk: looping(engineerWalkSoundControl); break;
        default: break;
    }
}

// The cases must match the looping ones in PlaySound; a loop added only there could not be stopped
// here. The sound setting is not checked, so running loops can be ended after sound is turned off.
void PlaySoundControl::StopPlaySound(SoundID soundID, Transform* soundOrigin) {
    Ref<LoopSoundControl>* pool = nullptr;
    switch (soundID) {
        case SoundID::BossMoveWheels: pool = &bossMoveWheelsSoundControl; break;
        case SoundID::BossMoveFly: pool = &bossMoveFlySoundControl; break;
        case SoundID::LaserFire: pool = &laserFireSoundControl; break;
        case SoundID::FireBurn: pool = &fireBurnSoundControl; break;
        case SoundID::EngineerWalk: pool = &engineerWalkSoundControl; break;
        default: return;
    }
    if (LoopSoundControl* l = pool->get()) l->stopPlaySound(soundOrigin);
}

void PlaySoundControl::StopPlaySound(SoundID soundID) {
    if (!GameData::isSoundOpen) return;
    if (AudioSource* a = source(soundID)) a->stop();
}

// The table is tried first. Without a source there, only EngineerWalk falls back to its pool, and
// other ids are ignored.
void PlaySoundControl::SetSoundSpeed(SoundID soundID, float pitchNum) {
    if (AudioSource* a = source(soundID)) {
        a->setPitch(pitchNum);
    } else if (soundID == SoundID::EngineerWalk) {
        if (LoopSoundControl* l = engineerWalkSoundControl.get()) l->setSoundSpeed(pitchNum);
    }
}

void PlaySoundControl::OnButtonPlaySound(GameObject*) { PlaySound(SoundID::UI_Button, true); }
void PlaySoundControl::OnUIChangePlaySound(GameObject*) { PlaySound(SoundID::UI_Change, true); }
void PlaySoundControl::OnUITagPlaySound(GameObject*) { PlaySound(SoundID::UI_Tag, true); }

// Plays at least one sound: 0 counts as 1, 2 gives delays 0 and 0.5, and 5 is clamped to 3.
void PlaySoundControl::UIStarsPlaySound(int starNum) {
    int n = Mathf::Clamp(starNum, 1, 3);
    static constexpr float delays[3] = {0.0f, 0.5f, 1.0f};
    // The string must equal the name bound in awake.
    for (int i = 0; i < n; ++i) invoke("starPlaySound", delays[i]);
}

void PlaySoundControl::starPlaySound() { PlaySound(SoundID::UI_Getstar, true); }
