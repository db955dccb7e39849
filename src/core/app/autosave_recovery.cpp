/*
 * Asks about each autosave a crash left and puts the chosen one into the map window. OfferRecovery
 * takes the list from TAutosave and calls RecoverAutosave, which reads the file through
 * ReadAutosave before it touches the window. A folder is adopted only after its level is in the
 * window, so a failed recovery leaves the autosave where it was.
 */
#include "app/autosave_recovery.h"

#include "base/errors.h"
#include "base/files.h"
#include "base/log.h"
#include "base/paths.h"
#include "base/prompts.h"
#include "containers/paths.h"
#include "levelio/lvt.h"
#include "mapper/map_edit.h"
#include "mapper/map_window.h"

#include <filesystem>

namespace dw {

namespace {

void Tell(const TAppContext& ctx, const std::string& text) {
    ctx.Prompts.MessageBox(text, "Dustwork", MsgButtons::OK, MsgIcon::Warning);
}

} // namespace

std::unique_ptr<TLevel> ReadAutosave(const TAppContext& ctx, const std::string& file) {
    auto level = std::make_unique<TLevel>();
    // The reader can log errors without throwing, so a level counts as read only if the count has
    // not risen.
    const unsigned long errors = ctx.Log.ErrorCount();
    std::string why;
    try {
        ctx.Files.OpenFileRead(file); // the reader goes on past what it cannot read; a missing file must stop here
        LoadLVT(ctx, *level, file);
    } catch (const std::exception& e) {
        why = e.what();
    }
    if (why.empty() && ctx.Log.ErrorCount() == errors) return level;
    Tell(ctx,
         "The autosave " + file + " cannot be read" + (why.empty() ? "." : ": " + why) + "\nIt is kept where it is.");
    return nullptr;
}

bool RecoverAutosave(TMapWindow& w, const TAppContext& ctx, const TRecoverable& r) {
    // Read first: if this fails, the level now open stays as it is.
    auto recovered = ReadAutosave(ctx, r.File);
    if (!recovered) return false;
    bool opened = false;
    // A path into a container is no file on disk, so it goes to OpenLevel without the existence
    // test.
    if (IsContainerPath(r.LevelPath) || FileExists(r.LevelPath)) {
        try {
            opened = w.OpenLevel(r.LevelPath);
        } catch (const std::exception& e) {
            Tell(ctx, "The level " + r.LevelPath + " cannot be opened to recover its autosave: " + e.what() +
                          "\nThe autosave is kept in " + r.Folder);
            return false;
        }
    }
    if (!opened) {
        // A level never saved goes by its bare name; one whose file is gone, or holds no level any
        // more, keeps that path to be saved to.
        const bool bare = FileNameStart(r.LevelPath) == 0;
        // "/maps/TOWN.lvt" starts a level titled TOWN that keeps its path; a bare "TOWN" is used
        // as the title with no path.
        w.Project().StartNewLevel(bare ? r.LevelPath : ChangeFileExt(ExtractFileName(r.LevelPath), ""),
                                  bare ? std::string() : r.LevelPath);
    }
    {
        TMapEdit edit(w, "Recover autosave");
        // Both lists are replaced whole, and the edit is told so while the old content is still in
        // place.
        edit.AllSectors();
        edit.AllObjects();
        TLevel& l = w.Doc().EditedLevel();
        // Assigns only the TLevelValues part; the lists and LastID are carried over separately
        // below.
        static_cast<TLevelValues&>(l) = *recovered;
        l.Sectors = std::move(recovered->Sectors);
        l.Shades = std::move(recovered->Shades);
        l.Objects = std::move(recovered->Objects);
        l.LastID = recovered->LastID;
        // Comes after the lists are replaced, since what was current in the old level may not
        // exist in the recovered one.
        w.Doc().ClampCurrent();
    }
    return true;
}

void OfferRecovery(TMapWindow& w, const TAppContext& ctx, TAutosave& autosave) {
    for (const TRecoverable& r : autosave.Recoverable()) {
        const std::string text = "Dustwork did not close properly. An autosave of\n" + r.LevelPath +
                                 "\nis newer than the level.\n\nYes recovers it (the level stays unsaved until you "
                                 "save it), No discards it, Cancel decides at the next start.";
        switch (ctx.Prompts.MessageBox(text, "Recover autosave", MsgButtons::YesNoCancel, MsgIcon::Question)) {
        case MsgResult::Yes:
            if (RecoverAutosave(w, ctx, r)) {
                // Adopting hands the folder to the clean close, which deletes it, so this must
                // wait until recovery has succeeded.
                autosave.Adopt(r);
                return; // one level is open at a time: the others wait for the next start
            }
            // The failed autosave stays on disk and the next one is offered.
            break;
        case MsgResult::No: autosave.Discard(r); break;
        default: break;
        }
    }
}

} // namespace dw
