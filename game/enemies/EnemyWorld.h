// What the enemies read of the running battle, through the battle kit's slots: the defended
// building and the snipe target while they stand, the arena's size, the enemies in play and the
// level's mode. Without a driver every answer is "none".
#pragma once

#include <vector>

#include "math/Math.h"

class NPCControl;
class NPCDefense;
class NPCSnipe;

namespace EnemyWorld {

// The defended building while it stands (active, not fallen), else nullptr.
NPCDefense* building();
// The snipe target while it walks (active, not dead), else nullptr.
NPCSnipe* snipeTarget();
// The running level is a Defense level.
bool defenseLevel();
// The arena's width (x) and length (y) around the origin.
hv::Vector2 arenaSize();
// Appends the enemies in play to out (the caller keeps and clears the list).
void enemiesInPlay(std::vector<NPCControl*>& out);

}  // namespace EnemyWorld
