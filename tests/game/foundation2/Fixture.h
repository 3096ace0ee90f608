// Shared set-up: an engine on a fresh data folder, a controllable day clock and a clean
// in-memory game state.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "harness/Harness.h"

struct Event {
    std::string title, name, value;
    bool operator==(const Event& o) const { return std::tie(title, name, value) == std::tie(o.title, o.name, o.value); }
};
std::ostream& operator<<(std::ostream& os, const Event& e);

using hv::testing::makeResourceDir;

class Foundation2Test : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    hv::testing::Harness& h() { return *harness_; }
    // Options of the harness made in SetUp.
    virtual hv::testing::HarnessOptions options() { return {}; }
    // Starts the engine again on the same data folder, with the in-memory state forgotten.
    void restart();
    // Seconds since year 1 for noon of day d (counted from an arbitrary fixed day).
    static std::int64_t noonOfDay(int d);
    void setDay(int d) { now_ = noonOfDay(d); }

    std::vector<Event> events;
    std::unique_ptr<hv::testing::TempDir> resources_;
    std::int64_t now_ = 0;

    // The test running now: the clock and analytics seams are plain function pointers.
    static inline Foundation2Test* current_ = nullptr;

private:
    void resetStatics();
    std::unique_ptr<hv::testing::Harness> harness_;
};
