// The data folder's compound changes: opening the folder (left temporaries, the last run's
// journal), storing through the journal, and keeping what cannot be stored pending.
#include "platform/Commit.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include "base/Log.h"
#include "platform/Application.h"
#include "platform/DataFolderLock.h"
#include "platform/File.h"
#include "platform/detail/FolderIdentity.h"
#include "platform/detail/Journal.h"
#include "platform/detail/LogText.h"
#include "platform/detail/PreferenceStore.h"

namespace hv {

namespace {

using detail::Journal;
using detail::PrefChanges;

struct State {
    std::string dataDir;  // the folder this state belongs to
    // That folder as opened for this session: every file of it is read, written, renamed and
    // removed through it, so a folder renamed under the run keeps the whole run and one put at its
    // path is a new folder, left alone.
    Folder folder;
    bool opened = false;
    int depth = 0;
    std::map<std::string, std::string> files;  // name -> whole content not stored yet
    std::set<std::string> leftAlone;           // files that could not be read: never written this session
    bool journalOnDisk = false;  // a journal that was not fully applied lies in the folder
    std::set<std::string> sinceJournal;  // keys and files changed after that journal was written
    bool failing = false;  // the last store failed (reported once until one succeeds)
    // Nothing is stored this session: the change a journal of the last run holds cannot be
    // completed (its store is left alone, or the journal cannot be read), so that the journal
    // stays whole for a later start; or another process holds the folder.
    bool blocked = false;
    std::string folderId;  // written into every journal; empty until the folder has one
};

// The state of the folder entered last, as it is: never leaves it (see switchToDataPath).
State& stateAsIs() {
    static State s;
    return s;
}

std::set<std::string>& ownFiles() {
    static std::set<std::string> names;
    return names;
}

// A file's name for messages (the folder by the path it was opened by).
std::string pathOf(const std::string& name) { return File::join(stateAsIs().dataDir, name); }

bool journalPresent() { return File::exists(stateAsIs().folder, Commit::kJournalName); }

std::string shownName(std::string_view name) { return detail::shownName(name, 80); }

// Makes a removal durable; a failure only weakens that.
void syncFolder() { File::calls().fsync(stateAsIs().folder.fd); }

// The names in the folder, "." and ".." left out.
std::vector<std::string> namesIn(const Folder& folder) {
    std::vector<std::string> names;
    const int fd = ::openat(folder.fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!dir) {
        if (fd >= 0) ::close(fd);
        return names;
    }
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

// Temporary files of atomic writes that a kill or a failing disk left behind: "NAME.tmp-" and
// eight hex digits, beside a file NAME of the folder (or the journal, or the folder's identity).
// Only such regular files are removed; anything else in the folder is left alone.
void removeLeftTemporaries(const Folder& folder) {
    int removed = 0;
    for (const std::string& name : namesIn(folder)) {
        const size_t at = name.rfind(".tmp-");
        if (at == std::string::npos || at == 0 || name.size() != at + 13) continue;
        if (name.find_first_not_of("0123456789abcdef", at + 5) != std::string::npos) continue;
        const std::string base = name.substr(0, at);
        if (base != Commit::kJournalName && base != detail::kFolderIdentityName && !File::exists(folder, base)) continue;
        if (!File::plainFileOrAbsent(folder, name, std::numeric_limits<std::size_t>::max(), nullptr, true)) continue;
        if (File::remove(folder, name)) ++removed;
    }
    if (removed > 0)
        Log::info(str("removed ", removed, " temporary file(s) that interrupted writes left in ", folder.path));
}

// lasting: the cause cannot pass (the folder is gone), so nothing is promised.
void reportFailure(const std::string& why, bool lasting = false) {
    State& s = stateAsIs();
    if (!s.failing)
        Log::error(str("cannot store the progress in ", s.dataDir, ": ", why,
                       lasting ? "; it is kept in memory until the game ends"
                               : "; it is kept in memory and stored at the next change or at exit"));
    s.failing = true;
}

void reportStored() {
    State& s = stateAsIs();
    if (s.failing) Log::info(str("progress stored again in ", s.dataDir));
    s.failing = false;
}

int unstoredCount() { return detail::pendingPreferenceCount() + static_cast<int>(stateAsIs().files.size()); }

// The folder gets its identity only while no journal lies in it: a journal written before it
// had one carries none, and stays valid until it is completed.
void giveFolderIdentity() {
    State& s = stateAsIs();
    if (!s.folderId.empty() || s.journalOnDisk || s.blocked || journalPresent()) return;
    std::string why;
    s.folderId = detail::makeFolderIdentity(s.folder, why);  // a failure is tried again after the next change
}

// Every pending file can be written: absent or a regular file, never a link.
bool targetsWritable(std::string& why) {
    for (const auto& [name, text] : stateAsIs().files) {
        std::string problem;
        if (!File::plainFileOrAbsent(stateAsIs().folder, name, std::numeric_limits<std::size_t>::max(), &problem,
                                     true)) {
            why = str("cannot write ", pathOf(name), ": ", problem);
            return false;
        }
    }
    return true;
}

// A store that is left alone this session is pending: then nothing is stored (said when it
// was left alone).
bool touchesStoreLeftAlone() {
    const State& s = stateAsIs();
    if (detail::pendingPreferenceCount() > 0 && detail::preferencesLeftAlone()) return true;
    for (const auto& [name, text] : s.files)
        if (s.leftAlone.count(name)) return true;
    return false;
}

// Writes every pending file; those stored leave the pending list. The first failure's reason
// goes to why.
bool writeFiles(std::string& why) {
    State& s = stateAsIs();
    bool ok = true;
    for (auto it = s.files.begin(); it != s.files.end();) {
        std::string error;
        if (File::writeAllTextAtomic(s.folder, it->first, it->second, &error)) {
            it = s.files.erase(it);
            continue;
        }
        if (ok) why = error;
        ok = false;
        ++it;
    }
    return ok;
}

bool removeJournal(std::string& why) {
    State& s = stateAsIs();
    if (!File::remove(s.folder, Commit::kJournalName) && File::exists(s.folder, Commit::kJournalName)) {
        why = str("cannot remove ", pathOf(Commit::kJournalName), ": ", std::strerror(errno));
        return false;
    }
    syncFolder();
    s.journalOnDisk = false;
    s.sinceJournal.clear();
    giveFolderIdentity();
    return true;
}

// Journal, then each store, then no journal. A journal read at start-up is on disk already.
bool storeThroughJournal(bool writeJournal) {
    State& s = stateAsIs();
    const PrefChanges prefs = detail::pendingPreferences();
    std::string why;
    if (prefs.empty() && s.files.empty()) {
        if (!removeJournal(why)) {
            reportFailure(why);
            return false;
        }
        reportStored();
        return true;
    }
    if (writeJournal) {
        const std::string text = detail::journalText(Journal{s.folderId, prefs, s.files});
        if (text.size() > readLimit::kJournal) {
            reportFailure(str("the change is ", text.size(), " bytes, more than a journal may hold"));
            return false;
        }
        if (!File::writeAllTextAtomic(s.folder, Commit::kJournalName, text, &why)) {
            reportFailure(why);
            return false;
        }
        s.sinceJournal.clear();
    }
    s.journalOnDisk = true;
    bool ok = true;
    if (!prefs.empty() && !detail::storePreferences(true, why)) ok = false;
    std::string fileWhy;
    if (!writeFiles(fileWhy)) {
        if (ok) why = fileWhy;
        ok = false;
    }
    if (ok) ok = removeJournal(why);
    if (!ok) {
        reportFailure(why);
        return false;
    }
    reportStored();
    return true;
}

bool flushPending() {
    State& s = stateAsIs();
    if (s.depth > 0) return false;
    if (s.blocked) return unstoredCount() == 0;  // said once when the folder was opened
    const bool prefs = detail::pendingPreferenceCount() > 0;
    const size_t stores = (prefs ? 1 : 0) + s.files.size();
    if (stores == 0 && !s.journalOnDisk) return true;
    // A removed folder takes no more files, and a database open in it would take changes that no
    // one can ever read: they stay unstored, as on a full disk.
    if (File::folderRemoved(s.folder)) {
        reportFailure("the folder was removed while the game ran", true);
        return false;
    }
    if (touchesStoreLeftAlone()) {
        s.failing = true;
        return false;
    }
    std::string why;
    if (!targetsWritable(why)) {
        reportFailure(why);
        return false;
    }
    if (stores == 1 && !s.journalOnDisk) {
        // One store is atomic by itself.
        if (prefs ? !detail::storePreferences(false, why) : !writeFiles(why)) {
            reportFailure(why);
            return false;
        }
        reportStored();
        return true;
    }
    return storeThroughJournal(true);
}

// Stores what it can of the folder left, says what is lost, and forgets it.
void leaveFolder() {
    State& s = stateAsIs();
    s.depth = 0;
    if (s.opened) {
        flushPending();
        const int left = unstoredCount();
        if (left > 0)
            Log::error(str(left, " change(s) of progress could not be stored in ", s.dataDir, " and are lost"));
    }
    detail::closePreferences();
    File::closeFolder(s.folder);
    s = State();
}

// The state of Application::persistentDataPath()'s folder. When that path has changed (tests
// switch between folders), first leaves the folder entered before: stores what it can, names
// what is lost, closes the preferences.
State& switchToDataPath() {
    State& s = stateAsIs();
    const std::string& dir = Application::persistentDataPath();
    if (s.dataDir != dir) {
        if (!s.dataDir.empty()) leaveFolder();
        s.dataDir = dir;
    }
    return s;
}

void keepJournalAside(const std::string& path, const std::string& why) {
    std::string asideWhy;
    if (auto aside = File::keepAside(stateAsIs().folder, Commit::kJournalName, &asideWhy)) {
        Log::error(str(path, ": the change it holds cannot be completed (", why, "); kept aside as ", *aside));
        return;
    }
    // Left where it is, it must not be replaced by the next change either.
    stateAsIs().blocked = true;
    Log::error(str(path, ": the change it holds cannot be completed (", why, ") and the journal cannot be moved aside (",
                   asideWhy, "); it is left as it is and this session's progress is not stored"));
}

// Why the journal is not this folder's to complete, or nothing. A journal with an identity is
// another folder's only beside an intact identity file that says otherwise: a lost or damaged
// file proves nothing. One without is older than identities, so only a folder without an
// identity file can have written it.
std::string notThisFolders(const Journal& journal, const detail::FolderIdentity& folder) {
    for (const auto& [name, text] : journal.files)
        if (!ownFiles().count(name)) return str("it names a file that is not the game's: ", shownName(name));
    if (journal.folder.empty() ? folder.present : !folder.id.empty() && journal.folder != folder.id)
        return "it was written in another data folder";
    return "";
}

// The folder's identity file is lost or damaged and the journal, this folder's, carries the
// identity it had: the folder takes it back, so that the journals of this session carry it too.
// Stored before the change is completed, so that a kill in between finds the two agreeing.
void takeJournalsIdentity(const Journal& journal, const detail::FolderIdentity& folder) {
    State& s = stateAsIs();
    s.folderId = journal.folder;
    std::string why;
    const bool stored = detail::storeFolderIdentity(s.folder, s.folderId, why);
    Log::warning(str(pathOf(detail::kFolderIdentityName), ": ", folder.present ? folder.problem : "missing",
                     "; the folder takes the identity that ", pathOf(Commit::kJournalName),
                     " carries and completes the change it holds",
                     stored ? "" : str(" (the identity cannot be stored: ", why, ")")));
}

// Completes the change a journal of the last run holds, or keeps the journal aside. True when
// the folder took the journal's identity (which says what was wrong with its identity file).
bool completeJournal(const detail::FolderIdentity& folder) {
    State& s = stateAsIs();
    const std::string path = pathOf(Commit::kJournalName);
    std::string why;
    if (!File::plainFileOrAbsent(s.folder, Commit::kJournalName, readLimit::kJournal, &why, true)) {
        keepJournalAside(path, why);
        return false;
    }
    ReadResult read = File::read(s.folder, Commit::kJournalName, true, readLimit::kJournal);
    if (read.status == ReadStatus::Missing) return false;
    if (read.status == ReadStatus::TooLarge) {
        keepJournalAside(path, read.error);
        return false;
    }
    if (read.status != ReadStatus::Ok) {
        s.blocked = true;
        Log::error(str(path, ": cannot be read (", read.error, "); the change interrupted at the last run is kept for a ",
                       "later start and this session's progress is not stored"));
        return false;
    }
    Journal journal;
    if (!detail::parseJournal(read.text, journal, why) || !(why = notThisFolders(journal, folder)).empty()) {
        keepJournalAside(path, why);
        return false;
    }
    const bool tookIdentity = folder.id.empty() && !journal.folder.empty();
    if (tookIdentity) takeJournalsIdentity(journal, folder);
    if (!journal.prefs.empty() && detail::preferencesLeftAlone()) {
        s.blocked = true;
        Log::error(str(path, ": the change interrupted at the last run cannot be completed while the preferences "
                       "database is left alone; it is kept for a later start and this session's progress is not "
                       "stored"));
        return tookIdentity;
    }
    s.files = std::move(journal.files);
    detail::applyPreferences(journal.prefs);
    const bool stored = storeThroughJournal(false);
    Log::info(str("progress: the change interrupted at the last run was completed from ", path,
                  stored ? "" : " in memory; it is stored when the data folder lets it"));
    return tookIdentity;
}

// The folder is this process's alone before anything in it is cleaned up, read or written: the
// executable holds it from its start, a tool or a test takes it here. A folder that another
// process holds is not touched: the session goes on from the defaults and stores nothing.
bool holdFolder(State& s) {
    const DataFolderLock::Result lock = DataFolderLock::take(s.folder.fd, s.dataDir);
    if (lock.outcome == DataFolderLock::Outcome::Taken) return true;
    if (lock.outcome != DataFolderLock::Outcome::Held) {
        Log::warning(str(lock.why, "; a second copy of the game on this folder would not be stopped"));
        return true;
    }
    s.blocked = true;
    Log::error(str("the data folder ", s.dataDir, " is in use by another copy of the game (",
                   lock.holder > 0 ? str("process ", lock.holder) : std::string("a process it cannot name"),
                   "); nothing in it is read and this session's progress is not stored"));
    return false;
}

}  // namespace

void Commit::openDataFolder() {
    State& s = switchToDataPath();
    if (s.opened) return;
    s.opened = true;
    std::string why;
    if (std::optional<Folder> folder = File::openFolder(s.dataDir, &why)) {
        s.folder = *folder;
    } else {
        s.blocked = true;
        Log::error(str("the data folder ", s.dataDir, " cannot be opened (", why,
                       "); nothing in it is read and this session's progress is not stored"));
        return;
    }
    if (!holdFolder(s)) return;
    removeLeftTemporaries(s.folder);
    detail::loadPreferences(s.folder);
    // A store that could not be written at load has said so: that is this failure's message.
    if (detail::preferencesReportedFailing()) s.failing = true;
    const detail::FolderIdentity folder = detail::readFolderIdentity(s.folder);
    s.folderId = folder.id;
    if (!completeJournal(folder) && !folder.problem.empty())
        Log::warning(str(pathOf(detail::kFolderIdentityName), ": ", folder.problem));
    giveFolderIdentity();
}

const Folder& Commit::folder() {
    openDataFolder();
    return stateAsIs().folder;
}

void Commit::begin() { ++switchToDataPath().depth; }

bool Commit::end() {
    State& s = switchToDataPath();
    if (s.depth > 0) --s.depth;
    return s.depth == 0 && flushPending();
}

bool Commit::inChange() { return switchToDataPath().depth > 0; }

void Commit::ownFile(const std::string& name) {
    if (detail::plainFileName(name) && name.rfind("prefs.sqlite", 0) != 0 && name != kJournalName &&
        name != detail::kFolderIdentityName)
        ownFiles().insert(name);
    else
        Log::error(str("refused to own '", name, "': not a plain file name of the data folder"));
}

void Commit::leaveFileAlone(const std::string& name) { switchToDataPath().leftAlone.insert(name); }

bool Commit::storeFile(const std::string& name, const std::string& text) {
    if (!ownFiles().count(name)) {
        Log::error(str("refused to store '", shownName(name), "': not one of the game's files of the data folder"));
        return false;
    }
    openDataFolder();
    State& s = stateAsIs();
    s.files[name] = text;
    s.sinceJournal.insert("file " + name);
    if (s.depth > 0) return true;
    flushPending();
    return !filePending(name);
}

std::optional<std::string> Commit::pendingFile(const std::string& name) {
    openDataFolder();
    const State& s = stateAsIs();
    if (s.leftAlone.count(name)) return std::nullopt;  // what is on disk is all a load may know of it
    auto it = s.files.find(name);
    if (it == s.files.end()) return std::nullopt;
    return it->second;
}

bool Commit::filePending(const std::string& name) { return switchToDataPath().files.count(name) > 0; }

void Commit::storePreference(const std::string& key) {
    State& s = switchToDataPath();
    s.sinceJournal.insert("key " + key);
    if (s.depth == 0) flushPending();
}

int Commit::notInJournal() {
    const State& s = switchToDataPath();
    return s.journalOnDisk ? static_cast<int>(s.sinceJournal.size()) : unstoredCount();
}

bool Commit::flush() {
    switchToDataPath();
    return flushPending();
}

int Commit::unstored() {
    switchToDataPath();
    return unstoredCount();
}

void Commit::close() {
    leaveFolder();
    stateAsIs().dataDir = Application::persistentDataPath();
}

}  // namespace hv
