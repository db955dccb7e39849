// New sectors and objects: duplicates of the selection, and polygons.
#include "base/settings.h"
#include "base/values.h"
#include "mapper/map_asking.h"
#include "mapper/map_commands.h"
#include "mapper/map_edit.h"
#include "mapper/map_window.h"
#include "model/adjoins.h"
#include "model/clipboard.h"
#include "model/construction.h"
#include "model/editing.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace dw {

namespace {

// The side of a square of 16 around a point is its radius times sqrt(2).
constexpr double SquareRadius = 11.313708498984761;

// The listed items each once in the order listed, then the current one unless listed. A stale
// entry raises (through check) before anything is copied.
template <class Get, class Check>
std::vector<int> Sources(const TMultiSelection& m, int current, Get get, Check check) {
    std::vector<int> sources;
    for (int i = 0; i < m.Count(); ++i) {
        const int item = (m.*get)(i);
        check(item);
        if (std::find(sources.begin(), sources.end(), item) == sources.end()) sources.push_back(item);
    }
    // The listing order wins over the current item: a list of 5, 2, 5 with 7 current gives 5, 2,
    // 7, and with 2 current gives 5, 2. The result is never empty, since an empty list still
    // yields the current item.
    if (std::find(sources.begin(), sources.end(), current) == sources.end()) sources.push_back(current);
    return sources;
}

} // namespace

// Copies are appended behind the existing sectors, all shifted by one offset that puts the first
// vertex of the current sector at (x, z), so they keep their arrangement among themselves. A wrong
// mode or a declined question returns before the edit scope opens.
void DuplicateSectors(TMapWindow& w, double x, double z) {
    TMapDocument& doc = w.Doc();
    if (doc.Mode() != TMapMode::Sector || !CurrentElementOrSay(w)) return;
    if (w.Asking().ConfirmationOn(TConfirm::MultipleInsert) && !doc.SCMultiSel().Empty() &&
        !w.Asking().Confirmed("Confirm MULTIPLE SECTOR INSERTION ?", "Mapper - Insert Sectors"))
        return;
    TMapEdit edit(w, "Duplicate sectors");
    edit.AllSectors();
    TLevel& level = doc.EditedLevel();
    TWaitCursor wait(w.Ports().Shell());
    const TVertex& v0 = level.Sectors[doc.CurSC()].Vertices[0];
    // Taken by value before the sector list grows. With the first vertex at X 10 and x = 25, dx is
    // -15, so a vertex at X 12 lands on 27. Reading Vertices[0] needs a sector that has a vertex,
    // which TMapDocument::HasCurrent demands in sector mode.
    const double dx = v0.X - x, dz = v0.Z - z;

    const std::vector<int> sources =
        Sources(doc.SCMultiSel(), doc.CurSC(), &TMultiSelection::GetSector, [&](int sc) { (void)level.Sectors[sc]; });

    edit.SetCaption("Duplicate " + Counted(static_cast<int>(sources.size()), "sector", "sectors"));
    // Read before anything is appended, so copy k gets index first + k: with 10 sectors and
    // sources 4 and 7, the copies become 10 and 11.
    const int first = level.Sectors.Count();
    for (std::size_t k = 0; k < sources.size(); ++k) {
        const int from = sources[k];
        const int to = first + static_cast<int>(k);
        const TSector& s = level.Sectors[from];
        auto copy = level.NewSector();
        copy->CopyValues(s);
        // A slope that names its own sector must name the copy instead, or the copy would depend
        // on the source. A slope naming another sector stays as CopyValues left it.
        if (s.FloorSlope.Sector == from) copy->FloorSlope.Sector = to;
        if (s.CeilingSlope.Sector == from) copy->CeilingSlope.Sector = to;
        for (const TVertex& v : s.Vertices) {
            auto nv = level.NewVertex();
            nv->X = RoundTo2(v.X - dx);
            nv->Z = RoundTo2(v.Z - dz);
            copy->Vertices.Add(std::move(nv));
        }
        for (const TWall& wall : s.Walls) {
            auto nw = level.NewWall();
            nw->Assign(wall);
            // The vertex indices carry over unchanged because the copy's vertices were added in
            // the source's order.
            nw->V1 = wall.V1;
            nw->V2 = wall.V2;
            copy->Walls.Add(std::move(nw));
        }
        level.Sectors.Add(std::move(copy));
    }

    // The copies are joined to one another, never to the rest of the level.
    AdjoinAmong(w.Log(), level, first);
    doc.MultiSelectAppendedSectors(first);
    w.SelectSector(first);
}

// Works as DuplicateSectors does, with the current object's own position as the point that lands
// on (x, z).
void DuplicateObjects(TMapWindow& w, double x, double z) {
    TMapDocument& doc = w.Doc();
    if (doc.Mode() != TMapMode::Object || !CurrentElementOrSay(w)) return;
    TMapEdit edit(w, "Duplicate objects");
    edit.AllObjects();
    TLevel& level = doc.EditedLevel();
    TWaitCursor wait(w.Ports().Shell());
    const TOB& cur = level.Objects[doc.CurOB()];
    const double dx = cur.X - x, dz = cur.Z - z;

    const std::vector<int> sources =
        Sources(doc.OBMultiSel(), doc.CurOB(), &TMultiSelection::GetObject, [&](int ob) { (void)level.Objects[ob]; });

    edit.SetCaption("Duplicate " + Counted(static_cast<int>(sources.size()), "object", "objects"));
    const int first = level.Objects.Count();
    for (int from : sources) {
        const TOB& o = level.Objects[from];
        auto copy = level.NewObject();
        copy->Assign(o);
        copy->X = RoundTo2(o.X - dx);
        copy->Y = o.Y;
        copy->Z = RoundTo2(o.Z - dz);
        // The source's sector is not carried over, as the shifted copy may lie in another one.
        copy->Sector = -1;
        level.Objects.Add(std::move(copy));
    }
    doc.MultiSelectAppendedObjects(first);
    w.SelectObject(first);
    // Comes last because it is given no list of objects: the copies have to be selected by then.
    w.PutObjectsOnFloor();
}

// Does nothing when the pointer gives no map point.
void NewPolygonAtMouse(TMapWindow& w, TPolygonKind kind) {
    const std::optional<TMapPoint> p = w.PointerMapPoint();
    if (!p) return;
    w.CreatePolygon(kind, 4, SquareRadius, p->X, p->Z);
    w.ClampSelection();
}

// A sector stands alone, a gap is a polygon added to the current sector, and a subsector is that
// gap filled with a new sector. In object mode nothing happens.
void CreatePolygon(TMapWindow& w, TPolygonKind kind, int sides, double radius, double x, double z) {
    TMapDocument& doc = w.Doc();
    if (doc.Mode() == TMapMode::Object) return;
    TLevel& level = doc.EditedLevel();
    // A level without sectors has nothing to take values from, nor a sector to hold a gap.
    const bool haveTemplate = level.IsSectorIndexValid(doc.CurSC());
    if (!haveTemplate && kind != TPolygonKind::Sector) return;
    const int tplSector = haveTemplate ? doc.CurSC() : -1;
    // Only wall mode has a wall the user picked; the other modes take wall 0 of the template
    // sector.
    const int tplWall = doc.Mode() == TMapMode::Wall ? doc.CurWL() : 0;
    TMapEdit edit(w, kind == TPolygonKind::Sector ? "New sector"
                     : kind == TPolygonKind::Gap  ? "New gap"
                                                  : "New subsector");
    edit.AllSectors();
    if (kind == TPolygonKind::Sector) {
        w.SelectSector(CreatePolygonSector(level, sides, tplSector, tplWall, x, z, radius));
    } else {
        // Gap and filling sector get the same sides, centre and radius, so their walls coincide
        // and each wall of the new sector can be adjoined below.
        AddPolygonToSector(level, doc.CurSC(), sides, tplSector, tplWall, x, z, radius);
        if (kind == TPolygonKind::Subsector) {
            const int sc = CreatePolygonSector(level, sides, tplSector, tplWall, x, z, radius);
            const int walls = level.Sectors[sc].Walls.Count();
            for (int wl = 0; wl < walls; ++wl) MakeAdjoin(w.Log(), level, sc, wl);
            w.SelectSector(sc);
        }
    }
}

} // namespace dw
