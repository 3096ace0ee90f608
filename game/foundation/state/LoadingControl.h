// Loading scene: runs the start-up load, then moves on to the menu scene "Main" one frame later.
// A start-up load that fails (malformed design data) ends the program with exit code 2.
#pragma once

#include "core/Behaviour.h"

class LoadingControl : public hv::Behaviour {
public:
    static constexpr int kBadDataExitCode = 2;
    void start() override;

private:
    hv::Coroutine loadMain();
};
