/*
 * Lets the user pick a disk file or an entry inside a container. Execute alternates between the
 * platform's dialog and the entry list until a choice is made or the platform's dialog is
 * cancelled. TMaskedDirectoryControl fills the list and keeps a parallel record of what it put
 * there, which the selection methods search by name. That record points into the open container,
 * so the container must be detached before it is destroyed.
 */
#include "containers/file_dialogs.h"

#include "base/app_context.h"
#include "base/format.h"
#include "containers/cache.h"
#include "containers/disk_files.h"
#include "containers/paths.h"

namespace dw {

// ---- TMaskedDirectoryControl ----

TMaskedDirectoryControl::TMaskedDirectoryControl(TDirListControl& control, TDirControlMode mode, TProgress& progress)
    : FControl(control), FProgress(progress), FMode(mode) {}

// Attaching only sets up the columns; the entries come with the next SetMask. Detaching empties
// the control and the record of shown entries.
void TMaskedDirectoryControl::SetDir(TContainerFile* dir) {
    FDir = dir;
    if (!dir) {
        FShown.clear();
        FControl.Clear();
        return;
    }
    const int font = FControl.FontSize();
    if (FMode == TDirControlMode::ListBox) {
        const int unit = dir->GetColWidth(0) * font;
        // A width of 10 at font size 8 makes a unit of 80, so a control 400 wide gets 5 columns; a
        // zero unit must not reach the division.
        FControl.SetColumnCount(unit > 0 ? FControl.ClientWidth() / unit : 0);
    } else {
        std::vector<TDirColumn> columns;
        for (int i = 0; i < dir->ColumnCount(); ++i)
            columns.push_back({dir->GetColName(i), dir->GetColWidth(i) * font});
        FControl.SetColumns(columns);
    }
}

void TMaskedDirectoryControl::SetMask(const std::string& maskText) {
    if (!FDir) return;
    FMask = maskText;
    FShown.clear();
    FControl.Clear();
    TWildCardMask mask;
    mask.Parse(maskText);
    const TFileList& files = FDir->ListFiles();
    if (FMode == TDirControlMode::ListBox) FControl.SetSorted(false);
    FControl.BeginFill();
    FProgress.ResetProgress(files.Count());
    struct TEnd { // the control thaws and the progress goes away even when a step fails
        TDirListControl& C;
        TProgress& P;
        ~TEnd() {
            P.HideProgress();
            C.EndFill();
        }
    } end{FControl, FProgress};
    for (const TFileEntry& e : files) {
        if (mask.Matches(e.Name)) {
            FShown.push_back({e.Name, e.Info.get()});
            FControl.AddEntry(e.Name, Format("%d", e.Info->Size), e.Info.get());
        }
        // Steps for an entry whether shown or not, because the range was set to the full count.
        FProgress.StepProgress();
    }
}

int TMaskedDirectoryControl::IndexOfShown(const std::string& name) const {
    for (std::size_t i = 0; i < FShown.size(); ++i)
        if (SameText(FShown[i].Name, name)) return static_cast<int>(i);
    return -1;
}

// ---- Filters ----

std::vector<TFilterItem> ParseFilter(const std::string& filter) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t bar = filter.find('|', start);
        parts.push_back(filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    std::vector<TFilterItem> items;
    // A last part without a partner is left out: A|*.a|B splits into three parts and gives one
    // item. An empty filter splits into one empty part and gives none.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) items.push_back({parts[i], parts[i + 1]});
    return items;
}

// ---- TGetFileOpen ----

namespace {

// Stands in for a form when there is none: nothing can be shown.
class TNoList : public TDirListControl {
public:
    int ClientWidth() const override { return 0; }
    int FontSize() const override { return 0; }
    void Clear() override {}
    void AddEntry(const std::string&, const std::string&, const TFileInfo*) override {}
};

TDirListControl& NoList() {
    // One static object without state serves the dialogs that have no form, so the reference stays
    // valid after the call.
    static TNoList l;
    return l;
}

} // namespace

TGetFileOpen::TGetFileOpen(const TAppContext& ctx, TFileInsideForm* form)
    : FPrompts(ctx.Prompts), FForm(form),
      FMasked(std::make_unique<TMaskedDirectoryControl>(form ? form->DirList() : NoList(), TDirControlMode::ListBox,
                                                        ctx.Progress)),
      FFilters(ParseFilter(FFilterText)) {}

// FContainer is declared after FMasked and so destroyed first; detaching here drops the pointers
// into it beforehand. The form, if given, must still exist at this point.
TGetFileOpen::~TGetFileOpen() { FMasked->SetDir(nullptr); }

void TGetFileOpen::Changed() {
    if (FForm) FForm->Changed();
}

void TGetFileOpen::SetFileName(const std::string& path) {
    if (IsContainerPath(path)) {
        std::string dir = PathDir(path);
        // For x.lab>entry the platform's dialog is to propose x.lab, without the separator.
        if (!dir.empty() && dir.back() == '>') dir.pop_back();
        FOpenName = dir;
        EntryName = PathName(path);
    } else {
        FOpenName = path;
    }
    FileName = path;
}

void TGetFileOpen::SetFilter(const std::string& filter) {
    FFilterText = filter;
    FFilters = ParseFilter(filter);
    // An index into the old list may not fit the new one.
    FFilterIndex = 0;
}

bool TGetFileOpen::Execute() {
    for (;;) {
        FileDialogOptions opt;
        opt.Title = "Open File";
        opt.Filter = FFilterText;
        // "*.*" is the designed start: no file proposed, every file of the filter listed.
        if (FOpenName != "*.*") opt.FileName = FOpenName;
        opt.MustExist = true;
        std::vector<std::string> chosen = FPrompts.OpenFileDialog(opt);
        if (chosen.empty()) return false;
        const std::string file = chosen.front();
        // Kept as the next proposal: cancelling the entry list goes back round to the platform's
        // dialog with this file filled in.
        FOpenName = file;
        if (!IsContainerFile(file)) {
            FileName = file;
            return true;
        }

        Caption = "Files inside " + file;
        FContainer = OpenContainer(file);
        FMasked->SetDir(FContainer.get());
        const bool haveFilter = FFilterIndex >= 0 && FFilterIndex < static_cast<int>(FFilters.size());
        FMasked->SetMask(haveFilter ? FFilters[static_cast<std::size_t>(FFilterIndex)].Mask : "*");
        ContainerText = file;
        FileSizeText.clear();
        SelectedName.clear();
        // Sorted only after the fill, so rows in the control need not follow the order of Shown();
        // selections are therefore passed by name.
        if (FForm) FForm->DirList().SetSorted(true);
        Changed();

        const bool ok = FForm && FForm->ShowModal(*this);
        FMasked->SetDir(nullptr);
        FContainer.reset();
        if (ok) {
            FileName = file + ">" + EntryName;
            return true;
        }
    }
}

void TGetFileOpen::SelectEntry(const std::string& name) {
    int i = FMasked->IndexOfShown(name);
    if (i < 0) return;
    const auto& e = FMasked->Shown()[static_cast<std::size_t>(i)];
    EntryName = e.Name;
    SelectedName = e.Name;
    FileSizeText = Format("%d", e.Info->Size);
    Changed();
}

void TGetFileOpen::SetTypedName(const std::string& text) {
    // The typed text is kept even when no shown entry has that name; the selection moves only on a
    // match.
    EntryName = text;
    int i = FMasked->IndexOfShown(text);
    if (i >= 0) {
        SelectedName = FMasked->Shown()[static_cast<std::size_t>(i)].Name;
        Changed();
    }
}

void TGetFileOpen::SelectFilter(int index) {
    if (index < 0 || index >= static_cast<int>(FFilters.size())) return;
    FFilterIndex = index;
    FMasked->SetMask(FFilters[static_cast<std::size_t>(index)].Mask);
    SelectedName.clear();
    Changed();
}

bool TGetFileOpen::OpenEntry(const std::string& name) {
    SelectEntry(name);
    return Accept();
}

bool TGetFileOpen::Accept() {
    TContainerFile* dir = FMasked->Dir();
    // Asks the container's full list, not the filtered one, so a typed name that the mask hides is
    // still accepted, in any letter case.
    if (dir && dir->ListFiles().IndexOf(EntryName) >= 0) return true;
    FPrompts.MessageBox("The file " + EntryName + " is not in the container", "Error", MsgButtons::OK, MsgIcon::None);
    return false;
}

} // namespace dw
