// The bot pilot's choices that a level's mode adds to its own: in a Defense level it engages the
// enemy nearest to the building it defends (those that fire at the building first), in a Snipe
// level it chases the escaping target.
#pragma once

class GameController;
class NPCControl;

namespace BotMissions {

// The living enemy nearest to the standing building (horizontally), among those that attack the
// building when there are any, or nullptr.
NPCControl* defendBuilding(const GameController& g);
// The snipe target while it walks, or nullptr.
NPCControl* chaseSnipeTarget(const GameController& g);
// The mode's target for the bot, or nullptr when the level leaves the choice to the bot.
NPCControl* missionTarget(const GameController& g);

}  // namespace BotMissions
