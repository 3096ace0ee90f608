// What a level mode needs of its battle scene, checked in the active scene before a battle is
// wired: boss levels the boss's route points, snipe levels the snipe paths with one trigger
// volume each and the camera pose of the snipe intro. Wipe-out and defence levels need nothing of
// the scene's SenceControl.
#pragma once

#include <string>
#include <vector>

#include "foundation/data/GameTypes.h"

namespace ArenaCheck {

// One line per missing anchor, each naming the active scene and the anchor
// ("chengShi_Boss: SenceControl.bossShipPoints is empty"); empty when the scene has them all.
std::vector<std::string> missingAnchors(LevelMode mode);

}  // namespace ArenaCheck
