#pragma once
// The logic of the checker panel, a window a designer leaves open: the lines of the last check,
// following a line to its item, fixing a line, and checking again after edits. A run the user
// asks for (F10, "&Recheck") works on the level itself as one edit and repairs as the settings
// say; the re-check after an edit lists only, on a copy, off the calling thread.
#include "base/settings.h"
#include "editors/checker_recheck.h"
#include "editors/consistency.h"
#include "model/level_edit.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dw {

class TPrompts;

class TCheckerPanel {
public:
    // Questions and messages go through prompts; "cc_FixErrors" and "Vertex order fix" are
    // read from the settings at each run.
    TCheckerPanel(TPrompts& prompts, const TSettings& settings) : FPrompts(prompts), FSettings(settings) {}

    const std::vector<TConsistencyLine>& Lines() const { return FLines; }
    int Count() const { return static_cast<int>(FLines.size()); }
    // The stamp of the level the lines are about (the caller's count of its edits).
    std::uint64_t Stamp() const { return FStamp; }
    bool HasRun() const { return FHasRun; }

    // Checks the host's level now, repairing in one edit scope as the settings say. The caller
    // then sets the stamp the level has after that edit, so the edit is not checked again.
    void RunChecks(TLevelEditHost& host, const std::string& levelFile);
    void SetStamp(std::uint64_t stamp) { FStamp = stamp; }

    // Starts a re-check of a copy; false while one runs.
    bool StartRecheck(const TLevel& level, const std::string& levelFile, std::uint64_t stamp);
    bool RecheckBusy() const { return FRecheck.Busy(); }
    // True when a finished re-check replaced the lines. A check of a level that has changed
    // since (its stamp is not current) is dropped.
    bool PollRecheck(std::uint64_t current);
    // No level: nothing to list.
    void Clear();

    // "&Go to": the item of a line, looked up by ID now; a missing one is told.
    bool CanGoTo(int line) const;
    std::optional<TConsistencyTarget> Target(const TLevel& level, int line) const;
    // A line whose fault has a repair.
    bool CanFix(int line) const;
    // Repairs the fault of a line in one edit scope on the host. A fault that is no longer
    // there is told; a fixed line reads as the run would have listed it.
    TFixResult Fix(TLevelEditHost& host, int line);

private:
    const TConsistencyLine* Line(int line) const;

    TPrompts& FPrompts;
    const TSettings& FSettings;
    std::vector<TConsistencyLine> FLines;
    std::uint64_t FStamp = 0;
    std::uint64_t FGeneration = 0; // counts the lists the lines came in
    bool FHasRun = false;
    TCheckerRecheck FRecheck;
};

} // namespace dw
