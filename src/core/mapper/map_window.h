#pragma once
// The map window's logic: the level being edited with its selections, the view (transforms,
// zoom, grid, scrolling, layers), painting onto a canvas, and the mouse. The Qt form shows
// the state kept here and forwards its events; it is told of changes through TMapFormPort.
#include "mapper/canvas.h"
#include "mapper/canvas_tape.h"
#include "mapper/map_ports.h"
#include "mapper/map_types.h"
#include "mapper/rounding.h"
#include "model/flat_level.h"
#include "model/level.h"
#include "model/level_index.h"
#include "model/multi_selection.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace dw {

class TGetFileOpen;

class TMapWindow {
public:
    TMapWindow();
    virtual ~TMapWindow() = default;
    TMapWindow(const TMapWindow&) = delete;
    TMapWindow& operator=(const TMapWindow&) = delete;

    // Ports; any may be null (nothing is drawn, nobody is told).
    void SetCanvas(TCanvas* c) { FCanvas = c; }
    TCanvas* Canvas() const { return FCanvas; }
    void SetFormPort(TMapFormPort* p) { FForm = p; }
    void SetEditorPort(TMapEditorPort* p) { FEditor = p; }

    // ---- The level and the selection ----
    TLevel Level;
    TMultiSelection SCMultiSel, WLMultiSel, VXMultiSel, OBMultiSel;
    bool LevelLoaded = false;
    bool Modified = false;
    int MapMode = MM_SC;
    int CurSC = 0, CurWL = 0, CurVX = 0, CurOB = 0;
    char MultiselMode = 'T'; // 'T' toggle, '+' add, '-' subtract

    // ---- View state ----
    int ScreenCenterX = 0, ScreenCenterY = 0;
    TRect ViewRect;
    int MapCenterX = 0, MapCenterZ = 0;
    double Zoom = 1.0;     // pixels per map unit
    double GridSize = 8.0; // map units, 0.25 to 256
    bool GridOn = false;
    int CurrentLayer = 1;
    bool Shadow = false;
    bool ObjectShadow = false;
    bool InterruptiblePaint = false;
    TMapType MapType = TMapType::Normal;
    TDifficulty Difficulty = TDifficulty::All;
    TScrollBarState HScrollBar, VScrollBar;

    // ---- Mouse state ----
    bool MouseIsDown = false;
    int DownX = 0, DownY = 0;
    int LastX = 0, LastY = 0;
    bool FirstMove = false;
    bool Dragged = false;
    bool XorDrag = false;
    bool RubberBandShown = false;
    TRect RubberBand;
    bool MeasureShown = false;

    // Texts of the panels that are not a function of the state above.
    std::string PanelXText, PanelZText;
    std::string PanelText; // command results, the measuring line

    // ---- Transforms ----
    double ScreenToMapX(double sx) const { return (sx - ScreenCenterX) / Zoom + MapCenterX; }
    double ScreenToMapZ(double sy) const { return (ScreenCenterY - sy) / Zoom + MapCenterZ; }
    int MapToScreenX(double x) const { return RoundToInt((x - MapCenterX) * Zoom + ScreenCenterX); }
    int MapToScreenY(double z) const { return RoundToInt((MapCenterZ - z) * Zoom + ScreenCenterY); }
    bool IsOnScreen(double x, double z) const;

    // ---- View operations ----
    void UpdateViewSize(int width, int height);
    void FormResize(int width, int height);
    void SetZoom(double z);
    void ZoomIn();
    void ZoomOut();
    void ZoomNone();
    void SetGrid(double size);
    void GridIn() { SetGrid(GridSize * 2); }
    void GridOut() { SetGrid(GridSize * 0.5); }
    void ToggleGrid();
    bool SnapToGrid(double& x, double& z) const;
    bool SetMapCenterX(int x);
    bool SetMapCenterZ(int z);
    void ScrollX(int d);
    void ScrollZ(int d);
    int SmallStep() const;
    int LargeStep() const;
    void HScrollBarScroll(TScrollCode code, int pos);
    void VScrollBarScroll(TScrollCode code, int pos);
    void CenterOnLevel();
    void CenterOnMouse();
    void CenterOnSelection();
    void SetLayer(int n);
    void LayerUp() { SetLayer(CurrentLayer + 1); }
    void LayerDown() { SetLayer(CurrentLayer - 1); }
    void ToggleShadow();
    void ToggleObjectShadow();
    // The shadow-layer popup offers -9..9; other layers always count as shown.
    void ToggleShadowLayer(int layer);
    bool ShadowLayerShown(int layer) const;
    // What a freshly loaded level starts with.
    void ResetViewForLevel();

    // Panel texts that follow the state.
    std::string PanelZoomText() const;
    std::string PanelGridText() const;
    std::string PanelLayerText() const;
    std::string PanelMultiText() const;
    std::string PanelMultiModeText() const { return std::string(1, MultiselMode); }

    // ---- Painting ----
    // Asks for a repaint; the form paints when it can (PaintIfNeeded). Call it after any
    // change to the level: painting then reads the level afresh.
    void Repaint();
    bool NeedsPaint() const { return FNeedsPaint; }
    // Clears the canvas to black and paints the map, when a repaint was asked for.
    void PaintIfNeeded();
    // The same at once, reading the level afresh.
    void PaintNow();
    void MapPaint();
    void PaintMultiSelection(bool xorMode);
    void PaintSelection(bool xorMode);
    void SetMapType(TMapType t);
    void SetDifficulty(TDifficulty d);
    // Asks for a file name, paints at once and saves the picture.
    void SBSaveMapBMPClick();

    // ---- Mouse ----
    void MapMouseDown(TMouseButton b, TShiftState s, int x, int y);
    void MapMouseMove(TShiftState s, int x, int y);
    void MapMouseUp(TMouseButton b, TShiftState s, int x, int y);
    // For an idle moment after a paint: readies what the next click of the mode queries, unless
    // a button is down (a drag moves the level at every step).
    void PrepareQueries();
    void PanelMultiClick();
    void PanelMultiModeClick();
    void MSToggleClick(char mode);

    // ---- Selection ----
    void MultiSelectSector(int sc);
    void MultiSelectWall(int sc, int wl);
    void MultiSelectVertex(int sc, int vx);
    void MultiSelectObject(int ob);
    // The current element of the mode through the rule.
    void MultiSelectCurrent();
    void ClearMultiSelection();
    void MoveSelection(double dx, double dz);
    void SelectInRectangle(const TRect& r);
    void ConvertMultiSelection(int modeLeft);
    void RefreshEditor();
    TMultiSelection& ModeMultiSel();
    const TMultiSelection& ModeMultiSel() const;
    // The point that moves and centres with the current element of the mode.
    void ReferencePoint(double& x, double& z) const;

    // Selection by index, wrapping around, and mode switching.
    void ClampSelection();
    void SelectSector(int sc);
    void SelectWall(int sc, int wl);
    void SelectVertex(int sc, int vx);
    void SelectObject(int ob);
    void SetMapMode(int mode);
    void SetSectorMode() { SetMapMode(MM_SC); }
    void SetWallMode() { SetMapMode(MM_WL); }
    void SetVertexMode() { SetMapMode(MM_VX); }
    void SetObjectMode() { SetMapMode(MM_OB); }
    // Every moved object gets the sector it now stands in.
    void LayerSelectedObjects();

    // Mark radius in pixels: min(round(base * Zoom / 2), cap).
    int MarkRadius(int base, int cap) const;

    // ---- Project ----
    bool NotYetSaved = false; // no project file yet: Save asks for one
    std::string ProjectFile;  // the LVT; for a level not yet saved, the proposed path
    std::string LevelTitle;   // shown in the caption; a container path for a level from one
    std::string Caption = "Dustwork";
    bool MissionEnabled = false;
    std::string MissionHint;
    std::string CommandLineContainer; // a container named on the command line, for the container manager

    // The recent projects; the settings' list unless a test gives its own.
    void SetRecentList(std::vector<std::string>* list) { FRecent = list; }
    std::vector<std::string>& RecentProjects();
    // The open dialog that reaches into containers; without one, a plain one is used.
    void SetOpenDialog(TGetFileOpen* d) { FOpenDialog = d; }
    // Empty while the level is not yet saved.
    std::string ProjectDirectory() const;
    std::string LevelBaseName() const;

    void NewProject();
    void SpeedButtonOpenClick();
    void OpenLevel(const std::string& path);
    void LevelOpened();
    void SaveLevel();
    // Save under a name asked for, whether or not the level has a project file.
    void SaveLevelAs();
    void AddRecent(const std::string& path);
    void RecentClick(int index);
    // Asks about unsaved changes; false when the command must stop.
    bool SaveQuestion(const std::string& caption);
    // False keeps the program running.
    bool FormCloseQuery();
    // The first command-line argument: a level opens, a container is kept.
    void HandleCommandLine(const std::string& arg);
    // Called when the caption, the recent list, the mission state or LevelLoaded may have changed.
    std::function<void()> OnProjectChanged;

private:
    std::vector<std::string>* FRecent = nullptr;
    TGetFileOpen* FOpenDialog = nullptr;
    void CopyLevelScriptsOutOfContainer();
    void MakeBackups();
    void ProjectChanged();

public:
    // ---- end of Project ----

    // ---- Editing commands ----
    enum TPolygonKind { pkSector = 0, pkGap = 1, pkSubsector = 2 };
    enum class TPopupItem { New, Open, Duplicate, Split, Extrude, Adjoin, UnAdjoin, Delete };
    // Which items of the map popup are visible.
    struct TPopupState {
        bool New = false, Open = false, Duplicate = false, Split = false, Extrude = false, Adjoin = false,
             UnAdjoin = false, Delete = false, Separators = false;
    };

    void SetFindPort(TMapFindPort* p) { FFind = p; }
    void SetShellPort(TMapShellPort* p) { FShell = p; }

    void GoToSector(int sc);
    void GoToWall(int sc, int wl);
    void GoToObject(int ob);
    // The next (previous) element of the mode, wrapping around.
    void SelectNext();
    void SelectPrevious();
    void JumpTo();
    void GoToVAdjoin();
    void GoToAdjoin(bool second);

    void DeleteSectors();
    void DeleteWalls();
    void DeleteVertices();
    void DeleteObjects();
    void DeleteInMode();
    void DuplicateSectors(double x, double z);
    void DuplicateObjects(double x, double z);
    void SplitCurrentWall(int sc, int wl);
    void SplitAtVertex(int sc, int vx);
    void ExtrudeCurrentWall();
    void AdjoinWalls();
    void UnAdjoinWalls();
    void NewPolygonAtMouse(int kind);
    void CreatePolygon(int kind, int sides, double radius, double x, double z);
    void PutObjectsOnFloor();
    void PutObjectsOnCeiling();
    void LayerAllObjects(bool all);

    // For the tools window: the current element together with the multiselection of the mode.
    void RotateSelection(bool changeYaw, double angle);
    void ScaleSelection(double factor);
    void RaiseSelection(int which, double dy);

    void FindInMode(bool next);
    TPopupState MapPopupPopup() const;
    void PopupNewClick(TPopupItem item);
    // The map point under the pointer, snapped when the grid is on; false when it cannot be told.
    bool PointerMapPoint(double& x, double& z) const;

private:
    TMapFindPort* FFind = nullptr;
    TMapShellPort* FShell = nullptr;
    int PutObjectsOn(bool floor);
    bool LayerObject(int ob);
    // The current element joined to a copy of the mode's multiselection.
    TMultiSelection SelectionWithCurrent() const;

public:
    // ---- end of Editing commands ----

    // ---- Keys ----
    // A key released over the window with the keys held (ssShift, ssCtrl, ssAlt). Every
    // release is consumed: the result is always true.
    bool FormKeyUp(int key, TShiftState shift);
    // Set when the main menu runs its shortcuts as they are pressed, so that their release
    // does not run them a second time.
    bool MenuShortcutsActive = false;
    void HelpContents() {
        if (FShell) FShell->HelpContents();
    }
    // ---- end of Keys ----

    // ---- Clipboard ----
    void CopySectors();
    void CopyObjects();
    void PasteSectorsAt(double x, double z);
    void PasteObjectsAt(double x, double z);
    // The Edit menu: its items as enabled when it opens, and their commands.
    void EditMenuState(bool& copy, bool& paste) const;
    void EditCopyClick();
    void EditPasteClick();
    // ---- end of Clipboard ----

protected:
    void Notify(unsigned what);

private:
    // A repaint for a change of the view or the selection only: the level is as it was
    // painted last, so painting may read it from the paint cache.
    void RepaintView();
    void DoPaint();
    void EnsurePaintCache();
    bool CacheFresh() const;

    // Painting steps.
    void PaintStep(void (TMapWindow::*step)());
    void PaintGrid();
    void PaintShadowLayers();
    void PaintObjectMarks();
    void PaintWalls();
    void PaintSpecialWalls();
    void PaintVertexModeWalls();
    void PaintVertexMarks();
    void PaintObjectModeMarks();
    void PaintMapTypeFills();
    void PaintReset();
    bool PaintInterrupted();
    void PaintObjects(bool squares);
    bool ObjectPassesDifficulty(std::uint32_t flags2) const;
    bool ObjectOnCurrentLayer(const TOB& o) const;
    // A sector's vertices on screen, transformed once for all its walls.
    const TPoint* SectorPoints(const TFlatLevel::Sector& c);
    bool OffView(const TFlatLevel::Sector& c) const;
    void DrawSectorWalls(int sc);
    void DrawLevelSectorWalls(const TSector& s);
    void RaiseBadWall(int sc) const;
    void DrawWall(const TSector& s, const TWall& w);
    void DrawWallTick(const TSector& s, const TWall& w);
    void DrawCircle(double x, double z, int r);
    void DrawSquare(double x, double z, int r);
    void DrawDisc(double x, double z, int r, TColor c);
    void DrawFeedback(bool erase);

    // Mouse steps.
    void DragStep(TShiftState keys, int x, int y);
    void RubberBandStep(int x, int y);
    void MeasureStep(int x, int y);
    void Click(TShiftState keys, int x, int y);
    void MoveSelectionNoRepaint(double dx, double dz);
    // The queries under the pointer through the index of the paint cache, on CurrentLayer.
    void EnsureQueryIndex();
    bool QuerySectorAt(int& sc, double x, double z);
    bool QueryNearestWall(double x, double z, int& sc, int& wl);
    bool QueryNearestVertex(double x, double z, int& sc, int& vx);
    bool QueryNextNearestVertex(int& sc, int& vx, double x, double z);

    void SetScrollSteps(TScrollBarState& b) const;

    TCanvas* FCanvas = nullptr;
    TMapFormPort* FForm = nullptr;
    TMapEditorPort* FEditor = nullptr;
    bool FNeedsPaint = false;
    TFlatLevel FCache;
    bool FCacheValid = false;
    bool FCoordinatesMoved = false; // a move changed coordinates since the cache was filled
    // The sectors those moves may have changed, unless FMovedAll: the cache refreshes just them,
    // or only their extents when the moves wrote their vertices to it already.
    std::vector<int> FMovedSectors;
    bool FMovedAll = false;
    bool FMovedInLevelOnly = false;
    // The vertices the last sector move marked, while they are known to be the level's only
    // marked ones (nothing changed the level since): the next move clears just them.
    std::vector<std::pair<int, int>> FMarkedByMove;
    bool FMarksKnown = false;
    // Built from FCache; stale whenever the cache is built or refreshed, or a move writes to it.
    TLevelIndex FIndex;
    bool FIndexValid = false;
    std::vector<TPoint> FPoints;
    TCanvasTape FFeedback;               // the drag feedback drawn last
    std::array<bool, 201> FShadowLayers; // layers -100..100
};

} // namespace dw
