/*
 * Compares a file's stat data with a stamp taken earlier. SetFile takes that stamp; Changed only
 * reads it, so a detected change does not become the new baseline until SetFile is called again.
 */
#include "containers/file_change.h"

#include <sys/stat.h>

namespace dw {

TFileChangeControl::TStamp TFileChangeControl::Take(const std::string& path) {
    TStamp s;
    struct stat st {};
    // A failed stat gives the default stamp, so a file missing both times counts as unchanged.
    if (::stat(path.c_str(), &st) != 0) return s;
    s.Exists = true;
    s.Size = static_cast<std::int64_t>(st.st_size);
    // Seconds are widened before scaling: 2 s and 5 ns give 2000000005.
    s.Time = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.Device = static_cast<std::uint64_t>(st.st_dev);
    s.Inode = static_cast<std::uint64_t>(st.st_ino);
    return s;
}

void TFileChangeControl::SetFile(const std::string& path) {
    FileName = path;
    FStamp = Take(path);
    Size = FStamp.Size;
    Time = FStamp.Time;
}

bool TFileChangeControl::Changed() const {
    TStamp now = Take(FileName);
    return now.Exists != FStamp.Exists || now.Size != FStamp.Size || now.Time != FStamp.Time ||
           now.Device != FStamp.Device || now.Inode != FStamp.Inode;
}

} // namespace dw
