#pragma once
// The container manager's logic: one container shown at a time as a list of entries with their
// sizes; entries extracted, added, deleted (by rebuilding the container) and handed to other
// programs as files by the clipboard or a drag. The Qt window forwards its events here and shows
// what TConManForm is told.
#include "containers/file_dialogs.h"
#include "containers/give_files.h"
#include "containers/rebuild.h"

#include <memory>
#include <string>
#include <vector>

namespace dw {

struct TAppContext;

// What the logic asks of its window.
class TConManForm {
public:
    virtual ~TConManForm() = default;
    // The list view the entries are shown in, row by row in the logic's order.
    virtual TDirListControl& DirList() = 0;
    // Rows selected in the list, ascending.
    virtual std::vector<int> SelectedRows() const = 0;
    virtual void SelectRows(const std::vector<int>& rows) = 0;
    // Caption, status text or the enabling of commands changed.
    virtual void Changed() {}
};

enum class TConSort { Name, Type, Size };

class TConMan {
public:
    // folder: where copied and dragged entries are written; outlives the manager.
    TConMan(const TAppContext& ctx, TTransferFolder& folder, TConManForm& form);
    ~TConMan();
    TConMan(const TConMan&) = delete;
    TConMan& operator=(const TConMan&) = delete;

    // ---- What the window shows ----
    std::string Caption() const;    // "Container Manager - " and the path
    std::string StatusText() const; // "N files"
    bool ContainerShown() const { return FDir != nullptr; }
    const std::string& Path() const { return FPath; }
    // The rows, in the list's order.
    struct TRow {
        std::string Name;
        const TFileInfo* Info;
    };
    const std::vector<TRow>& Rows() const { return FRows; }
    // The transfer of the last copy or drag; null when released.
    const TGiveFiles* Transfer() const { return FTransfer.get(); }

    // ---- Commands ----
    // Opens and lists a container; on failure the one shown stays and the error goes on.
    void ShowContainer(const std::string& path);
    void OpenContainerDialog();
    void Refresh();
    // New LAB, GOB or LFD from chosen files.
    void NewContainer(TContainerKind kind);
    void AddFilesDialog();
    // Dropped, pasted or chosen files; nothing while no container is shown or while a drag of
    // this window's own entries runs.
    void AddFiles(const std::vector<std::string>& paths);
    void Paste();
    void DeleteFiles();
    void ExtractFiles();
    void Copy();
    // A drag of the selection out of the window: the files to offer (empty: no drag). The
    // window stops taking drops until EndDrag.
    std::vector<std::string> BeginDrag();
    void EndDrag();
    bool Dragging() const { return FDragging; }
    void SelectAll();
    void InvertSelection();
    void SortBy(TConSort key);
    // The window was hidden: the transfer is released.
    void Hidden();

private:
    void Show(std::unique_ptr<TContainerFile> dir, const std::string& path);
    void Fill();
    std::vector<TKeptEntry> Selected() const;
    bool NeedSelection(const std::vector<TKeptEntry>& selected);
    void NewTransfer(const std::vector<TKeptEntry>& selected);
    void ReleaseTransfer();

    const TAppContext& FCtx;
    TTransferFolder& FFolder;
    TConManForm& FForm;
    TMaskedDirectoryControl FMasked;
    std::unique_ptr<TContainerFile> FDir;
    std::string FPath;
    std::vector<TRow> FRows;
    bool FSorted = false;
    TConSort FSort = TConSort::Name;
    std::unique_ptr<TGiveFiles> FTransfer;
    bool FDragging = false;
};

// The message and caption of a command that needs a selection.
inline constexpr const char* SelectFirstText = "Select some files first";
inline constexpr const char* ChangedOnDiskText =
    "The container was changed by another program since it was listed. It has been read again: "
    "select the files to delete again.";
inline constexpr const char* SelectFirstCaption = "No, no, no!";

} // namespace dw
