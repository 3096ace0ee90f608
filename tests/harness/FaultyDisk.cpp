/*
 * Puts switchable faults between the code under test and the disk at two entries: the table of
 * calls that File uses and SQLite's default VFS. A call that can fault looks up the live
 * FaultyDisk in gActive and asks whether its path or descriptor lies under the folder; then it
 * either fails through refuse() or goes on to the real call kept in gReal or gRealVfs. Whether an
 * open file is covered is settled when it is opened, but the fault flags are read at each call, so
 * a test can flip them on files already open.
 */
#include "harness/FaultyDisk.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/File.h"

namespace hv::testing {

namespace {

// Null while no disk lives, and the callbacks then pass straight through. There is one slot: a
// second FaultyDisk would take it over, and the end of either one empties it.
FaultyDisk* gActive = nullptr;
// Must stay above kFaultyCalls, which copies two entries from it: globals in one source file are
// set up from top to bottom. The faulty functions call through this table, because File's own
// table points back at them while a disk lives.
FileCalls gReal = File::systemCalls();
std::set<int> gFds;  // descriptors opened under the folder

// Returns true in every case so that it can stand last in a condition: "ioError && refuse(EIO)"
// counts a refusal and sets errno only when the fault applies. It uses gActive unchecked, so
// callers test for a live disk first.
bool refuse(int err) {
    gActive->countRefusal();
    errno = err;
    return true;
}

// ---- File's calls

// The path a name in a folder descriptor leads to, for covers() and unreadable.
std::string pathOf(int dir, const char* name) {
    if (!name || name[0] == '/' || dir == AT_FDCWD) return name ? name : "";
    char link[64], target[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", dir);
    // readlink writes no terminator, hence the byte held back for it. With dir open on /tmp/t, the
    // name "a/b" becomes "/tmp/t/a/b".
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    if (n < 0) return name;
    target[n] = '\0';
    return std::string(target) + "/" + name;
}

// True means the call has already been refused, with errno set and the refusal counted, so the
// caller only has to return -1.
bool blockedPath(int dir, const char* name, bool changes) {
    FaultyDisk* d = gActive;
    if (!d || !d->covers(pathOf(dir, name).c_str())) return false;
    if (changes && d->readOnly) return refuse(EROFS);
    return false;
}

int fdOpenAt(int dir, const char* name, int flags, mode_t mode) {
    FaultyDisk* d = gActive;
    const std::string path = d ? pathOf(dir, name) : std::string();
    const bool covered = d && d->covers(path.c_str());
    if (covered) {
        // O_CREAT counts as a change even with O_RDONLY, since it can add a file to the folder.
        const bool changes = (flags & O_ACCMODE) != O_RDONLY || (flags & O_CREAT);
        // Tested before readOnly, so a path that both faults hit reports EACCES. The match is on
        // the whole path as pathOf() builds it, not on a folder prefix.
        if (d->unreadable.count(path) && refuse(EACCES)) return -1;
        if (changes && d->readOnly && refuse(EROFS)) return -1;
    }
    int fd = gReal.openAt(dir, name, flags, mode);
    // Later calls get only the number, so coverage is remembered here. Files opened while no disk
    // lives are not in the set and never fault.
    if (fd >= 0 && covered) gFds.insert(fd);
    return fd;
}

ssize_t fdRead(int fd, void* buf, size_t n) {
    FaultyDisk* d = gActive;
    if (d && gFds.count(fd) && d->ioError && refuse(EIO)) return -1;
    return gReal.read(fd, buf, n);
}

ssize_t fdWrite(int fd, const void* buf, size_t n) {
    FaultyDisk* d = gActive;
    if (d && gFds.count(fd)) {
        // The order decides which error a test sees when several flags are set: EROFS, then EIO,
        // then ENOSPC.
        if (d->readOnly && refuse(EROFS)) return -1;
        if (d->ioError && refuse(EIO)) return -1;
        if (d->full && refuse(ENOSPC)) return -1;
    }
    return gReal.write(fd, buf, n);
}

int fdFsync(int fd) {
    FaultyDisk* d = gActive;
    if (d && gFds.count(fd) && d->ioError && refuse(EIO)) return -1;
    return gReal.fsync(fd);
}

int fdClose(int fd) {
    // The system reuses descriptor numbers, so a number left in the set would make an unrelated
    // file fault later.
    gFds.erase(fd);
    return gReal.close(fd);
}

int pathRenameAt(int fromDir, const char* from, int toDir, const char* to) {
    // Either end under the folder is enough to refuse the move. The || stops at the first refusal,
    // so one rename counts once even when both ends are covered.
    if (blockedPath(fromDir, from, true) || blockedPath(toDir, to, true)) return -1;
    return gReal.renameAt(fromDir, from, toDir, to);
}

int pathRenameNoReplaceAt(int fromDir, const char* from, int toDir, const char* to) {
    if (blockedPath(fromDir, from, true) || blockedPath(toDir, to, true)) return -1;
    return gReal.renameNoReplaceAt(fromDir, from, toDir, to);
}

int pathUnlinkAt(int dir, const char* name) {
    if (blockedPath(dir, name, true)) return -1;
    return gReal.unlinkAt(dir, name);
}

// The order must match the fields of FileCalls. The two stat entries are the real ones: looking at
// a file's state never faults here.
const FileCalls kFaultyCalls{&fdOpenAt,     &fdRead,     &fdWrite,    &fdFsync,      &fdClose, &pathRenameNoReplaceAt,
                             &pathRenameAt, &pathUnlinkAt, gReal.lstatAt, gReal.fstat};

// ---- SQLite's file system: the default one, with the faults in front of it

sqlite3_vfs* gRealVfs = nullptr;

// SQLite allocates szOsFile bytes and sees only base, which must stay the first member for the
// casts to hold. The real VFS's file lies directly behind this struct in the same block, and real
// points to it.
struct ShimFile {
    sqlite3_file base;
    sqlite3_file* real;
    bool covered;
    int mappedRegions;
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f)->real; }
// Null both for a file outside the folder and after the disk has ended, so a connection that
// outlives the FaultyDisk goes on without faults.
FaultyDisk* faultsOf(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f)->covered ? gActive : nullptr; }

int shimClose(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
int shimRead(sqlite3_file* f, void* p, int n, sqlite3_int64 off) {
    FaultyDisk* d = faultsOf(f);
    if (d && d->ioError && refuse(EIO)) return SQLITE_IOERR_READ;
    return real(f)->pMethods->xRead(real(f), p, n, off);
}
int shimWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 off) {
    FaultyDisk* d = faultsOf(f);
    // One return code serves both faults; errno tells them apart, and readOnly wins when both are
    // set.
    if (d && (d->readOnly || d->ioError) && refuse(d->readOnly ? EROFS : EIO)) return SQLITE_IOERR_WRITE;
    if (d && d->full && refuse(ENOSPC)) return SQLITE_FULL;
    return real(f)->pMethods->xWrite(real(f), p, n, off);
}
int shimTruncate(sqlite3_file* f, sqlite3_int64 size) {
    FaultyDisk* d = faultsOf(f);
    if (d && d->readOnly && refuse(EROFS)) return SQLITE_IOERR_TRUNCATE;
    return real(f)->pMethods->xTruncate(real(f), size);
}
int shimSync(sqlite3_file* f, int flags) {
    FaultyDisk* d = faultsOf(f);
    if (d && d->ioError && refuse(EIO)) return SQLITE_IOERR_FSYNC;
    return real(f)->pMethods->xSync(real(f), flags);
}
int shimFileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int shimLock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
int shimUnlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
int shimCheckReservedLock(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int shimFileControl(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int shimSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int shimDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int shimShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** pp) {
    FaultyDisk* d = faultsOf(f);
    ShimFile* s = reinterpret_cast<ShimFile*>(f);
    // A new region of the WAL index needs space on the disk.
    if (d && page >= s->mappedRegions && extend && (d->full || d->readOnly) && refuse(d->full ? ENOSPC : EROFS))
        return SQLITE_IOERR_SHMSIZE;
    int rc = real(f)->pMethods->xShmMap(real(f), page, size, extend, pp);
    // Counts the regions mapped so far: after page 0 it is 1, so on a full disk page 0 can still
    // be mapped again while page 1 is refused. A null *pp means that the region does not exist
    // yet, so it is not counted.
    if (rc == SQLITE_OK && *pp && page >= s->mappedRegions) s->mappedRegions = page + 1;
    return rc;
}
int shimShmLock(sqlite3_file* f, int off, int n, int flags) { return real(f)->pMethods->xShmLock(real(f), off, n, flags); }
void shimShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int shimShmUnmap(sqlite3_file* f, int del) {
    // After an unmap, region 0 counts as new again and can be refused.
    reinterpret_cast<ShimFile*>(f)->mappedRegions = 0;
    return real(f)->pMethods->xShmUnmap(real(f), del);
}
int shimFetch(sqlite3_file* f, sqlite3_int64 off, int n, void** pp) {
    *pp = nullptr;  // every page goes through xRead, so that read faults apply
    (void)off;
    (void)n;
    return SQLITE_OK;
}
int shimUnfetch(sqlite3_file* f, sqlite3_int64 off, void* p) {
    (void)f;
    (void)off;
    (void)p;
    return SQLITE_OK;
}

// Version 3 of the method table is the one that includes xFetch and xUnfetch, so both must be
// filled in.
const sqlite3_io_methods kShimMethods = {3, &shimClose, &shimRead, &shimWrite, &shimTruncate, &shimSync,
                                         &shimFileSize, &shimLock, &shimUnlock, &shimCheckReservedLock,
                                         &shimFileControl, &shimSectorSize, &shimDeviceCharacteristics, &shimShmMap,
                                         &shimShmLock, &shimShmBarrier, &shimShmUnmap, &shimFetch, &shimUnfetch};

int shimOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    ShimFile* s = reinterpret_cast<ShimFile*>(f);
    // SQLite calls xClose after a failed open if pMethods is set, so it stays null until the real
    // open has succeeded.
    s->base.pMethods = nullptr;
    s->real = reinterpret_cast<sqlite3_file*>(s + 1);
    // SQLite passes a null name for temporary files; those are not covered.
    s->covered = name && gActive && gActive->covers(name);
    s->mappedRegions = 0;
    if (s->covered) {
        if (gActive->unreadable.count(name) && refuse(EACCES)) return SQLITE_CANTOPEN;
        if (gActive->readOnly && (flags & SQLITE_OPEN_READWRITE)) {
            // As the system does on a read-only folder: the file opens for reading, if it exists.
            if (::access(name, F_OK) != 0 && refuse(EROFS)) return SQLITE_CANTOPEN;
            // READWRITE|CREATE turns into READONLY while the other bits, such as the file type,
            // stay. The real xOpen reports the mode it used through outFlags.
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
    }
    int rc = gRealVfs->xOpen(gRealVfs, name, s->real, flags, outFlags);
    if (rc == SQLITE_OK) s->base.pMethods = &kShimMethods;
    return rc;
}

int shimDelete(sqlite3_vfs*, const char* name, int syncDir) {
    if (gActive && gActive->covers(name) && gActive->readOnly && refuse(EROFS)) return SQLITE_IOERR_DELETE;
    return gRealVfs->xDelete(gRealVfs, name, syncDir);
}
int shimAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return gRealVfs->xAccess(gRealVfs, name, flags, out); }
int shimFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return gRealVfs->xFullPathname(gRealVfs, name, n, out);
}
void* shimDlOpen(sqlite3_vfs*, const char* name) { return gRealVfs->xDlOpen(gRealVfs, name); }
void shimDlError(sqlite3_vfs*, int n, char* msg) { gRealVfs->xDlError(gRealVfs, n, msg); }
void (*shimDlSym(sqlite3_vfs*, void* h, const char* sym))(void) { return gRealVfs->xDlSym(gRealVfs, h, sym); }
void shimDlClose(sqlite3_vfs*, void* h) { gRealVfs->xDlClose(gRealVfs, h); }
int shimRandomness(sqlite3_vfs*, int n, char* out) { return gRealVfs->xRandomness(gRealVfs, n, out); }
int shimSleep(sqlite3_vfs*, int us) { return gRealVfs->xSleep(gRealVfs, us); }
int shimCurrentTime(sqlite3_vfs*, double* t) { return gRealVfs->xCurrentTime(gRealVfs, t); }
int shimGetLastError(sqlite3_vfs*, int n, char* msg) { return gRealVfs->xGetLastError(gRealVfs, n, msg); }
int shimCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* t) { return gRealVfs->xCurrentTimeInt64(gRealVfs, t); }

// Built once, on first use, and kept for the whole run, because open connections hold a pointer to
// it.
sqlite3_vfs& shimVfs() {
    static sqlite3_vfs vfs = [] {
        // Must run before the shim is registered as the default; afterwards this lookup would
        // return the shim, and each forwarded call would end up in itself.
        gRealVfs = sqlite3_vfs_find(nullptr);
        sqlite3_vfs v{};
        v.iVersion = 2;
        // Room for ShimFile plus the real VFS's own file structure, which shimOpen places at s +
        // 1.
        v.szOsFile = static_cast<int>(sizeof(ShimFile)) + gRealVfs->szOsFile;
        v.mxPathname = gRealVfs->mxPathname;
        v.zName = "hv-faulty-disk";
        v.xOpen = &shimOpen;
        v.xDelete = &shimDelete;
        v.xAccess = &shimAccess;
        v.xFullPathname = &shimFullPathname;
        v.xDlOpen = &shimDlOpen;
        v.xDlError = &shimDlError;
        v.xDlSym = &shimDlSym;
        v.xDlClose = &shimDlClose;
        v.xRandomness = &shimRandomness;
        v.xSleep = &shimSleep;
        v.xCurrentTime = &shimCurrentTime;
        v.xGetLastError = &shimGetLastError;
        v.xCurrentTimeInt64 = &shimCurrentTimeInt64;
        return v;
    }();
    return vfs;
}

}  // namespace

FaultyDisk::FaultyDisk(std::string folder) : folder_(File::absolute(folder)) {
    gActive = this;
    File::setCalls(kFaultyCalls);
    sqlite3_vfs_register(&shimVfs(), 1);
}

FaultyDisk::~FaultyDisk() {
    gActive = nullptr;
    File::setCalls(gReal);
    sqlite3_vfs_register(gRealVfs, 1);  // the default again; open connections keep the shim
}

FaultyDisk* FaultyDisk::active() { return gActive; }

// The character after the prefix must end the path or start a new part: the folder /tmp/a covers
// /tmp/a and /tmp/a/x, but not /tmp/ab. Reading it is within bounds, since the prefix has matched
// in full by then.
bool FaultyDisk::covers(const char* path) const {
    return path && std::strncmp(path, folder_.c_str(), folder_.size()) == 0 &&
           (path[folder_.size()] == '/' || path[folder_.size()] == '\0');
}

}  // namespace hv::testing
