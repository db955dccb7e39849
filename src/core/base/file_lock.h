#pragma once
// One writer at a time per file: an advisory flock held for a whole read-modify-write. It is
// taken on the file itself (checked to be still the file at its name once locked, since a
// writer renames a new file in) or, for a name not yet taken, on its directory. No lock file
// is left behind, and the kernel drops the lock when its holder dies, so a killed writer never
// blocks the next one.
#include <chrono>
#include <string>

namespace dw {

class TFileLock {
public:
    static constexpr std::chrono::milliseconds DefaultWait{10000};

    // Waits up to wait for the lock on path, then raises EInOutError naming path and, where
    // the system tells, the process that holds it.
    explicit TFileLock(const std::string& path, std::chrono::milliseconds wait = DefaultWait);
    ~TFileLock();
    TFileLock(const TFileLock&) = delete;
    TFileLock& operator=(const TFileLock&) = delete;

    // Whether this is the lock a writer of path would take now, so a caller holding it can
    // hand it on instead of locking twice (a second flock in one process waits for itself).
    bool Holds(const std::string& path) const;

private:
    int FFd = -1;
};

} // namespace dw
