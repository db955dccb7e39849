// Bringing outside data into the level: a Dark Forces level as a new project, a FixUp file
// onto the level shown.
#include "base/format.h"
#include "containers/file_dialogs.h"
#include "levelio/df_import.h"
#include "levelio/fixup.h"
#include "mapper/map_commands.h"
#include "mapper/map_edit.h"
#include "mapper/map_window.h"

namespace dw {

namespace {

const char* ImportFilter = "DF files(*.gob;*.lev)|*.gob;*.lev";

} // namespace

void ImportLevel(TMapWindow& w) {
    if (!w.Project().SaveQuestion("Import")) return;
    TGetFileOpen plain(w.Project().Context());
    TGetFileOpen& dialog = w.Project().OpenDialog() ? *w.Project().OpenDialog() : plain;
    dialog.SetFileName({});
    dialog.SetFilter(ImportFilter);
    if (!dialog.Execute()) return;
    ImportDFLevel(w, dialog.FileName);
}

void ImportDFLevel(TMapWindow& w, const std::string& path) {
    const TAppContext& ctx = w.Project().Context();
    // The reader reports what it cannot read and goes on; a file that cannot be opened at all
    // must leave the level shown as it is.
    ctx.Files.OpenFileRead(path);
    TWaitCursor wait(w.Ports().Shell());
    ImportLEV(ctx, w.Doc().EditedLevel(), path, ctx.Settings.LevTextures);
    w.Project().LevelReplaced();
    // One step of the new history: the level is modified only when an object was layered.
    LayerAllObjects(w, false);
    w.Project().ImportedLevelOpened(path);
}

void ApplyFixUpFile(TMapWindow& w) {
    if (!w.Doc().Loaded()) return;
    const TAppContext& ctx = w.Project().Context();
    const std::string name = ExtractFileName(ChangeFileExt(w.Project().ProjectFile(), ".nfu"));
    FileDialogOptions opt;
    opt.Title = "Select the fixup file to apply";
    opt.Filter = Format("FixUp for this Level (%s)|%s|FixUp Files (*.nfu)|*.nfu", name, name);
    opt.FileName = ctx.Settings.GameDir + name;
    opt.DefaultExt = "nfu";
    opt.MustExist = true;
    std::optional<std::string> chosen = w.Asking().AskOpenFile(opt);
    if (!chosen) {
        // The editor is reloaded in every case; a change or a failure below reloads it anyway.
        w.RefreshEditor();
        return;
    }
    TWaitCursor wait(w.Ports().Shell());
    TMapEdit edit(w, "Apply FixUp " + ExtractFileName(*chosen));
    edit.AllSectors();
    ApplyFixUp(ctx, w.Doc().EditedLevel(), *chosen);
}

} // namespace dw
