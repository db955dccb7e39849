// Putting objects on the floor or the ceiling, and giving them the sector they stand in.
#include "base/format.h"
#include "base/progress.h"
#include "mapper/map_commands.h"
#include "mapper/map_window.h"
#include "model/editing.h"
#include "model/geometry.h"

#include <algorithm>
#include <vector>

namespace dw {

namespace {

// Each object once, the current one first.
int PutObjectsOn(TMapWindow& w, bool floor) {
    TMapDocument& doc = w.Doc();
    TLevel& level = doc.EditedLevel();
    std::vector<int> obs{doc.CurOB()};
    for (int i = 0; i < doc.OBMultiSel().Count(); ++i) {
        const int ob = doc.OBMultiSel().GetObject(i);
        if (std::find(obs.begin(), obs.end(), ob) == obs.end()) obs.push_back(ob);
    }
    int n = 0;
    for (int ob : obs)
        n += floor ? PutObjectOnFloor(level, w.View().CurrentLayer(), ob)
                   : PutObjectOnCeiling(level, w.View().CurrentLayer(), ob);
    w.SelectObject(doc.CurOB());
    if (n > 0) doc.MarkModified();
    return n;
}

bool LayerObject(TLevel& level, int ob) {
    int sc = -1;
    TOB& o = level.Objects[ob];
    const bool found = GetObjectSector(level, ALL_LAYERS, ob, sc);
    o.Sector = found ? sc : -1;
    return found;
}

} // namespace

void PutObjectsOnFloor(TMapWindow& w) {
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

void LayerAllObjects(TMapWindow& w, bool all) {
    TMapDocument& doc = w.Doc();
    TLevel& level = doc.EditedLevel();
    const int count = level.Objects.Count();
    ResetProgress(count);
    SetProgressTitle("Layering Objects...");
    int n = 0;
    try {
        for (int ob = 0; ob < count; ++ob) {
            if (all || level.Objects[ob].Sector == -1) n += LayerObject(level, ob);
            StepProgress();
        }
    } catch (...) {
        HideProgress();
        throw;
    }
    w.SetPanelText(Format("%d objects layered", n));
    if (n > 0) doc.MarkModified();
    HideProgress();
    w.ControlsChanged();
    w.Repaint();
}

void LayerSelectedObjects(TMapWindow& w) {
    TMapDocument& doc = w.Doc();
    TLevel& level = doc.EditedLevel();
    if (level.Objects.Empty()) return;
    int n = LayerObject(level, doc.CurOB());
    // The current object is often listed too: count it once.
    for (int i = 0; i < doc.OBMultiSel().Count(); ++i)
        if (doc.OBMultiSel().GetObject(i) != doc.CurOB()) n += LayerObject(level, doc.OBMultiSel().GetObject(i));
    w.SelectObject(doc.CurOB());
    if (n > 0) doc.MarkModified();
    w.SetPanelText(Format("%d OBJECT(S) LAYERED", n));
    w.ControlsChanged();
}

} // namespace dw
