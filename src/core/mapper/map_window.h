#pragma once
// The map window's logic: a front over its parts, each with one job: the document (the level
// and its selections), the view, the painter, the mouse and the project. The commands are in
// topic files; the window offers them under their documented names. The Qt form shows the
// state of the parts and forwards its events; it is told of changes through TMapFormPort.
#include "base/app_context.h"
#include "mapper/map_asking.h"
#include "mapper/map_document.h"
#include "mapper/map_keys.h"
#include "mapper/map_mouse.h"
#include "mapper/map_painter.h"
#include "mapper/map_ports.h"
#include "mapper/map_project.h"
#include "mapper/map_signals.h"
#include "mapper/map_types.h"
#include "mapper/map_view.h"
#include "model/distribution.h"
#include "model/stitching.h"

#include <optional>
#include <span>
#include <string>

namespace dw {

class TProcessLauncher;

class TMapWindow : private TMapSignals, private TMapDocumentListener {
public:
    // The services are the context's; the window and its parts keep references to them, so
    // they must outlive the window (the context itself need not).
    explicit TMapWindow(const TAppContext& ctx);
    ~TMapWindow() override;
    TMapWindow(const TMapWindow&) = delete;
    TMapWindow& operator=(const TMapWindow&) = delete;

    TMapDocument& Doc() { return FDoc; }
    const TMapDocument& Doc() const { return FDoc; }
    TMapView& View() { return FView; }
    const TMapView& View() const { return FView; }
    TMapPainter& Painter() { return FPainter; }
    const TMapPainter& Painter() const { return FPainter; }
    TMapMouse& Mouse() { return FMouse; }
    const TMapMouse& Mouse() const { return FMouse; }
    TMapProject& Project() { return FProject; }
    const TMapProject& Project() const { return FProject; }
    TMapPorts& Ports() { return FPorts; }
    const TMapPorts& Ports() const { return FPorts; }
    // The services the commands reach through the window: the questions they ask, the log the
    // model's warnings go to, the clipboard of copy and paste, the progress of long steps.
    const TMapAsking& Asking() const { return FAsking; }
    TMessageLog& Log() const { return FLog; }
    TClipboardPort& ClipboardPort() const { return FClipboard; }
    TProgress& ProgressPort() const { return FProgress; }

    // Ports; any may be null (nothing is drawn, nobody is told).
    void SetCanvas(TCanvas* c) { FPainter.SetCanvas(c); }
    TCanvas* Canvas() const { return FPainter.Canvas(); }
    void SetFormPort(TMapFormPort* p) { FPorts.SetForm(p); }
    void SetEditorPort(TMapEditorPort* p) { FPorts.SetEditor(p); }
    void SetFindPort(TMapFindPort* p) { FPorts.SetFind(p); }
    void SetShellPort(TMapShellPort* p) { FPorts.SetShell(p); }

    // ---- What the parts tell the form ----
    void ControlsChanged() override { FPorts.Notify(TMapChange::Controls); }
    // A repaint reading the level afresh, or one for a change of the view or selection only.
    void Repaint() { FPainter.Repaint(); }
    void RepaintView() { FPainter.RepaintView(); }
    // The editor of the mode loads the current element.
    void RefreshEditor();
    // The property editor of the mode is shown and takes the keyboard.
    void ShowPropertyEditor();
    // Command results and the measuring line, for the status panel.
    const std::string& PanelText() const { return FPanelText; }
    void SetPanelText(std::string text) { FPanelText = std::move(text); }
    std::string PanelMultiText() const;
    std::string PanelMultiModeText() const { return std::string(1, static_cast<char>(FDoc.MultiselMode())); }

    // ---- Events of the form ----
    void Resize(int width, int height) { FView.Resize(width, height); }
    void MouseDown(TMouseButton b, TShiftState s, int x, int y) { FMouse.MouseDown(b, s, x, y); }
    void MouseMove(TShiftState s, int x, int y) { FMouse.MouseMove(s, x, y); }
    void MouseUp(TMouseButton b, TShiftState s, int x, int y) { FMouse.MouseUp(b, s, x, y); }
    void MouseWheel(int delta, int x, int y) { FMouse.Wheel(delta, x, y); }
    // A key released over the window with the keys held (ssShift, ssCtrl, ssAlt). Every
    // release is consumed: the result is always true.
    bool KeyReleased(int key, TShiftState shift);
    // A key went down over the window with these keys held; its release is judged by them.
    void KeyPressed(int key, TShiftState shift) { FKeysDown.Pressed(key, shift); }
    // The window lost the keyboard: releases of keys pressed before it go elsewhere.
    void ForgetKeysDown() { FKeysDown.Clear(); }
    // Set when the main menu runs its shortcuts as they are pressed, so that their release
    // does not run them a second time.
    bool MenuShortcutsActive() const { return FMenuShortcutsActive; }
    // A menu item that stands for a row of the key table runs that row.
    void RunKeyOfMenu(int key, TShiftState shift);
    void SetMenuShortcutsActive(bool on) { FMenuShortcutsActive = on; }
    // For an idle moment after a paint: readies what the next click of the mode queries, unless
    // a button is down (a drag moves the level at every step).
    void PrepareQueries();
    void PaintIfNeeded() { FPainter.PaintIfNeeded(); }
    void PaintNow() { FPainter.PaintNow(); }
    // Asks for a file name, paints at once and saves the picture.
    void SaveMapBitmap();
    void HelpContents();
    // The tools window on a page, or on the page it last showed.
    void ShowTools(TToolsPage page);
    // Opens the consistency checker on the level and checks it.
    void RunChecks();

    // ---- The view as a level needs it ----
    // What a freshly loaded level starts with.
    void ResetViewForLevel();
    void CenterOnLevel() { FView.CenterOnLevel(); }
    void CenterOnMouse();
    void CenterOnSelection();
    // The point that moves and centres with the current element of the mode.
    TMapPoint ReferencePoint() const;
    // The map point under the pointer, snapped when the grid is on; none when it cannot be told.
    std::optional<TMapPoint> PointerMapPoint() const;

    // ---- Selection ----
    void MultiSelectSector(int sc);
    void MultiSelectWall(int sc, int wl);
    void MultiSelectVertex(int sc, int vx);
    void MultiSelectObject(int ob);
    // The current element of the mode through the rule.
    void MultiSelectCurrent();
    void ClearMultiSelection();
    // The multiselection panel's click: cleared, once a level is loaded.
    void ClearMultiSelectionOfLevel();
    // The rule goes on to the next: toggle, add, subtract.
    void CycleMultiSelection();
    void SetMultiSelectionRule(TMultiSelectRule rule);
    void SelectInRectangle(const TRect& r);
    void ConvertMultiSelection(TMapMode modeLeft);
    void ClampSelection() { FDoc.ClampCurrent(); }
    void SelectSector(int sc);
    void SelectWall(int sc, int wl);
    void SelectVertex(int sc, int vx);
    void SelectObject(int ob);
    void SetMapMode(TMapMode mode);
    void SetSectorMode() { SetMapMode(TMapMode::Sector); }
    void SetWallMode() { SetMapMode(TMapMode::Wall); }
    void SetVertexMode() { SetMapMode(TMapMode::Vertex); }
    void SetObjectMode() { SetMapMode(TMapMode::Object); }

    // ---- Going to elements ----
    void GoToSector(int sc);
    void GoToWall(int sc, int wl);
    void GoToObject(int ob);
    // The next (previous) element of the mode, wrapping around.
    void SelectNext();
    void SelectPrevious();
    void JumpTo();
    void GoToVAdjoin();
    void GoToAdjoin(bool second);
    void FindInMode(bool next);

    // ---- Changing the level ----
    void MoveSelection(double dx, double dz);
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
    void NewPolygonAtMouse(TPolygonKind kind);
    void CreatePolygon(TPolygonKind kind, int sides, double radius, double x, double z);
    void PutObjectsOnFloor();
    void PutObjectsOnCeiling();
    // Every moved object gets the sector it now stands in.
    void LayerSelectedObjects();
    void LayerAllObjects(bool all);
    // For the tools window: the current element together with the multiselection of the mode.
    void RotateSelection(bool changeYaw, double angle);
    void ScaleSelection(double factor);
    void RaiseSelection(TRaisedPart part, double dy);
    // The same after a form asking for the values, and a polygon of any number of sides.
    void AskRotateSelection();
    void AskScaleSelection();
    void AskRaiseSelection();
    void AskPolygon();
    TFormPresets& FormPresets() { return FFormPresets; }
    TTransformMenuState TransformMenuState() const;
    // The tools window's stitch and distribute, which keys run too.
    void StitchWalls(TStitchKind kind, TStitchTextures textures);
    void StitchWalls(std::span<const TStitch> passes);
    void DistributeSectors(TDistributed what);

    // ---- Clipboard ----
    void CopySectors();
    void CopyObjects();
    void PasteSectorsAt(double x, double z);
    void PasteObjectsAt(double x, double z);
    // The Edit menu: its items as enabled when it opens, and their commands.
    TEditMenuState EditMenuState() const;
    void CopyInMode();
    void PasteInMode();

    // ---- Scripts and missions ----
    void OpenLevelScript();
    void ShowScriptEditor();
    void ShowMissionEditor();

    // ---- Undo and redo ----
    void Undo();
    void Redo();
    // The history panel: the level as after `position` steps, in one go.
    void JumpToStep(int position);
    // The Edit menu's items for them, as they stand now.
    THistoryMenuState HistoryMenuState() const;

    // ---- The map popup ----
    TPopupState PopupState() const;
    void RunPopupItem(TPopupItem item);

    // ---- Project ----
    void NewProject() { FProject.NewProject(); }
    void OpenProject() { FProject.OpenProject(); }
    bool OpenLevel(const std::string& path) { return FProject.OpenLevel(path); }
    void SaveLevel() { FProject.SaveLevel(); }
    void SaveLevelAs() { FProject.SaveLevelAs(); }
    void OpenRecent(int index) { FProject.OpenRecent(index); }
    // False keeps the program running.
    bool CanClose() { return FProject.CanClose(); }
    void HandleCommandLine(const std::string& arg) { FProject.HandleCommandLine(arg); }

    // ---- Publish, test, import ----
    bool PublishTo(const std::string& labPath);
    void PublishLevel();
    void TestLevel(TProcessLauncher& launcher);
    void ImportLevel();
    void ImportDFLevel(const std::string& path);
    void ApplyFixUpFile();

private:
    friend class TMapEdit;
    friend class TMapMouse;
    friend void JumpToStep(TMapWindow& w, int position);

    void ViewChanged() override { FPainter.RepaintView(); }
    void LevelShownChanged() override { FPainter.Repaint(); }
    void LevelEdited(const TLevelChange& change) override;
    void LevelRestored(const TLevelChange& change) override;
    void LevelStepped(const TLevelChange& change, bool undo) override;
    // Everything read from the level or the selection is stale.
    void CatchUpWithLevel();

    TMapAsking FAsking;
    TMessageLog& FLog;
    TClipboardPort& FClipboard;
    TProgress& FProgress;
    TMapPorts FPorts;
    TMapDocument FDoc;
    TMapView FView;
    TMapPainter FPainter;
    TMapMouse FMouse;
    TMapProject FProject;
    std::string FPanelText;
    bool FMenuShortcutsActive = false;
    TKeysDown FKeysDown;
    TFormPresets FFormPresets;
    // The edit being committed moved coordinates only, and wrote them into the paint cache as it went.
    bool FEditInPaintCache = false;
    // Steps of a jump through the history: the window catches up after the last one.
    int FQuietSteps = 0;
};

} // namespace dw
