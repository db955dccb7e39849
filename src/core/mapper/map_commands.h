#pragma once
// The map window's commands, by topic; TMapWindow offers each under its own name. Each one
// reads and changes the window through its parts.
#include "mapper/canvas.h"
#include "mapper/map_types.h"
#include "mapper/map_value_form.h"
#include "model/distribution.h"
#include "model/multi_selection.h"
#include "model/stitching.h"

#include <optional>
#include <span>
#include <string>

namespace dw {

class TMapWindow;
class TProcessLauncher;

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
// Whether the current element of the mode exists: an empty level (or sector) has none.
bool HasCurrentElement(const TMapWindow& w);
// The same, telling the status panel why a command on the current element does nothing.
bool CurrentElementOrSay(TMapWindow& w);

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
// The sides a polygon may be asked for, by the tools window and the Edit menu's form alike.
constexpr int PolygonMinSides = 3, PolygonMaxSides = 1000;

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

// ---- Commands that ask for their values first (map_transform_forms.cpp) ----
void AskRotateSelection(TMapWindow& w);
void AskScaleSelection(TMapWindow& w);
void AskRaiseSelection(TMapWindow& w);
// A polygon of any number of sides: an independent sector, a gap or a subsector.
void AskPolygon(TMapWindow& w);
TTransformMenuState TransformMenuState(const TMapWindow& w);
// ---- Stitching wall textures (map_stitch.cpp), distributing over sectors (map_distribute.cpp) ----
// The multiselected walls in their order; the current wall takes no part.
void StitchWalls(TMapWindow& w, TStitchKind kind, TStitchTextures textures);
// Passes one after the other, as one step; a refusal is told once.
void StitchWalls(TMapWindow& w, std::span<const TStitch> passes);
// The multiselected sectors in their order.
void DistributeSectors(TMapWindow& w, TDistributed what);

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

// ---- Property editors (map_editors.cpp) ----
// The editor of the mode, shown even when it was closed, with the keyboard.
void ShowPropertyEditor(TMapWindow& w);
// ---- Publish and test (map_publish.cpp) ----
// The LAB of the project at labPath, the mission files beside it; false when the LAB could
// not be written (the error is shown).
bool PublishTo(TMapWindow& w, const std::string& labPath);
// The checks, the questions and the file dialog, then PublishTo.
void PublishLevel(TMapWindow& w);
// Publishes into the game directory and starts the game on the level through launcher.
void TestLevel(TMapWindow& w, TProcessLauncher& launcher);

// ---- Import and FixUp (map_import.cpp) ----
// Asks for a Dark Forces level (also inside a GOB) and imports it as a new project.
void ImportLevel(TMapWindow& w);
void ImportDFLevel(TMapWindow& w, const std::string& path);
// Asks for a FixUp file and applies it to the level.
void ApplyFixUpFile(TMapWindow& w);

// ---- Keys (map_keys.cpp) ----
void KeyReleased(TMapWindow& w, int key, TShiftState shift);
// Whether the key table has a row for the key with exactly these modifiers in the mode.
bool HasKeyRow(int key, TShiftState shift, TMapMode mode);
// The row of a key whose menu item was chosen: it runs though the menu took the key.
void RunKeyOfMenu(TMapWindow& w, int key, TShiftState shift);

} // namespace dw
