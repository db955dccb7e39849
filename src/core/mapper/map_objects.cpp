// Putting objects on the floor or the ceiling, and giving them the sector they stand in.
#include "base/format.h"
#include "base/progress.h"
#include "mapper/map_commands.h"
#include "mapper/map_edit.h"
#include "mapper/map_window.h"
#include "model/editing.h"
#include "model/geometry.h"

#include <algorithm>
#include <vector>

namespace dw {

namespace {

// The current object first, then the listed ones, each once.
std::vector<int> CurrentAndListed(const TMapDocument& doc) {
    std::vector<int> obs{doc.CurOB()};
    for (int i = 0; i < doc.OBMultiSel().Count(); ++i) {
        const int ob = doc.OBMultiSel().GetObject(i);
        // With object 5 current and 3, 5, 3 listed, the result is 5, 3. Without the search an
        // object would be moved and counted twice.
        if (std::find(obs.begin(), obs.end(), ob) == obs.end()) obs.push_back(ob);
    }
    return obs;
}

// Does the work for both commands and returns the sum of what the placing calls report, which the
// callers show in the panel. The edit ends on return, so it is closed before the panel text is
// set.
int PutObjectsOn(TMapWindow& w, bool floor) {
    TMapDocument& doc = w.Doc();
    TMapEdit edit(w, floor ? "Put objects on floor" : "Put objects on ceiling");
    const std::vector<int> obs = CurrentAndListed(doc);
    TLevel& level = doc.EditedLevel();
    const int layer = w.View().CurrentLayer();
    int n = 0;
    for (int ob : obs) {
        // Each object is handed to the edit before it changes, so that the edit holds its earlier
        // state.
        edit.Object(ob);
        n += floor ? PutObjectOnFloor(w.Log(), level, layer, ob) : PutObjectOnCeiling(w.Log(), level, layer, ob);
    }
    w.SelectObject(doc.CurOB());
    return n;
}

} // namespace

void PutObjectsOnFloor(TMapWindow& w) {
    // CurrentAndListed takes the current object without asking whether there is one, so a level
    // with no objects has to stop here.
    if (w.Doc().Mode() != TMapMode::Object || w.Doc().Level().Objects.Empty()) return;
    const int n = PutObjectsOn(w, true);
    w.SetPanelText(Format("%d OBJECT(S) PUT ON FLOOR", n));
    w.ControlsChanged();
}

void PutObjectsOnCeiling(TMapWindow& w) {
    if (w.Doc().Mode() != TMapMode::Object || w.Doc().Level().Objects.Empty()) return;
    const int n = PutObjectsOn(w, false);
    w.SetPanelText(Format("%d OBJECT(S) PUT ON CEILING", n));
    w.ControlsChanged();
}

// With all false only objects whose sector is -1 are layered. If 3 of 10 objects lack a sector, 3
// are tried, but the progress still takes 10 steps, since it was set up for the full count.
void LayerAllObjects(TMapWindow& w, bool all) {
    TMapEdit edit(w, "Layer objects");
    // Any object may be changed by the loop, so all are recorded once before it starts.
    edit.AllObjects();
    TLevel& level = w.Doc().EditedLevel();
    const int count = level.Objects.Count();
    TProgress& progress = w.ProgressPort();
    progress.ResetProgress(count);
    progress.SetProgressTitle("Layering Objects...");
    int n = 0;
    try {
        for (int ob = 0; ob < count; ++ob) {
            if (all || level.Objects[ob].Sector == -1) n += LayerObject(w.Log(), level, ob);
            progress.StepProgress();
        }
    } catch (...) {
        // Takes the progress display down before the exception goes on to the caller; otherwise it
        // would stay up after a failed run.
        progress.HideProgress();
        throw;
    }
    w.SetPanelText(Format("%d objects layered", n));
    progress.HideProgress();
    w.ControlsChanged();
}

// Unlike the floor and ceiling commands it does not ask for object mode. The current object is
// layered first, whether listed or not, and the listed ones follow.
void LayerSelectedObjects(TMapWindow& w) {
    TMapDocument& doc = w.Doc();
    if (doc.Level().Objects.Empty()) return;
    TMapEdit edit(w, "Layer objects");
    TLevel& level = doc.EditedLevel();
    edit.Object(doc.CurOB());
    int n = LayerObject(w.Log(), level, doc.CurOB());
    // The current object is often listed too: it counts once.
    const TMultiSelection& sel = doc.OBMultiSel();
    for (int i = 0; i < sel.Count(); ++i) {
        const int ob = sel.GetObject(i);
        if (ob == doc.CurOB()) continue;
        edit.Object(ob);
        n += LayerObject(w.Log(), level, ob);
    }
    w.SelectObject(doc.CurOB());
    w.SetPanelText(Format("%d OBJECT(S) LAYERED", n));
    w.ControlsChanged();
}

} // namespace dw
