// Going to elements by index, by adjoin and by number, finding, and centring the view on them.
#include "base/format.h"
#include "base/values.h"
#include "mapper/map_asking.h"
#include "mapper/map_commands.h"
#include "mapper/map_window.h"

#include <optional>
#include <string>

namespace dw {

// Sets the mode before the selection, because the reference point the view centres on is picked by
// the mode.
void GoToSector(TMapWindow& w, int sc) {
    w.SetSectorMode();
    w.SelectSector(sc);
    w.CenterOnSelection();
}

void GoToWall(TMapWindow& w, int sc, int wl) {
    w.SetWallMode();
    w.SelectWall(sc, wl);
    w.CenterOnSelection();
}

void GoToObject(TMapWindow& w, int ob) {
    w.SetObjectMode();
    w.SelectObject(ob);
    w.CenterOnSelection();
}

// Asks for the index after the current one without a range check of its own; on the last sector of
// ten it passes 10. Walls and vertices step within the current sector: from wall 3 of sector 5 it
// asks for wall 4 of sector 5, not for a wall of sector 6.
void SelectNext(TMapWindow& w) {
    const TMapDocument& doc = w.Doc();
    switch (doc.Mode()) {
    case TMapMode::Sector: w.SelectSector(doc.CurSC() + 1); break;
    case TMapMode::Wall: w.SelectWall(doc.CurSC(), doc.CurWL() + 1); break;
    case TMapMode::Vertex: w.SelectVertex(doc.CurSC(), doc.CurVX() + 1); break;
    case TMapMode::Object: w.SelectObject(doc.CurOB() + 1); break;
    }
}

// The mirror of SelectNext: at index 0 it passes -1 on to the select call.
void SelectPrevious(TMapWindow& w) {
    const TMapDocument& doc = w.Doc();
    switch (doc.Mode()) {
    case TMapMode::Sector: w.SelectSector(doc.CurSC() - 1); break;
    case TMapMode::Wall: w.SelectWall(doc.CurSC(), doc.CurWL() - 1); break;
    case TMapMode::Vertex: w.SelectVertex(doc.CurSC(), doc.CurVX() - 1); break;
    case TMapMode::Object: w.SelectObject(doc.CurOB() - 1); break;
    }
}

void JumpTo(TMapWindow& w) {
    const TMapDocument& doc = w.Doc();
    if (doc.Mode() == TMapMode::Wall) {
        // The question is prefilled with the current place in the form the answer is read back in,
        // so sector 12, wall 3 shows as "12,3". No answer leaves the selection as it was.
        std::optional<std::string> text =
            w.Asking().AskText("Jump to Wall", "Number", Format("%d,%d", doc.CurSC(), doc.CurWL()));
        if (!text) return;
        const std::size_t comma = text->find(',');
        if (comma == std::string::npos) {
            w.Asking().Tell("Invalid number");
            return;
        }
        // Splits at the first comma: "12,3" gives sector 12 and wall 3.
        const int sc = StrToInt(text->substr(0, comma));
        const int wl = StrToInt(text->substr(comma + 1));
        if (sc < 0 || sc >= doc.Level().Sectors.Count()) {
            w.Asking().Tell("Sector out of range");
            return;
        }
        w.GoToWall(sc, wl);
        return;
    }
    // Vertex mode shares the sector question, so there too a number names a sector and the jump
    // goes to GoToSector.
    const bool objects = doc.Mode() == TMapMode::Object;
    std::optional<std::string> text = w.Asking().AskText(objects ? "Jump to Object" : "Jump to Sector", "Number",
                                                         Format("%d", objects ? doc.CurOB() : doc.CurSC()));
    if (!text) return;
    bool ok = false;
    // ok tells text that is no number from a number outside the level, so each gets its own
    // message.
    const int i = ValInt(*text, ok);
    if (!ok) {
        w.Asking().Tell("Invalid number");
        return;
    }
    // Indexes count from 0: with ten sectors 0 to 9 pass and 10 is refused, and an empty list
    // refuses every number.
    const int count = objects ? doc.Level().Objects.Count() : doc.Level().Sectors.Count();
    if (i < 0 || i >= count) {
        w.Asking().Tell("Out of range");
        return;
    }
    if (objects)
        w.GoToObject(i);
    else
        w.GoToSector(i);
}

// Works in sector mode only and checks the current sector before indexing with it. The view is not
// centred here, unlike in GoToSector.
void GoToVAdjoin(TMapWindow& w) {
    const TMapDocument& doc = w.Doc();
    if (doc.Mode() != TMapMode::Sector || !doc.Level().IsSectorIndexValid(doc.CurSC())) return;
    const int v = doc.Level().Sectors[doc.CurSC()].VAdjoin;
    if (v != -1 && doc.Level().IsSectorIndexValid(v)) w.SelectSector(v);
}

// Goes through the wall to its counterpart: the adjoin names the sector and the mirror the wall in
// it. second picks the DAdjoin and DMirror pair, so the two values must come from the same pair.
// An adjoin of -1 means there is nothing on the other side, and the selection stays.
void GoToAdjoin(TMapWindow& w, bool second) {
    const TMapDocument& doc = w.Doc();
    if (doc.Mode() != TMapMode::Wall || !HasCurrentElement(w)) return;
    const TWall& wall = doc.Level().Sectors[doc.CurSC()].Walls[doc.CurWL()];
    const int sc = second ? wall.DAdjoin : wall.Adjoin;
    const int mirror = second ? wall.DMirror : wall.Mirror;
    if (sc == -1) return;
    w.SelectWall(sc, mirror);
    w.Repaint();
}

// With next false it opens the search for the mode, and refreshes the controls and the map even if
// there is no find port. With next true it searches on from the current element. Vertex mode has
// no search in either case.
void FindInMode(TMapWindow& w, bool next) {
    const TMapDocument& doc = w.Doc();
    TMapFindPort* find = w.Ports().Find();
    if (!next) {
        if (find && doc.Mode() != TMapMode::Vertex) find->ShowFind(doc.Mode());
        w.ControlsChanged();
        w.Repaint();
        return;
    }
    if (!find) return;
    switch (doc.Mode()) {
    case TMapMode::Sector: find->FindNextSector(doc.CurSC()); break;
    case TMapMode::Wall: find->FindNextWall(doc.CurSC(), doc.CurWL()); break;
    case TMapMode::Object: find->FindNextObject(doc.CurOB()); break;
    default: break;
    }
}

// The point that stands for the current element: an object's own place, a sector's vertex 0, a
// wall's V1 or the vertex itself. A wall running from vertex 4 to vertex 5 gives vertex 4. It
// indexes without checking, so the caller must make sure that a current element exists, as
// CenterOnSelection does.
TMapPoint ReferencePoint(const TMapWindow& w) {
    const TMapDocument& doc = w.Doc();
    const TLevel& level = doc.Level();
    if (doc.Mode() == TMapMode::Object) {
        const TOB& o = level.Objects[doc.CurOB()];
        return {o.X, o.Z};
    }
    const TSector& s = level.Sectors[doc.CurSC()];
    int v = 0;
    if (doc.Mode() == TMapMode::Wall)
        v = s.Walls[doc.CurWL()].V1;
    else if (doc.Mode() == TMapMode::Vertex)
        v = doc.CurVX();
    const TVertex& vx = s.Vertices[v];
    return {vx.X, vx.Z};
}

// Empty when there is no form or the form has no pointer position, so callers must be ready for no
// point.
std::optional<TMapPoint> PointerMapPoint(const TMapWindow& w) {
    TMapFormPort* form = w.Ports().Form();
    const std::optional<TPoint> at = form ? form->PointerPos() : std::nullopt;
    if (!at) return std::nullopt;
    TMapPoint p{w.View().ScreenToMapX(at->X), w.View().ScreenToMapZ(at->Y)};
    // Snaps p in place, so it has to come after the conversion to map coordinates.
    w.View().SnapToGrid(p.X, p.Z);
    return p;
}

// Uses the exact point under the pointer, not the snapped one that PointerMapPoint gives.
void CenterOnMouse(TMapWindow& w) {
    TMapFormPort* form = w.Ports().Form();
    const std::optional<TPoint> at = form ? form->PointerPos() : std::nullopt;
    if (at) w.View().CenterOn(w.View().ScreenToMapX(at->X), w.View().ScreenToMapZ(at->Y));
}

void CenterOnSelection(TMapWindow& w) {
    // ReferencePoint indexes the level with the current element, so this test must come first.
    if (!HasCurrentElement(w)) return;
    const TMapPoint p = ReferencePoint(w);
    w.View().CenterOn(p.X, p.Z);
}

} // namespace dw
