/*
 * Puts a controllable clock and an analytics recorder in place, clears the static game state and
 * builds the engine, then takes it down again. The hooks capture nothing and reach the running
 * test through current_, so that pointer must be valid whenever a hook can fire.
 */
#include "Fixture.h"

#include "game/FoundationStatics.h"

#include <ostream>

#include "foundation/platform/AdsController.h"
#include "foundation/platform/DateTimeControl.h"
#include "foundation/platform/FlurryRecordControl.h"
#include "foundation/platform/Platform.h"
#include "foundation/platform/TaskControl.h"
#include "foundation/state/FoundationHooks.h"
#include "foundation/state/GameData.h"
#include "foundation/state/Globals.h"

std::ostream& operator<<(std::ostream& os, const Event& e) { return os << e.title << "/" << e.name << "/" << e.value; }

std::int64_t Foundation2Test::noonOfDay(int d) { return noonOfTestDay(d); }

void Foundation2Test::resetStatics() { resetFoundationStatics(); }

void Foundation2Test::SetUp() {
    // The day and current_ are set before the harness exists, so a clock read during engine start
    // gets noon of day 0.
    setDay(0);
    current_ = this;
    FoundationHooks::clock = [] { return current_->now_; };
    FoundationHooks::analyticsObserver = [](const std::string& t, const std::string& n, const std::string& v) {
        current_->events.push_back({t, n, v});
    };
    resetStatics();
    harness_ = std::make_unique<hv::testing::Harness>(options());
}

void Foundation2Test::restart() {
    resetStatics();
    harness_->restart();
}

void Foundation2Test::TearDown() {
    // The engine goes first, while the hooks and current_ still work for anything its shutdown
    // calls.
    harness_.reset();
    FoundationHooks::clock = nullptr;
    FoundationHooks::analyticsObserver = nullptr;
    current_ = nullptr;
    resetStatics();
}
