#pragma once
// File functions over paths: container kinds, case-insensitive lookup on disk, listing by mask,
// copying and the "~" backup of a container.
#include "base/files.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dw {

enum class TContainerKind { NotContainer, GOB, WAD, LAB, LFD, Missing };

// Missing when no such file exists; otherwise by the extension.
TContainerKind ContainerKind(const std::string& path);
// The kind an extension stands for, whether or not a file exists.
TContainerKind ContainerKindOfName(const std::string& path);
// True unless the path names an existing file that is not a container (a missing file is true).
bool IsContainerFile(const std::string& path);

// The names of the files in dir that match any of the ";"-separated masks, mask by mask,
// each mask's names sorted. Masks match without regard to case; "*.*" matches every name.
void ListDiskFiles(const std::string& dir, const std::string& maskText, std::vector<std::string>& list);

// Copies count bytes from the source's position to the destination's, 32768 at a time;
// answers the byte count of the last write. A source that ends early raises.
std::int32_t CopyFileData(TFile& source, TFile& dest, std::int32_t count);
// The source is a disk or container path, opened through files.
bool CopyWholeFile(const TFileOpener& files, const std::string& sourcePath, const std::string& destPath);
// The whole of source (from where it stands) written to target through a temporary renamed in:
// a cut copy never leaves half a file under the name, and a link found there is replaced, never
// written through. Write errors name target.
void CopyFileReplacing(TFile& source, const std::string& target);
// What the log says of a copy that failed: "Could not copy FROM to TO: reason".
std::string CopyFailedText(const std::string& from, const std::string& to, const char* reason);

// X.LAB becomes X.~LA (an older backup is replaced); answers the backup's path.
std::string BackupName(const std::string& path);
std::string BackupContainer(const std::string& path);

} // namespace dw
