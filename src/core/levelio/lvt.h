#pragma once
// The level files: an LVT file (header, name tables, shades, sectors with their vertices and
// walls) and, beside it with the same base name, an OBT file (objects).
#include "base/paths.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dw {

struct TAppContext;
class TLevel;
class TProgress;
class TFileSteps;
class TFileLock;

// How a large LVT file is read: its sectors in ranges of at least MinBytes each, on at most
// Threads threads. What is read never depends on it.
struct TLevelReading {
    int Threads = 0; // 0: as many as the process may run on, up to 8
    std::int32_t MinBytes = 1 << 20;
};

// Reads the LVT file at path (a disk path or a container path, opened through ctx) and then
// the OBT file beside it. Nothing is raised: problems go to ctx's message log, and what was
// read stays.
void LoadLVT(const TAppContext& ctx, TLevel& level, const std::string& path);
// The same inside a read-modify-write whose lock the caller holds: when held is path's lock it
// is used instead of taking another one.
void LoadLVT(const TAppContext& ctx, TLevel& level, const std::string& path, const TFileLock& held);
// The same, read as how says (the others read on as many threads as are worth it).
void LoadLVT(const TAppContext& ctx, TLevel& level, const std::string& path, const TLevelReading& how);

// How a save makes the sectors' text: on Threads threads, the calling thread one of them (0: a
// thread for every four runs, at most the processors it may run on and 8), in runs of about
// RunBytes each.
struct TLvtSaveOptions {
    unsigned Threads = 0;
    std::size_t RunBytes = 256 << 10;
};

// Writes the level as an LVT file at path and an OBT file beside it. Both are written to
// temporary files and fsynced; then a journal beside them ("NAME.lvt.journal") naming both
// temporaries and their targets is written and fsynced, the two are renamed in, and the
// journal is removed. A kill before the journal leaves the old pair; a kill after it leaves
// temporaries that are complete, so the next LoadLVT or SaveLVT renames whatever is still
// pending (rolls forward) and the pair becomes the new one. A failure before the journal
// leaves the files as they were; the error reaches the caller.
void SaveLVT(TProgress& progress, const TLevel& level, const std::string& path, TFileSteps* steps = nullptr,
             const TLvtSaveOptions& options = {});
// The same under the caller's lock on path (TFileLock::Holds(path)), held for its whole
// read-modify-write; raises EDwError without writing when it is not path's lock.
void SaveLVT(TProgress& progress, const TLevel& level, const std::string& path, const TFileLock& held,
             TFileSteps* steps = nullptr, const TLvtSaveOptions& options = {});

std::string LevelJournalPath(const std::string& lvtPath);
// The temporaries a save writes before its journal that are on disk now (NAME.lvt.tmp and the
// OBT's); a save killed before its journal leaves them, and the next LoadLVT removes them with
// the journal's own temporary.
std::vector<std::string> CutSaveTemporaries(const std::string& lvtPath);
// Finishes a save cut between its renames; answers whether there was one to finish.
bool RollLevelJournalForward(const std::string& lvtPath);

} // namespace dw
