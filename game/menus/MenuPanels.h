// The open menu panels: one instance slot per kind of panel (foundation/state/Singleton.h), set
// by the panel when it is created, and the few operations that the panel factory and other
// screens call on a panel without including its header (its class registers them once). The factory and the screens call each other in both
// directions; meeting here keeps their files free of include circles.
//
// A slot reads as empty once its panel's object has been destroyed (at the end of the frame in
// which destroy was called), or at once when a handler clears it.
#pragma once

#include "core/Behaviour.h"

enum class MenuPanel {
    Main,
    ChangeLevel,
    LevelChapter,
    LevelStart,
    ChapterReward,
    RobotHouse,
    RobotsShow,
    WeaponsShow,
    SpecialEquipsShow,
    RobotUpgrade,
    WeaponUpgrade,
    SpecialEquipUpgrade,
    Setting,
    Credits,
    Exit,
    PromptInfo,
    Shop,
    PurchaseGold,
    EveryDayTask,
    SevenDayLoad,
    SalesPromotion,
    SalePush,
    Rate,
    PlayerInfo,  // the player header created last (not opened by the factory)
    Count
};

// What a panel's class registers: switching the panel's buttons on and off (the level
// selection's pair cascades to its chapter view, isSelf true) and rebuilding it from the state.
struct MenuPanelOps {
    void (*enableUI)(hv::Behaviour& panel) = nullptr;
    void (*disableUI)(hv::Behaviour& panel) = nullptr;
    void (*refresh)(hv::Behaviour& panel) = nullptr;
};

class MenuPanels {
public:
    // The live panel of a kind, or nullptr.
    static hv::Behaviour* get(MenuPanel kind);
    template <class T>
    static T* get(MenuPanel kind) {
        return dynamic_cast<T*>(get(kind));
    }
    static bool isOpen(MenuPanel kind) { return get(kind) != nullptr; }
    static void set(MenuPanel kind, hv::Behaviour* panel);
    static void clear(MenuPanel kind) { set(kind, nullptr); }
    // The panel's object is destroyed at the end of the frame; its slot is left to empty then.
    static void destroy(MenuPanel kind);

    static void setOps(MenuPanel kind, MenuPanelOps ops);
    // The usual registration: T's own enableUI and disableUI, and an optional rebuild.
    template <class T>
    static void setSwitches(MenuPanel kind, void (*refresh)(hv::Behaviour&) = nullptr) {
        MenuPanelOps ops;
        ops.enableUI = [](hv::Behaviour& b) { static_cast<T&>(b).enableUI(); };
        ops.disableUI = [](hv::Behaviour& b) { static_cast<T&>(b).disableUI(); };
        ops.refresh = refresh;
        setOps(kind, ops);
    }
    // The registered operation on the open panel; false when the panel is closed or has none.
    static bool enableUI(MenuPanel kind);
    static bool disableUI(MenuPanel kind);
    static bool refresh(MenuPanel kind);

    static const char* name(MenuPanel kind);

private:
    using Op = void (*)(hv::Behaviour&);
    static bool call(MenuPanel kind, Op MenuPanelOps::*op);

public:
    // The chapter the chapter view shows (UILevelChapter.nChapter), written by the factory.
    static inline int levelChapterNumber = 1;
};
