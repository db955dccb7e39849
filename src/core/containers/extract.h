#pragma once
// Writing container entries to disk under their names. Names come from the container, that is
// from outside: only the last path component is used, and a name that leaves nothing is refused.
#include "containers/rebuild.h"

#include <string>
#include <vector>

namespace dw {

// The path that the entry is written to in dir; raises for a name with nothing safe left.
std::string ExtractTargetPath(const std::string& dir, const std::string& entryName);

// Raises, before anything is written, when two entries would land on one file of a case-blind
// game (names equal without regard to case) or an entry's path in dir is a symbolic link.
void CheckExtractTargets(const std::vector<TKeptEntry>& entries, const std::string& dir);

// Checks the targets, then extracts the entries in order with the progress shown ("Extracting
// files..."); a failure ends the extraction and leaves the files written before it, and the one
// it was writing as it was before. Nothing is flushed: the container can write them again.
void ExtractEntries(TProgress& progress, TContainerFile& container, const std::vector<TKeptEntry>& entries,
                    const std::string& dir);

// Copies each entry to its target (same order), from one open of the container and with one
// progress step each ("Extracting files..."), flushing nothing. A new name is written in place,
// one that holds a file is replaced whole; on a failure the new names not finished are removed.
void CopyEntries(TProgress& progress, TContainerFile& container, const std::vector<TKeptEntry>& entries,
                 const std::vector<std::string>& targets);

} // namespace dw
