#pragma once
// The checker's re-check after edits: the level is copied on the calling thread and checked on
// a worker thread, listing only (no question, no repair), so the editor never waits for it.
// The result comes back through Poll on the calling thread.
#include "editors/consistency.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace dw {

struct TRecheckResult {
    std::vector<TConsistencyLine> Lines;
    std::uint64_t Stamp = 0; // the caller's stamp of the level the copy was taken of
};

class TCheckerRecheck {
public:
    TCheckerRecheck() = default;
    ~TCheckerRecheck();
    TCheckerRecheck(const TCheckerRecheck&) = delete;
    TCheckerRecheck& operator=(const TCheckerRecheck&) = delete;

    // False (nothing started) while a check runs.
    bool Start(const TLevel& level, const std::string& levelFile, std::uint64_t stamp);
    bool Busy() const { return FThread.joinable() && !FDone; }
    // The lines of a finished check, once.
    std::optional<TRecheckResult> Poll();
    void Wait();

private:
    std::thread FThread;
    std::atomic<bool> FDone{false};
    std::mutex FMutex;
    std::optional<TRecheckResult> FResult;
};

} // namespace dw
