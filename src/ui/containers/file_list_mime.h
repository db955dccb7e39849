#pragma once
// Local files as the clipboard and drags hand them to file managers, and back.
#include <QMimeData>

#include <string>
#include <vector>

namespace dw {

// URLs, and GNOME's copied-files list (its file managers paste only from that).
QMimeData* FileListMimeData(const std::vector<std::string>& paths);
// The local files a drop or the clipboard offers; other URLs are left out.
std::vector<std::string> LocalFilesOf(const QMimeData& data);

} // namespace dw
