/*
 * Checks a private copy of a level on a worker thread. The worker stores FResult and then raises
 * FDone; Poll sees the flag, joins the thread and takes the result. The destructor waits for a run
 * still going.
 */
#include "editors/checker_recheck.h"

#include "base/prompts.h"

#include <memory>

namespace dw {

TCheckerRecheck::~TCheckerRecheck() { Wait(); }

void TCheckerRecheck::Wait() {
    if (FThread.joinable()) FThread.join();
}

bool TCheckerRecheck::Start(const TLevel& level, const std::string& levelFile, std::uint64_t stamp) {
    if (Busy()) return false;
    Wait();
    std::shared_ptr<TLevel> copy = CopyLevel(level);
    // Hides a finished result nobody polled until this run replaces it.
    FDone = false;
    FThread = std::thread([this, copy, levelFile, stamp] {
        TRecheckResult r;
        r.Stamp = stamp;
        try {
            TSilentPrompts silent;
            TConsistency check(silent, *copy);
            check.Options.ListOnly = true;
            check.RunChecks(levelFile);
            r.Lines = check.Lines();
        } catch (const std::exception& e) {
            // A level the checks trip over is itself worth a line.
            r.Lines.push_back({std::string("The check stopped: ") + e.what(), std::nullopt});
        }
        {
            std::lock_guard<std::mutex> lock(FMutex);
            FResult = std::move(r);
        }
        FDone = true;
    });
    return true;
}

std::optional<TRecheckResult> TCheckerRecheck::Poll() {
    if (!FDone) return std::nullopt;
    Wait();
    std::lock_guard<std::mutex> lock(FMutex);
    std::optional<TRecheckResult> r = std::move(FResult);
    // A moved-from optional still holds a value and FDone stays true, so without this a second
    // Poll would return a hollow result.
    FResult.reset();
    return r;
}

} // namespace dw
