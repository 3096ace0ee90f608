// Compound changes of the player's progress: several preference keys and whole files in the data
// folder stored as one, so that a kill, a full disk, a folder turned read-only or an I/O error at
// any moment leaves them wholly as before or wholly as after.
//
// Why an intent journal: the preferences live in SQLite and the saved files beside it, and no
// file system renames several files at once, nor commits a database transaction together with
// a rename. So before a change that touches two or more of them is applied, its final values
// (every preference key it sets, the whole new content of every file it writes) go into
// progress.journal with the data folder's identity, written atomically and flushed; then each
// store is written, durably; then the journal is removed. A journal found when the folder is
// opened is applied again before anything reads the state: it holds values, not deltas, so
// applying it twice is harmless. The saved files keep their format and the preference store its
// table; a change that touches one store only needs no journal (one SQLite transaction, or one
// atomic rename), so single setters still store at once and cost what they did.
//
// Every file of the folder is reached through the folder as it was opened (Folder), so a folder
// renamed under a running game keeps the whole run, one put at its path is a new folder that the
// run leaves alone, and one removed stores nothing more (its changes wait, as on a full disk).
//
// Whole or nothing: what could not be stored stays pending in memory (the values in memory are
// the truth) and is stored with the next change, at flush() (app pause, exit) and at close();
// while anything is pending, or a journal is on disk, every store goes through the journal, so
// a later change can never land without an earlier one. A change that touches a store left
// alone this session (one that could not be read) stores nothing, nor does any change after it.
// Not for files outside the data folder.
#pragma once

#include <optional>
#include <string>

#include "platform/File.h"

namespace hv {

class Commit {
public:
    // Opens the data folder (Application::persistentDataPath()) for this session: removes the
    // temporary files that interrupted writes left, loads the preference store, and completes
    // the change a journal of the last run holds, or keeps the journal aside when it is not one
    // of this folder's (damaged, too large, not a regular file, naming a file that is not the
    // game's, written in another folder: an identity other than an intact identity file's). A
    // journal beside a lost or damaged identity file is completed and gives the folder its
    // identity back. First it takes the folder's lock (DataFolderLock) unless this process
    // holds it already; a folder that another process holds is left as it is, and nothing of
    // this session is stored (one error line). Call it before anything reads the progress; a
    // second call for the same folder does nothing. PlayerPrefs and the saved files call it on
    // first use for processes that never do (tests, tools).
    static void openDataFolder();
    // The data folder as this session holds it (opening it first): the saved files are read and
    // kept aside through it, as every change is stored. Its descriptor is -1 when it could not be
    // opened (said once).
    static const Folder& folder();

    // Changes made through PlayerPrefs and storeFile between begin() and the matching end() are
    // stored together at the outermost end(); scopes nest.
    static void begin();
    // True when nothing is left unstored (always false inside an outer scope).
    static bool end();
    class Scope {
    public:
        Scope() { begin(); }
        ~Scope() { end(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };
    static bool inChange();  // whether a compound change is open

    // Declares a file of the data folder that changes store (the game's saved files): only
    // these can be stored, and a journal that names any other file is kept aside.
    static void ownFile(const std::string& name);
    // The file could not be read at start and is left as it is this session: a change that
    // stores it stores nothing (it stays unstored, as does every change after it).
    static void leaveFileAlone(const std::string& name);
    // Stores text as the whole new content of the own file name in the data folder: at once, or
    // with the open compound change. False when it could not be stored now (it stays pending);
    // true when stored or deferred to the open change.
    static bool storeFile(const std::string& name, const std::string& text);
    // The content of name that is pending, not on disk yet (a change that could not be stored,
    // or a journal of the last run that could not be applied), or nothing (also for a file left
    // alone).
    static std::optional<std::string> pendingFile(const std::string& name);
    static bool filePending(const std::string& name);
    // Stores the preference key that PlayerPrefs has just changed in memory ("" for all of them):
    // at once, or with the open compound change. PlayerPrefs calls it; the preference store
    // itself never calls Commit.
    static void storePreference(const std::string& key);

    // Stores everything pending; true when nothing is left unstored. Outside a compound change
    // only (false inside one).
    static bool flush();
    // Changes not stored yet (preference keys and files).
    static int unstored();
    // Of the changes not stored yet, those that no journal on disk holds: the others are
    // completed at the next start.
    static int notInJournal();
    // Stores what it can, names what is lost, forgets every pending change (as the end of the
    // process would) and closes the preference store; the next use opens the data folder again.
    static void close();

    static constexpr const char* kJournalName = "progress.journal";
};

}  // namespace hv
