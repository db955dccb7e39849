// The map window's way to the script and mission editors.
#include "containers/paths.h"
#include "mapper/map_commands.h"
#include "mapper/map_window.h"

namespace dw {

// Leads from the open level to its script and mission in the shell's editors. A saved project's
// script lies beside its LVT; an unsaved level read from a container uses the entry beside its
// own, and any other has none. Without a shell the commands do nothing.
std::string LevelScriptPath(const TMapWindow& w) {
    const TMapProject& p = w.Project();
    if (!p.NotYetSaved()) return ChangeFileExt(p.ProjectFile(), ".inf");
    if (IsContainerPath(p.LevelTitle())) return PathChangeExt(p.LevelTitle(), ".inf");
    return {};
}

void OpenLevelScript(TMapWindow& w) {
    if (!w.Doc().Loaded()) return;
    const std::string path = LevelScriptPath(w);
    if (path.empty()) return;
    if (TMapShellPort* s = w.Ports().Shell()) s->OpenScript(path);
}

void ShowScriptEditor(TMapWindow& w) {
    if (TMapShellPort* s = w.Ports().Shell()) s->ShowScriptEditor();
}

void ShowMissionEditor(TMapWindow& w) {
    const TMapProject& p = w.Project();
    // An unsaved level has an empty project directory, so there is nowhere to look for a mission.
    if (!w.Doc().Loaded() || p.NotYetSaved()) return;
    if (TMapShellPort* s = w.Ports().Shell()) s->ShowMissionEditor(p.ProjectDirectory(), p.LevelBaseName());
}

} // namespace dw
