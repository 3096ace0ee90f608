// Test support for the foundation: a fresh data folder and preference store per test, a
// captured log, and a small complete resource set whose numbers the tests control.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/Log.h"

class FoundationTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes Resources read from a generated folder (see writeSyntheticResources).
    void useSyntheticResources();
    // Makes Resources read the game's own resources folder.
    void useGameResources();
    // Writes a resource file "<root>/<name>.txt".
    void writeResource(const std::string& name, const std::string& text);
    // Loads the tables, layouts and saved files as GameData::init does (first start when the
    // data folder is empty).
    bool initGame();
    // Forgets the in-memory state as a new process would (files and preferences stay).
    void restartProcess();

    bool logContains(const std::string& part) const;
    int logCount(const std::string& part) const;
    std::string logText() const;
    void clearLog() { log_.clear(); }

    std::string dataDir;  // the persistent-data folder of this test
    std::string resourceDir;  // the synthetic resources, when used
    std::vector<std::pair<hv::LogLevel, std::string>> log_;

private:
    std::string root_;
};

// A complete, small resource set: all twelve tables with their row counts, 60 layouts and the
// four seed saves. Experience row k needs 100 * k; robot group g grade r is row (g-1)*10+r;
// weapon nature n grade r is row (n-1)*5+r; chip family f grade r is row (f-1)*5+r.
void writeSyntheticResources(const std::string& root);

// The services (missions, day clock, analytics, platform) that the game's files install: the
// foundation's tests run without them (FoundationTest clears them), start-up tests with them.
void installGameServices();
void clearGameServices();

// The game's own resources folder (Resources' root when the tests start).
const std::string& gameResourceDir();

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& text);
