// An exclusive lock on the data folder for the life of the process, so that two copies of the
// game never store progress into one folder side by side (each would overwrite the other's
// changes, and one's start-up clean-up would delete the other's temporary files).
//
// Two locks, both dropped by the kernel when the process ends, however it ends, so a run that
// was killed never blocks the next start:
// - a lock (flock) on the folder itself, which is what refuses a second copy: it belongs to the
//   folder's inode, so no removal, renaming or replacement of a file inside the folder (a
//   cleaner, a sync tool, a person tidying up) lets a second copy in;
// - a POSIX record lock on the file "halvaster.lock" in the folder, which names the holding
//   process (a folder lock cannot) and refuses a copy of a version that locks only that file.
//   A lock file removed, renamed or replaced while the folder is held is not made again: the
//   folder's lock still refuses a second copy, which then cannot name the holder.
// On a file system without locks on folders the file's lock alone refuses the second copy (and
// a lock file removed under the holder lets one in). Not a lock between threads.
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
        Failed,       // the folder or the lock file cannot be used: why says so
    };
    struct Result {
        Outcome outcome = Outcome::Failed;
        pid_t holder = 0;  // Held: the holding process, 0 when the system cannot name it
        std::string why;   // Unsupported, Failed: the reason
    };

    static constexpr const char* kFileName = "halvaster.lock";

    // Takes the lock on dir, an existing folder, without waiting; a refused take changes nothing
    // in the folder. The process keeps one lock: taking another folder's releases the first.
    // Taking the folder held already (under any name) keeps its lock.
    static Result take(const std::string& dir);
    // The same for the folder open as folderFd (dir names it in messages): the folder locked is
    // that one, whatever its path leads to meanwhile.
    static Result take(int folderFd, const std::string& dir);
};

}  // namespace hv
