#pragma once
// The "open file" dialog that also reaches into containers: the platform's open dialog first,
// then, for a container, the list of its entries through the chosen filter; the answer is a
// disk path or a container path ("x.lab>entry"). TMaskedDirectoryControl fills a list box or
// a list view with a container's entries through a wildcard mask (the container manager uses
// it too).
#include "containers/container.h"
#include "containers/wildcard.h"

#include <memory>
#include <string>
#include <vector>

namespace dw {

struct TAppContext;
class TProgress;
class TPrompts;

struct TDirColumn {
    std::string Caption;
    int Width; // pixels
};

// The control a TMaskedDirectoryControl fills; the Qt list widgets implement it.
class TDirListControl {
public:
    virtual ~TDirListControl() = default;
    virtual int ClientWidth() const = 0; // pixels
    virtual int FontSize() const = 0;    // points
    // List box: how many columns the names flow into (0 or 1: a single column).
    virtual void SetColumnCount(int n) {}
    // List view: its columns, replaced whole.
    virtual void SetColumns(const std::vector<TDirColumn>& columns) {}
    // List box: whether the control keeps its items sorted by name.
    virtual void SetSorted(bool on) {}
    // The control is frozen between the two (a list view shows its report style meanwhile).
    virtual void BeginFill() {}
    virtual void EndFill() {}
    virtual void Clear() = 0;
    // size is the entry's size in decimal (the list view's one sub-item).
    virtual void AddEntry(const std::string& name, const std::string& size, const TFileInfo* info) = 0;
};

enum class TDirControlMode { ListBox, ListView };

class TMaskedDirectoryControl {
public:
    // Filling a long list shows progress.
    TMaskedDirectoryControl(TDirListControl& control, TDirControlMode mode, TProgress& progress);

    // The container shown (not owned); null detaches.
    void SetDir(TContainerFile* dir);
    TContainerFile* Dir() const { return FDir; }
    // Refills the control with the entries whose names match, in directory order.
    void SetMask(const std::string& maskText);
    const std::string& Mask() const { return FMask; }
    TDirControlMode Mode() const { return FMode; }

    struct TShown {
        std::string Name;
        const TFileInfo* Info;
    };
    // What the control holds, in the order it was filled.
    const std::vector<TShown>& Shown() const { return FShown; }
    // The first shown entry of that name, without regard to case; -1 when none.
    int IndexOfShown(const std::string& name) const;

private:
    TContainerFile* FDir = nullptr;
    TDirListControl& FControl;
    TProgress& FProgress;
    std::string FMask = "*.*";
    TDirControlMode FMode;
    std::vector<TShown> FShown;
};

// One "description|patterns" pair of a filter text.
struct TFilterItem {
    std::string Description;
    std::string Mask;
};
// "A|*.a|B|*.b;*.c" gives two items; a description without patterns is dropped.
std::vector<TFilterItem> ParseFilter(const std::string& filter);

class TGetFileOpen;

// The second dialog: a container's entries. The Qt form implements it.
class TFileInsideForm {
public:
    virtual ~TFileInsideForm() = default;
    // The list the entries go into.
    virtual TDirListControl& DirList() = 0;
    // Shows the entries modally; true when closed with Open.
    virtual bool ShowModal(TGetFileOpen& dialog) = 0;
    // The logic changed the caption, the name, the size or the selection.
    virtual void Changed() {}
};

class TGetFileOpen {
public:
    // form may be null: then a container's entries cannot be shown, as if cancelled. The
    // platform dialog and the messages go through ctx's prompts.
    explicit TGetFileOpen(const TAppContext& ctx, TFileInsideForm* form = nullptr);
    ~TGetFileOpen();
    TGetFileOpen(const TGetFileOpen&) = delete;
    TGetFileOpen& operator=(const TGetFileOpen&) = delete;

    // The calling order: SetFileName (may be empty), SetFilter, Execute; the answer is FileName.
    void SetFileName(const std::string& path);
    void SetFilter(const std::string& filter);
    bool Execute();
    std::string FileName;

    // ---- What the entry list shows ----
    std::string Caption = "Open File inside ";
    std::string ContainerText; // LBContainer
    std::string FileSizeText;  // LBFileSize
    std::string EntryName;     // EBFname
    std::string SelectedName;  // the DirList entry selected; empty when none
    const std::vector<TFilterItem>& Filters() const { return FFilters; }
    int FilterIndex() const { return FFilterIndex; } // 0-based, in CBFilter
    TMaskedDirectoryControl* DirControl() const { return FMasked.get(); }
    // The platform dialog's proposed file.
    const std::string& OpenDialogFileName() const { return FOpenName; }

    // ---- What the user does in the entry list ----
    void SelectEntry(const std::string& name);
    void SetTypedName(const std::string& text);
    void SelectFilter(int index);
    // Both answer true when the dialog closes with OK.
    bool OpenEntry(const std::string& name);
    bool Accept();

private:
    void Changed();

    TPrompts& FPrompts;
    TFileInsideForm* FForm;
    std::unique_ptr<TMaskedDirectoryControl> FMasked;
    std::unique_ptr<TContainerFile> FContainer;
    std::string FFilterText = "All files (*.*)|*";
    std::vector<TFilterItem> FFilters;
    int FFilterIndex = 0;
    std::string FOpenName = "*.*";
};

} // namespace dw
