/*
 * Lists one container's entries as rows and runs the user's commands on them. Opening, creating,
 * adding and deleting end in Show, which swaps in a new directory object and has Fill rebuild the
 * rows. The masked list, the rows and the transfer all depend on the object FDir owns, so they are
 * released or refilled when it is replaced. Adding and deleting rebuild the container under a
 * TFileLock and then show the directory that comes back. Copy and BeginDrag hand the selection to
 * a TGiveFiles, which lives until the next transfer, the next Show or the hiding of the window.
 */
#include "containers/container_manager.h"

#include "base/app_context.h"
#include "base/errors.h"
#include "base/file_lock.h"
#include "base/format.h"
#include "containers/cache.h"
#include "containers/extract.h"
#include "containers/paths.h"
#include "containers/rebuild.h"

#include <algorithm>
#include <filesystem>

namespace dw {

namespace {

// The kinds NewContainer offers, with their dialog settings. WAD has no row because no creator can
// write it.
struct TNewKind {
    TContainerKind Kind;
    const char* Ext;
    const char* Filter;
};
const TNewKind NewKinds[] = {
    {TContainerKind::LAB, "lab", "LAB files|*.lab"},
    {TContainerKind::GOB, "gob", "GOB files|*.gob"},
    {TContainerKind::LFD, "lfd", "LFD files|*.lfd"},
};

FileDialogOptions AddDialog() {
    FileDialogOptions o;
    o.Title = "Add Files to Container";
    o.Filter = "All Files(*.*)|*.*";
    o.MultiSelect = true;
    o.MustExist = true;
    return o;
}

// The extension from the last '.', upper case: the key of "By Type".
std::string TypeKey(const std::string& name) {
    // A name without a dot gets the empty key, which sorts before all others; "map.01.txt" gives
    // ".TXT".
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : UpperCase(name.substr(dot));
}

} // namespace

// The form's list is fetched during construction, so DirList must already work then. The context,
// folder and form are kept by reference and must outlive the manager.
TConMan::TConMan(const TAppContext& ctx, TTransferFolder& folder, TConManForm& form)
    : FCtx(ctx), FFolder(folder), FForm(form), FMasked(form.DirList(), TDirControlMode::ListView, ctx.Progress) {}

TConMan::~TConMan() {
    // The transfer reads the container: it goes first.
    FTransfer.reset();
}

std::string TConMan::Caption() const {
    return FDir ? "Container Manager - " + FPath : std::string("Container Manager");
}

std::string TConMan::StatusText() const { return FDir ? Format("%d files", static_cast<int>(FRows.size())) : ""; }

void TConMan::ShowContainer(const std::string& path) {
    // Opened before the shown one goes: a file that is not a container leaves the list as it was.
    std::unique_ptr<TContainerFile> dir = OpenContainer(path);
    // A directory that cannot be read raises here, while the old container is still shown.
    dir->ListFiles();
    // Opening, and so Refresh too, goes back to directory order; adding and deleting leave the
    // flag alone and keep the chosen sort.
    FSorted = false;
    Show(std::move(dir), path);
}

void TConMan::Show(std::unique_ptr<TContainerFile> dir, const std::string& path) {
    // The transfer and the masked list let go of the old directory before the assignment to FDir
    // destroys it.
    ReleaseTransfer();
    FMasked.SetDir(nullptr);
    FDir = std::move(dir);
    // path may be FPath itself, as when AddFiles calls; the self-assignment leaves it unchanged.
    FPath = path;
    FMasked.SetDir(FDir.get());
    Fill();
}

void TConMan::Fill() {
    FMasked.SetMask("*");
    FRows.clear();
    for (const auto& s : FMasked.Shown()) FRows.push_back({s.Name, s.Info});
    // The new rows arrive in the masked list's order, so a chosen sort is applied again. SortBy
    // also refills the view, because Selected relies on a row number meaning the same entry in the
    // view and in FRows.
    if (FSorted) SortBy(FSort);
    FForm.Changed();
}

void TConMan::OpenContainerDialog() {
    FileDialogOptions o;
    o.Title = "Open Container";
    // The last pattern list says what its caption promises: LFD files too.
    o.Filter = "All Files(*.*)|*.*|All Container Files|*.lfd;*.gob;*.wad;*.lab|LAB files(*.lab)|*.lab|"
               "DF containers (*.gob;*.lfd)|*.gob;*.lfd";
    o.FilterIndex = 2;
    o.MustExist = true;
    if (!FPath.empty()) o.InitialDir = PathDir(FPath);
    const std::vector<std::string> chosen = FCtx.Prompts.OpenFileDialog(o);
    if (!chosen.empty()) ShowContainer(chosen.front());
}

void TConMan::Refresh() {
    if (FDir) ShowContainer(FPath);
}

void TConMan::NewContainer(TContainerKind kind) {
    auto it = std::find_if(std::begin(NewKinds), std::end(NewKinds), [&](const TNewKind& k) { return k.Kind == kind; });
    // A kind without a row in NewKinds, such as WAD, is ignored silently.
    if (it == std::end(NewKinds)) return;
    FileDialogOptions o;
    o.Title = "Create new Container";
    o.Filter = it->Filter;
    o.DefaultExt = it->Ext;
    o.FileName = std::string("Untitled.") + it->Ext;
    o.OverwritePrompt = true;
    const std::optional<std::string> path = FCtx.Prompts.SaveFileDialog(o);
    if (!path) return;
    const std::vector<std::string> files = FCtx.Prompts.OpenFileDialog(AddDialog());
    // This method has written nothing so far, so cancelling either dialog abandons the new
    // container.
    if (files.empty()) return;
    std::unique_ptr<TContainerFile> made;
    {
        const TFileLock lock(*path); // one writer at a time, as the command line's create
        made = CreateContainerFromFiles(FCtx, *path, files);
    }
    FSorted = false;
    Show(std::move(made), *path);
}

void TConMan::AddFilesDialog() {
    if (!FDir) return;
    // A cancelled dialog gives an empty list, which AddFiles ignores.
    AddFiles(FCtx.Prompts.OpenFileDialog(AddDialog()));
}

void TConMan::AddFiles(const std::vector<std::string>& paths) {
    if (!FDir || FDragging || paths.empty()) return;
    // Refused before anything is written: a folder is no entry.
    for (const std::string& p : paths)
        if (std::error_code ec; std::filesystem::is_directory(p, ec))
            throw EDwError(p + " is a folder: only files can be added");
    // The transfer stays until the rebuild has read it: what is pasted may be its own files.
    // Under the lock the rebuild reads the directory as it is now, another writer's entries too.
    std::unique_ptr<TContainerFile> rebuilt;
    {
        const TFileLock lock(FPath);
        // If the rebuild raises, Show is not reached and the manager keeps its present directory,
        // rows and transfer.
        rebuilt = RebuildContainerAdding(FCtx, *FDir, paths);
    }
    Show(std::move(rebuilt), FPath);
}

void TConMan::Paste() {
    if (FCtx.Clipboard.HasFiles()) AddFiles(FCtx.Clipboard.GetFiles());
}

std::vector<TKeptEntry> TConMan::Selected() const {
    std::vector<TKeptEntry> out;
    // Row numbers outside the list are dropped: with 3 rows, 0 to 2 pass while -1 and 3 are
    // skipped.
    for (int row : FForm.SelectedRows())
        if (row >= 0 && row < static_cast<int>(FRows.size())) out.push_back({FRows[row].Name, FRows[row].Info});
    return out;
}

// Answers whether the command may go on; on an empty selection the user has already been told, so
// callers just return.
bool TConMan::NeedSelection(const std::vector<TKeptEntry>& selected) {
    if (!selected.empty()) return true;
    FCtx.Prompts.MessageBox(SelectFirstText, SelectFirstCaption, MsgButtons::OK, MsgIcon::None);
    return false;
}

void TConMan::DeleteFiles() {
    if (!FDir) return;
    const std::vector<int> rows = FForm.SelectedRows();
    if (!NeedSelection(Selected())) return;
    // The kept entries are written in the list's order, sorted or not.
    std::vector<TKeptEntry> kept;
    // The binary search needs the selected rows ascending, as SelectedRows promises. Of rows 0 to
    // 4 with 1 and 3 selected, 0, 2 and 4 are kept.
    for (int i = 0; i < static_cast<int>(FRows.size()); ++i)
        if (!std::binary_search(rows.begin(), rows.end(), i)) kept.push_back({FRows[i].Name, FRows[i].Info});
    std::unique_ptr<TContainerFile> rebuilt;
    {
        // Taken before the change check, so that a writer using the same lock cannot alter the
        // file between the check and the rebuild.
        const TFileLock lock(FPath);
        // The rows were listed before another writer changed the file: keeping them would drop
        // that writer's entries, so the list is read again and the user chooses anew.
        if (FDir->FileChanged()) {
            // Refresh replaces the directory and rows that kept was built from, so kept must not
            // be used afterwards.
            Refresh();
            FCtx.Prompts.MessageBox(ChangedOnDiskText, "Container changed", MsgButtons::OK, MsgIcon::Warning);
            return;
        }
        rebuilt = RebuildContainerDeleting(FCtx.Progress, *FDir, kept);
    }
    Show(std::move(rebuilt), FPath);
}

void TConMan::ExtractFiles() {
    const std::vector<TKeptEntry> selected = Selected();
    // This also covers having no container: there are no rows then, so the selection is empty and
    // FDir is not dereferenced below.
    if (!NeedSelection(selected)) return;
    FileDialogOptions o;
    o.Title = "Select Directory to save file(s)";
    o.Filter = "All Files|*.*";
    o.FileName = SafeEntryFileName(selected.front().Name);
    const std::optional<std::string> chosen = FCtx.Prompts.SaveFileDialog(o);
    if (!chosen) return;
    // Just the folder of the chosen path is used; the file name in the dialog does not affect the
    // extraction.
    ExtractEntries(FCtx.Progress, *FDir, selected, PathDir(*chosen));
}

void TConMan::NewTransfer(const std::vector<TKeptEntry>& selected) {
    // Released first because assigning the new transfer over the old one would construct it while
    // the old one still existed, both on the same folder.
    ReleaseTransfer();
    FTransfer = std::make_unique<TGiveFiles>(*FDir, FFolder, FCtx.Clipboard, FCtx.Progress);
    for (const TKeptEntry& e : selected) FTransfer->AddFile(e.Name, e.Info);
}

void TConMan::Copy() {
    if (!FDir) return;
    const std::vector<TKeptEntry> selected = Selected();
    // Copy does nothing on an empty selection, without the message that deleting and extracting
    // show.
    if (selected.empty()) return;
    NewTransfer(selected);
    FTransfer->CopyIt();
}

std::vector<std::string> TConMan::BeginDrag() {
    if (!FDir || FDragging) return {};
    const std::vector<TKeptEntry> selected = Selected();
    if (selected.empty()) return {};
    NewTransfer(selected);
    std::vector<std::string> files = FTransfer->DragFiles();
    // Set after DragFiles, so that if it raises the window is not left refusing added files with
    // no drag to end.
    FDragging = true;
    return files;
}

// The transfer outlives the drag and is released later, by the next transfer, by Show or by
// Hidden.
void TConMan::EndDrag() { FDragging = false; }

void TConMan::SelectAll() {
    std::vector<int> rows(FRows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<int>(i);
    FForm.SelectRows(rows);
}

void TConMan::InvertSelection() {
    const std::vector<int> selected = FForm.SelectedRows();
    std::vector<int> rows;
    // Like DeleteFiles, this needs the selection ascending; the result is built ascending as well.
    for (int i = 0; i < static_cast<int>(FRows.size()); ++i)
        if (!std::binary_search(selected.begin(), selected.end(), i)) rows.push_back(i);
    FForm.SelectRows(rows);
}

void TConMan::SortBy(TConSort key) {
    FSorted = true;
    FSort = key;
    auto less = [key](const TRow& a, const TRow& b) {
        switch (key) {
        case TConSort::Name: return LessText(a.Name, b.Name);
        case TConSort::Type: return TypeKey(a.Name) < TypeKey(b.Name);
        case TConSort::Size: return a.Info->Size < b.Info->Size;
        }
        return false;
    };
    // Stable, so rows with equal keys keep their earlier order: sorting by name and then by type
    // leaves the names ordered within each type.
    std::stable_sort(FRows.begin(), FRows.end(), less);
    // The view is refilled from FRows in one batch, which keeps its row numbers in step with the
    // sorted rows.
    TDirListControl& list = FForm.DirList();
    list.BeginFill();
    list.Clear();
    for (const TRow& r : FRows) list.AddEntry(r.Name, Format("%d", r.Info->Size), r.Info);
    list.EndFill();
    FForm.Changed();
}

void TConMan::Hidden() { ReleaseTransfer(); }

void TConMan::ReleaseTransfer() { FTransfer.reset(); }

} // namespace dw
