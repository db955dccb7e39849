#pragma once
// Moving, rotating, scaling and raising sets of items. Sector, wall and vertex operations mark
// the vertices to change first (TVertex::Mark = 1), so that the coincident corners of adjoined
// sectors move with a sector or wall and joined edges stay joined.
#include "model/level.h"
#include "model/multi_selection.h"

namespace dw {

void ClearVertexMarks(TLevel& l);
void MarkSectorVertices(TLevel& l, const TMultiSelection& sel);
void MarkWallVertices(TLevel& l, const TMultiSelection& sel);
void MarkVertices(TLevel& l, const TMultiSelection& sel);
// Marks the twin corners of the walls adjoined to (sc, wl), and of the wall sharing their line.
void MarkAdjoinedCorners(TLevel& l, int sc, int wl);

// Marks stay; no rounding.
void MoveMarkedVertices(TLevel& l, double dx, double dz);
// Told of each vertex a sector translation moved (once each), after the move.
class TMovedVertexSink {
public:
    virtual ~TMovedVertexSink() = default;
    virtual void Moved(int sc, int vx, const TVertex& v) = 0;
};
void TranslateSectors(TLevel& l, const TMultiSelection& sel, double dx, double dz, TMovedVertexSink* sink = nullptr);
// TranslateSectors after its first step, for a caller that knows no vertex of the level is
// marked: a drag clears just the vertices its previous step marked, not the whole level.
void TranslateSectorsFromClearMarks(TLevel& l, const TMultiSelection& sel, double dx, double dz,
                                    TMovedVertexSink* sink);
void TranslateWalls(TLevel& l, const TMultiSelection& sel, double dx, double dz);
// Only the listed vertices: no marks, no adjoined corners.
void TranslateVertices(TLevel& l, const TMultiSelection& sel, double dx, double dz);
void TranslateObjects(TLevel& l, const TMultiSelection& sel, double dx, double dz);
void TranslateSector(TLevel& l, int sc, double dx, double dz);
void TranslateWall(TLevel& l, int sc, int wl, double dx, double dz);
void TranslateVertex(TLevel& l, int sc, int vx, double dx, double dz);
void TranslateObject(TLevel& l, int ob, double dx, double dz);

// Degrees, counter-clockwise with Z up; results rounded to 2 decimals; marks are cleared.
void RotateMarkedVertices(TLevel& l, double cx, double cz, double angle);
void RotateSectors(TLevel& l, const TMultiSelection& sel, double cx, double cz, double angle);
void RotateWalls(TLevel& l, const TMultiSelection& sel, double cx, double cz, double angle);
void RotateVertices(TLevel& l, const TMultiSelection& sel, double cx, double cz, double angle);
// With changeYaw, each object turns with the rotation: Yaw + 360 - angle, kept under 360.
void RotateObjects(TLevel& l, const TMultiSelection& sel, bool changeYaw, double cx, double cz, double angle);

// No rounding.
void ScaleMarkedVertices(TLevel& l, double cx, double cz, double factor);
void ScaleSectors(TLevel& l, const TMultiSelection& sel, double cx, double cz, double factor);
void ScaleWalls(TLevel& l, const TMultiSelection& sel, double cx, double cz, double factor);
void ScaleVertices(TLevel& l, const TMultiSelection& sel, double cx, double cz, double factor);
void ScaleObjects(TLevel& l, const TMultiSelection& sel, double cx, double cz, double factor);

// which: 0 floor and ceiling, 1 floor only, 2 ceiling only; any other value does nothing.
void RaiseSectors(TLevel& l, const TMultiSelection& sel, int which, double dy);
void RaiseObjects(TLevel& l, const TMultiSelection& sel, double dy);

} // namespace dw
