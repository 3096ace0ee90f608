// An exclusive lock on the data folder for the life of the process, so that two copies of the
// game never store progress into one folder side by side (each would overwrite the other's
// changes, and one's start-up clean-up would delete the other's temporary files).
//
// The lock is a POSIX record lock on the file "halvaster.lock" in the folder. The kernel drops it
// when the process ends, however it ends, so a run that was killed never blocks the next start,
// and it names the process that holds it. The file itself is created once and never written or
// removed: removing it would let a later copy lock a new file while an older copy still holds the
// removed one. Not a lock between threads.
#pragma once

#include <string>
#include <sys/types.h>

namespace hv {

class DataFolderLock {
public:
    enum class Outcome {
        Taken,        // this process holds the folder now (or already did)
        Held,         // another process holds it: holder names it
        Unsupported,  // the folder's file system keeps no locks (why says so); nothing is held
        Failed,       // the lock file cannot be used: why says so
    };
    struct Result {
        Outcome outcome = Outcome::Failed;
        pid_t holder = 0;  // Held: the holding process, 0 when the system cannot name it
        std::string why;   // Unsupported, Failed: the reason
    };

    static constexpr const char* kFileName = "halvaster.lock";

    // Takes the lock on dir, an existing folder, without waiting. The process keeps one lock:
    // taking another folder's releases the first.
    static Result take(const std::string& dir);
    // Drops the lock (the end of the process does it too).
    static void release();
    // The folder this process holds, or "" when none.
    static const std::string& heldFolder();
};

}  // namespace hv
