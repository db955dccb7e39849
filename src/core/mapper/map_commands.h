#pragma once
// The map window's commands, by topic; TMapWindow offers each under its own name. Each one
// reads and changes the window through its parts.
#include "mapper/canvas.h"
#include "mapper/map_types.h"
#include "model/multi_selection.h"

#include <optional>
#include <string>

namespace dw {

class TMapWindow;

// ---- Selection (map_selection.cpp) ----
void MultiSelectSector(TMapWindow& w, int sc);
void MultiSelectWall(TMapWindow& w, int sc, int wl);
void MultiSelectVertex(TMapWindow& w, int sc, int vx);
void MultiSelectObject(TMapWindow& w, int ob);
void MultiSelectCurrent(TMapWindow& w);
void ClearMultiSelection(TMapWindow& w);
void ClearMultiSelectionOfLevel(TMapWindow& w);
void CycleMultiSelection(TMapWindow& w);
void SetMultiSelectionRule(TMapWindow& w, TMultiSelectRule rule);
void SelectInRectangle(TMapWindow& w, const TRect& r);
void ConvertMultiSelection(TMapWindow& w, TMapMode modeLeft);
void SelectSector(TMapWindow& w, int sc);
void SelectWall(TMapWindow& w, int sc, int wl);
void SelectVertex(TMapWindow& w, int sc, int vx);
void SelectObject(TMapWindow& w, int ob);
void SetMapMode(TMapWindow& w, TMapMode mode);
// The current element joined to a copy of the mode's multiselection.
TMultiSelection SelectionWithCurrent(const TMapWindow& w);

// ---- Going to elements (map_navigation.cpp) ----
void GoToSector(TMapWindow& w, int sc);
void GoToWall(TMapWindow& w, int sc, int wl);
void GoToObject(TMapWindow& w, int ob);
void SelectNext(TMapWindow& w);
void SelectPrevious(TMapWindow& w);
void JumpTo(TMapWindow& w);
void GoToVAdjoin(TMapWindow& w);
void GoToAdjoin(TMapWindow& w, bool second);
void FindInMode(TMapWindow& w, bool next);
TMapPoint ReferencePoint(const TMapWindow& w);
std::optional<TMapPoint> PointerMapPoint(const TMapWindow& w);
void CenterOnMouse(TMapWindow& w);
void CenterOnSelection(TMapWindow& w);

// ---- Moving, rotating, scaling, raising (map_moving.cpp) ----
// "Move 3 sectors": the verb and the current element with the multiselection of the mode.
std::string SelectionCaption(const TMapWindow& w, const char* verb);
void MoveSelection(TMapWindow& w, double dx, double dz);
// One step of a move inside the scope of a command or a drag.
void MoveSelectionNoRepaint(TMapWindow& w, double dx, double dz);
void RotateSelection(TMapWindow& w, bool changeYaw, double angle);
void ScaleSelection(TMapWindow& w, double factor);
void RaiseSelection(TMapWindow& w, TRaisedPart part, double dy);

// ---- Deleting (map_deletion.cpp) ----
void DeleteInMode(TMapWindow& w);
void DeleteSectors(TMapWindow& w);
void DeleteWalls(TMapWindow& w);
void DeleteVertices(TMapWindow& w);
void DeleteObjects(TMapWindow& w);

// ---- Creating (map_creation.cpp) ----
void DuplicateSectors(TMapWindow& w, double x, double z);
void DuplicateObjects(TMapWindow& w, double x, double z);
void NewPolygonAtMouse(TMapWindow& w, TPolygonKind kind);
void CreatePolygon(TMapWindow& w, TPolygonKind kind, int sides, double radius, double x, double z);

// ---- Walls (map_walls.cpp) ----
void SplitCurrentWall(TMapWindow& w, int sc, int wl);
void SplitAtVertex(TMapWindow& w, int sc, int vx);
void ExtrudeCurrentWall(TMapWindow& w);
void AdjoinWalls(TMapWindow& w);
void UnAdjoinWalls(TMapWindow& w);

// ---- Objects and layers (map_objects.cpp) ----
void PutObjectsOnFloor(TMapWindow& w);
void PutObjectsOnCeiling(TMapWindow& w);
void LayerSelectedObjects(TMapWindow& w);
void LayerAllObjects(TMapWindow& w, bool all);

// ---- Clipboard (map_clipboard.cpp) ----
void CopySectors(TMapWindow& w);
void CopyObjects(TMapWindow& w);
void PasteSectorsAt(TMapWindow& w, double x, double z);
void PasteObjectsAt(TMapWindow& w, double x, double z);
TEditMenuState EditMenuState(const TMapWindow& w);
void CopyInMode(TMapWindow& w);
void PasteInMode(TMapWindow& w);

// ---- Scripts and missions (map_scripts.cpp) ----
// The level's INF: beside a saved level, or in the container an unsaved level came from;
// empty for a new level not yet saved.
std::string LevelScriptPath(const TMapWindow& w);
void OpenLevelScript(TMapWindow& w);
void ShowScriptEditor(TMapWindow& w);
void ShowMissionEditor(TMapWindow& w);

// ---- Undo and redo (map_history.cpp) ----
// A drag still open is committed first, so it is the step undone.
void Undo(TMapWindow& w);
void Redo(TMapWindow& w);
// Undoes or redoes until `position` steps are done, telling the form once.
void JumpToStep(TMapWindow& w, int position);
THistoryMenuState HistoryMenuState(const TMapWindow& w);

// ---- The map popup (map_popup.cpp) ----
TPopupState PopupState(const TMapWindow& w);
void RunPopupItem(TMapWindow& w, TPopupItem item);

// ---- Keys (map_keys.cpp) ----
void KeyReleased(TMapWindow& w, int key, TShiftState shift);

} // namespace dw
