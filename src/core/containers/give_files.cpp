#include "containers/give_files.h"

#include "base/clipboard_port.h"
#include "base/errors.h"
#include "base/progress.h"
#include "containers/extract.h"

#include <cerrno>
#include <cstring>

namespace dw {

namespace {

// Handing out has always said these two in its own words: a full disk as "disk full?", a
// batch folder gone as the file "not found".
std::string InHandingWords(std::string message) {
    const std::pair<std::string, std::string> said[] = {
        {std::string(": write error (") + std::strerror(ENOSPC) + ")", ": write error (disk full?)"},
        {std::string(": cannot create (") + std::strerror(ENOENT) + ")", " not found"},
    };
    for (const auto& [kernel, ours] : said)
        if (message.ends_with(kernel)) return message.replace(message.size() - kernel.size(), kernel.size(), ours);
    return message;
}

} // namespace

TGiveFiles::TGiveFiles(TContainerFile& container, TTransferFolder& folder, TClipboardPort& clipboard,
                       TProgress& progress)
    : FContainer(container), FFolder(folder), FClipboard(clipboard), FProgress(progress) {}

TGiveFiles::~TGiveFiles() { Clear(); }

void TGiveFiles::AddFile(const std::string& name, const TFileInfo* info) { FFiles.push_back({name, info}); }

void TGiveFiles::ExtractFiles() {
    if (FExtracted) return;
    FBatch = FFolder.NewBatch();
    // The batch is new and only handed to another program: nothing is flushed, nothing replaced
    // but an entry whose name came twice.
    try {
        std::vector<TKeptEntry> entries;
        std::vector<std::string> targets;
        entries.reserve(FFiles.size());
        targets.reserve(FFiles.size());
        for (const TEntry& e : FFiles) {
            entries.push_back({e.Name, e.Info});
            targets.push_back(ExtractTargetPath(FBatch, e.Name));
        }
        if (!entries.empty()) {
            if (FContainer.FileChanged()) throw EDwError("File has be changed! reload.");
            CopyEntries(FProgress, FContainer, entries, targets);
        }
        FPaths = std::move(targets);
    } catch (const EInOutError& e) {
        TTransferFolder::RemoveBatch(FBatch);
        throw EInOutError(InHandingWords(e.what()));
    } catch (...) {
        TTransferFolder::RemoveBatch(FBatch);
        throw;
    }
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
