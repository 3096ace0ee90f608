// Developer control that wipes the player's data: every preference key and the four saved files.
#pragma once

#include "core/Behaviour.h"

class PlayerDateDelete : public hv::Behaviour {
public:
    // Deletes every preference key and the saved progress files in the persistent-data folder
    // (so the next start is a first start), and logs "DeleteAll".
    void DeleteAllData();
};
