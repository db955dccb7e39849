#include "app/map_autosave.h"

#include "app/autosave.h"
#include "base/log.h"
#include "base/paths.h"
#include "mapper/map_window.h"

namespace dw {

std::string AutosaveLevelPath(const TMapWindow& w) {
    const TMapProject& p = w.Project();
    return p.NotYetSaved() ? p.LevelTitle() : p.ProjectFile();
}

void AutosaveTick(TAutosave& autosave, TMapWindow& w, TMessageLog& log, int minutes, std::int64_t nowMs) {
    if (auto r = autosave.Poll()) {
        if (r->Error.empty()) {
            log.AddMessageLine("Autosaved " + r->LevelPath + " to " + r->File);
            // Quietly: a line in the status panel, never a dialog.
            w.SetPanelText("Autosaved " + ExtractFileName(r->LevelPath));
        } else if (!r->FailedBefore) {
            // Told once; the next tries fail quietly in the panel until one works again.
            log.LogMessage(MsgError, "Autosave of " + r->LevelPath + " failed: " + r->Error +
                                         "\nThe earlier autosaves are kept. Autosave goes on trying.");
        } else
            w.SetPanelText("Autosave failed again: " + r->Error);
        w.ControlsChanged();
    }
    const TMapDocument& doc = w.Doc();
    if (doc.EditOpen()) return; // half a drag is no state to keep
    if (autosave.Due(nowMs, minutes, doc.Loaded() && doc.Modified(), doc.ContentVersion()))
        autosave.Start(doc.Level(), AutosaveLevelPath(w), nowMs, doc.ContentVersion());
}

} // namespace dw
