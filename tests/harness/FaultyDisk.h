// A disk that a test can make full, read-only or failing for the files under one folder, even
// when the tests run as root (where permissions do not bite): while it lives it replaces File's
// system calls and SQLite's default file system.
#pragma once

#include <set>
#include <string>

namespace hv::testing {

class FaultyDisk {
public:
    explicit FaultyDisk(std::string folder);
    ~FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    bool full = false;      // writing fails: ENOSPC, SQLITE_FULL (and new WAL-index space)
    bool readOnly = false;  // creating, writing, renaming and removing fail: EROFS
    bool ioError = false;   // reading and writing fail: EIO
    std::set<std::string> unreadable;  // opening these paths fails: EACCES

    int refusedCalls() const { return refused_; }

    // For the callbacks.
    static FaultyDisk* active();
    bool covers(const char* path) const;
    void countRefusal() { ++refused_; }

private:
    std::string folder_;
    int refused_ = 0;
};

}  // namespace hv::testing
