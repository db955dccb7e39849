#pragma once
// Entries of a container handed to other programs as files: written into a batch of the
// transfer folder on the first copy or drag, offered on the clipboard or to a drag as a list of
// paths, and removed when the transfer is released.
#include "containers/container.h"
#include "containers/transfer_folder.h"

#include <string>
#include <vector>

namespace dw {

class TClipboardPort;
class TProgress;

class TGiveFiles {
public:
    // container, folder and clipboard outlive the transfer.
    TGiveFiles(TContainerFile& container, TTransferFolder& folder, TClipboardPort& clipboard, TProgress& progress);
    ~TGiveFiles();
    TGiveFiles(const TGiveFiles&) = delete;
    TGiveFiles& operator=(const TGiveFiles&) = delete;

    void AddFile(const std::string& name, const TFileInfo* info);
    // Writes each entry as a file of a new batch, once.
    void ExtractFiles();
    // Extracts, then puts the files on the clipboard.
    void CopyIt();
    // Extracts and answers the files for a drag.
    std::vector<std::string> DragFiles();
    // Empties the clipboard when it holds this transfer's files, deletes them, empties the list.
    void Clear();

    bool Extracted() const { return FExtracted; }
    // The files written, in the order the entries were added.
    const std::vector<std::string>& Paths() const { return FPaths; }
    int Count() const { return static_cast<int>(FFiles.size()); }

private:
    bool FExtracted = false;
    TContainerFile& FContainer;
    TTransferFolder& FFolder;
    TClipboardPort& FClipboard;
    TProgress& FProgress;
    struct TEntry {
        std::string Name;
        const TFileInfo* Info;
    };
    std::vector<TEntry> FFiles;
    std::string FBatch;
    std::vector<std::string> FPaths;
};

} // namespace dw
