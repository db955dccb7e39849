#include "containers/give_files.h"

#include "base/clipboard_port.h"
#include "base/progress.h"
#include "containers/extract.h"

namespace dw {

TGiveFiles::TGiveFiles(TContainerFile& container, TTransferFolder& folder, TClipboardPort& clipboard,
                       TProgress& progress)
    : FContainer(container), FFolder(folder), FClipboard(clipboard), FProgress(progress) {}

TGiveFiles::~TGiveFiles() { Clear(); }

void TGiveFiles::AddFile(const std::string& name, const TFileInfo* info) { FFiles.push_back({name, info}); }

void TGiveFiles::ExtractFiles() {
    if (FExtracted) return;
    FBatch = FFolder.NewBatch();
    FProgress.ResetProgress(Count());
    FProgress.SetProgressTitle("Extracting files...");
    try {
        for (const TEntry& e : FFiles) {
            FProgress.AdvanceProgress(1);
            FPaths.push_back(ExtractEntry(FContainer, {e.Name, e.Info}, FBatch));
        }
    } catch (...) {
        FProgress.HideProgress();
        FPaths.clear();
        TTransferFolder::RemoveBatch(FBatch);
        throw;
    }
    FProgress.HideProgress();
    FExtracted = true;
}

void TGiveFiles::CopyIt() {
    ExtractFiles();
    FClipboard.SetFiles(FPaths);
}

std::vector<std::string> TGiveFiles::DragFiles() {
    ExtractFiles();
    return FPaths;
}

void TGiveFiles::Clear() {
    // Files that another program copied from the clipboard stay its own; a list of ours that
    // outlived its files would paste nothing. Files the user put there from elsewhere stay.
    if (FExtracted && FClipboard.HasFiles()) {
        const std::vector<std::string> held = FClipboard.GetFiles();
        bool ours = !held.empty();
        for (const std::string& p : held) ours = ours && FFolder.Holds(p);
        if (ours) FClipboard.Empty();
    }
    if (FExtracted) TTransferFolder::RemoveBatch(FBatch);
    FExtracted = false;
    FPaths.clear();
    FFiles.clear();
}

} // namespace dw
