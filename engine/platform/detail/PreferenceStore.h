// What Commit needs of the preference store: loading it, its changes not stored yet, applying a
// journal's values, and storing durably with the error handed back. Not for other callers. The
// calls go one way: PlayerPrefs' setters change the store's values in memory and then ask Commit
// to store them; Commit calls these; the store never calls Commit or PlayerPrefs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/File.h"
#include "platform/detail/PreferenceRows.h"

namespace hv::detail {

struct PrefChange {
    std::string key;
    std::optional<PrefValue> value;  // nothing: the key is deleted
};

struct PrefChanges {
    bool clearAll = false;  // every stored row goes first
    std::vector<PrefChange> changes;
    bool empty() const { return !clearAll && changes.empty(); }
};

// Reads the store of the data folder, held open as folder (which must outlive the store's use of
// it: until closePreferences), once until closePreferences.
void loadPreferences(const Folder& folder);
// Whether its file could not be read and is left alone this session (said at load): its
// changes stay pending.
bool preferencesLeftAlone();
PrefChanges pendingPreferences();
// Whether loading found the store unwritable for now and said so already.
bool preferencesReportedFailing();
// How many changes are pending, without copying them.
int pendingPreferenceCount();
// Puts the values into memory as pending changes, without storing them.
void applyPreferences(const PrefChanges& changes);
// Stores the pending changes in one transaction; durable: synced before it returns, so that a
// journal can be removed after it. Logs nothing: the reason of a failure goes to error.
bool storePreferences(bool durable, std::string& error);
// Closes the database and forgets every value and pending change.
void closePreferences();

}  // namespace hv::detail
