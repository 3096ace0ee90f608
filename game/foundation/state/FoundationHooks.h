// The foundation's hook slots (the mechanism is in HookSlots.h): calls from a folder of the
// foundation into a folder or floor above it, and the seams that tests and tools replace.
// Each slot says who calls it and who fills it.
#pragma once

#include <cstdint>
#include <string>

#include "core/Transform.h"
#include "foundation/data/GameTypes.h"
#include "foundation/state/HookSlots.h"
#include "math/Math.h"

struct FoundationHooks : HookSlots {
    // The start-up load (state/GameData::init) into platform/.
    static inline constinit Slot<void()> taskControlInit = nullptr;  // TaskControl: saved missions and counters
    static inline constinit Slot<void()> flurryInit = nullptr;  // FlurryRecordControl: analytics once-flags
    static inline constinit Slot<void()> dateTimeInit = nullptr;  // DateTimeControl: the day check

    // state/ (GameData, LoadingControl) into platform/FlurryRecordControl: title, name, value.
    static inline constinit Slot<void(FlurryTitleID, int, int)> flurryRecord = nullptr;
    // state/GameData into platform/Platform.
    static inline constinit Slot<void(bool)> setNotificationStatus = nullptr;
    // state/GameEventListening into platform/Platform.
    static inline constinit Slot<void()> setNotificationAlarm = nullptr;
    // state/GameData (OpenMusic, CloseMusic) into scene/PlayMusicControl.
    static inline constinit Slot<void()> playMusic = nullptr;
    static inline constinit Slot<void()> stopMusic = nullptr;
    // state/LoadingControl into scene/SenceEffectControl.
    static inline constinit Slot<void()> sceneEffectInit = nullptr;

    // scene/ (PlaySoundControl, SoundPools) into the battle, filled by the player's robot
    // (RobotControl.instance and RobotControl.thisPosition): its transform or nullptr, and
    // the position it recorded this frame.
    static inline constinit Slot<hv::Transform*()> playerRobot = nullptr;
    static inline constinit Slot<hv::Vector3()> playerRobotPosition = nullptr;
    // scene/SenceControl into the menus, filled by the panel factory (UIControlLevel.createLoading).
    static inline constinit Slot<void()> createLoading = nullptr;

    // Seams filled by tests and tools. platform/DeviceClock: the device clock in seconds
    // since the start of year 1. platform/Platform: watches the analytics sink.
    static inline constinit Slot<std::int64_t()> clock = nullptr;
    using AnalyticsEvent = void(const std::string& title, const std::string& name, const std::string& value);
    static inline constinit Slot<AnalyticsEvent> analyticsObserver = nullptr;

    static hv::Transform* robot() { return ask(playerRobot, static_cast<hv::Transform*>(nullptr)); }
    static hv::Vector3 robotPosition() {
        if (playerRobotPosition) return playerRobotPosition();
        hv::Transform* t = robot();
        return t ? t->position() : hv::Vector3::zero;
    }
};
