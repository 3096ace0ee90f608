/*
 * Clears the preferences, then removes each saved progress file that exists and logs the result.
 * Files not yet written are passed over, so it can be run repeatedly or before any progress is
 * saved.
 */
#include "foundation/devtools/PlayerDateDelete.h"

#include "base/Log.h"
#include "core/Registry.h"
#include "foundation/data/PublicTools.h"
#include "foundation/data/SavedProgress.h"
#include "platform/File.h"
#include "platform/PlayerPrefs.h"

using namespace hv;

HV_REGISTER_COMPONENT(PlayerDateDelete);

void PlayerDateDelete::DeleteAllData() {
    PlayerPrefs::deleteAll();
    for (const char* name : {PlayerLevelData::fileName, PlayerRobotData::fileName, PlayerWeaponData::fileName,
                             PlayerSpecialEquipData::fileName}) {
        std::string path = PublicTools::getFileDataPathTxt(name);
        if (File::exists(path)) File::remove(path);
    }
    Log::info("DeleteAll");
}
