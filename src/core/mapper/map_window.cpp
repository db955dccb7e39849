// The front of the map window: the parts joined, and the commands offered under their names.
#include "mapper/map_window.h"

#include "base/format.h"
#include "mapper/map_asking.h"
#include "mapper/map_commands.h"

namespace dw {

// Joins the parts of the map window and keeps them in step with the level. When the document
// reports a change, the window brings the paint cache, the property editor and the controls up to
// date, then asks for a repaint. The commands are free functions that take the window; its methods
// forward to them, and a command may call another through the window again. The view and the
// painter are handed references to earlier fields, so the fields must stay declared in this order,
// with the ports and the document ahead of the view, painter, mouse and project.
TMapWindow::TMapWindow(const TAppContext& ctx)
    : FAsking(ctx.Prompts, ctx.Settings), FLog(ctx.Log), FClipboard(ctx.Clipboard), FProgress(ctx.Progress),
      FView(FDoc.EditedLevel(), *this, FAsking), FPainter(FDoc, FView, FPorts, ctx.Log), FMouse(*this),
      FProject(*this, ctx) {
    // Done in the body because the mouse is built after the painter and cannot be passed to its
    // constructor.
    FPainter.SetOverlay(&FMouse);
    FDoc.AddListener(this);
}

// A drag still open ends with the window, telling nobody: the ports may be gone already.
TMapWindow::~TMapWindow() {
    // This body runs before any field is destroyed. The mouse goes before the document and the
    // ports, so whatever it still does on its way out finds both alive, with no listener and only
    // null ports.
    FDoc.RemoveListener(this);
    FPorts.SetForm(nullptr);
    FPorts.SetEditor(nullptr);
    FPorts.SetFind(nullptr);
    FPorts.SetShell(nullptr);
}

// Once per command or drag: the level is painted afresh and the editor shows it as it is now.
void TMapWindow::LevelEdited(const TLevelChange&) {
    // The flag counts for one edit only. A drag that wrote its coordinates into the cache keeps
    // the cache and clears the flag; the next edit finds it false and invalidates as usual.
    if (FEditInPaintCache)
        FEditInPaintCache = false;
    else
        FPainter.Cache().Invalidate();
    RefreshEditor();
    ControlsChanged();
    // RepaintView leaves the cache as the branch above left it. Repaint reads the level afresh,
    // which would waste the coordinates already written there.
    FPainter.RepaintView();
}

// The level is as it was at another moment, selection included: everything read from it is stale.
void TMapWindow::LevelRestored(const TLevelChange&) { CatchUpWithLevel(); }

// Undo and redo are treated alike, so the direction is not looked at. While FQuietSteps is not 0
// the step passes unseen: a jump over five steps then costs one refresh instead of five.
void TMapWindow::LevelStepped(const TLevelChange&, bool) {
    if (FQuietSteps == 0) CatchUpWithLevel();
}

void TMapWindow::CatchUpWithLevel() {
    // The level may no longer match what an unfinished edit wrote into the cache. Left set, the
    // flag would make the next LevelEdited keep a stale cache.
    FEditInPaintCache = false;
    FPainter.Cache().Invalidate();
    // Must come before RefreshEditor, which loads by the current indices. If sector 12 is current
    // and an undo leaves 10 sectors, 12 is beyond the last index, 9.
    FDoc.ClampCurrent();
    RefreshEditor();
    ControlsChanged();
    FPainter.RepaintView();
}

// Walls and vertices are numbered within their sector, so both indices are passed; objects are
// numbered over the whole level. The switch has no default: a new mode needs its own case, or the
// editor keeps showing the old element.
void TMapWindow::RefreshEditor() {
    TMapEditorPort* e = FPorts.Editor();
    if (!e) return;
    switch (FDoc.Mode()) {
    case TMapMode::Sector: e->LoadSector(FDoc.CurSC()); break;
    case TMapMode::Wall: e->LoadWall(FDoc.CurSC(), FDoc.CurWL()); break;
    case TMapMode::Vertex: e->LoadVertex(FDoc.CurSC(), FDoc.CurVX()); break;
    case TMapMode::Object: e->LoadObject(FDoc.CurOB()); break;
    }
}

// The dw:: is needed here and in the forwards below: without it the name finds this method, which
// takes no window, and the call does not compile.
void TMapWindow::ShowPropertyEditor() { dw::ShowPropertyEditor(*this); }

std::string TMapWindow::PanelMultiText() const { return Format("%d", FDoc.ModeMultiSel().Count()); }

bool TMapWindow::KeyReleased(int key, TShiftState shift) {
    // The release is judged by the keys held at the press. If Ctrl is let go just before the
    // letter, the release arrives without Ctrl, yet the key still counts as pressed with it.
    dw::KeyReleased(*this, key, FKeysDown.Released(key, shift));
    return true;
}

void TMapWindow::RunKeyOfMenu(int key, TShiftState shift) { dw::RunKeyOfMenu(*this, key, shift); }

void TMapWindow::PrepareQueries() {
    // A stale cache is left alone: the next paint has to renew it first, and queries prepared from
    // it would answer for an older level.
    if (!FDoc.Loaded() || FMouse.IsDown() || !FPainter.Cache().Fresh(FDoc.Level())) return;
    FPainter.Cache().Prepare(FDoc.Level(), FDoc.Mode());
}

void TMapWindow::SaveMapBitmap() {
    if (!FPainter.Canvas()) return;
    FileDialogOptions opt;
    opt.Title = "Save Map As BMP";
    opt.Filter = "Windows BMP (*.BMP)|*.BMP";
    opt.DefaultExt = "BMP";
    opt.OverwritePrompt = true;
    // Asked before painting, so a cancelled dialog changes nothing.
    const std::optional<std::string> path = FAsking.AskSaveFile(opt);
    if (!path) return;
    // Paints at once because a repaint may still be pending, and the file would then hold the
    // previous picture. The form is told as well, since the canvas now has new content.
    FPainter.PaintNow();
    FPorts.Notify(TMapChange::Drawn);
    FPainter.Canvas()->SaveBMP(*path);
}

void TMapWindow::HelpContents() {
    if (TMapShellPort* s = FPorts.Shell()) s->HelpContents();
}

void TMapWindow::ShowTools(TToolsPage page) {
    if (TMapShellPort* s = FPorts.Shell()) s->ShowTools(page);
}

void TMapWindow::RunChecks() {
    if (TMapShellPort* s = FPorts.Shell()) s->RunChecks();
}

void TMapWindow::ResetViewForLevel() {
    FDoc.SetMultiselMode(TMultiSelectRule::Toggle);
    // Centring reads the level's extent, so the new level must already be in the document.
    FView.ResetForLevel(); // centred, grid 8, both shadows on, zoom 1, layer 1
}

void TMapWindow::CenterOnMouse() { dw::CenterOnMouse(*this); }
void TMapWindow::CenterOnSelection() { dw::CenterOnSelection(*this); }
TMapPoint TMapWindow::ReferencePoint() const { return dw::ReferencePoint(*this); }
std::optional<TMapPoint> TMapWindow::PointerMapPoint() const { return dw::PointerMapPoint(*this); }

void TMapWindow::MultiSelectSector(int sc) { dw::MultiSelectSector(*this, sc); }
void TMapWindow::MultiSelectWall(int sc, int wl) { dw::MultiSelectWall(*this, sc, wl); }
void TMapWindow::MultiSelectVertex(int sc, int vx) { dw::MultiSelectVertex(*this, sc, vx); }
void TMapWindow::MultiSelectObject(int ob) { dw::MultiSelectObject(*this, ob); }
void TMapWindow::MultiSelectCurrent() { dw::MultiSelectCurrent(*this); }
void TMapWindow::ClearMultiSelection() { dw::ClearMultiSelection(*this); }
void TMapWindow::ClearMultiSelectionOfLevel() { dw::ClearMultiSelectionOfLevel(*this); }
void TMapWindow::CycleMultiSelection() { dw::CycleMultiSelection(*this); }
void TMapWindow::SetMultiSelectionRule(TMultiSelectRule rule) { dw::SetMultiSelectionRule(*this, rule); }
void TMapWindow::SelectInRectangle(const TRect& r) { dw::SelectInRectangle(*this, r); }
void TMapWindow::ConvertMultiSelection(TMapMode modeLeft) { dw::ConvertMultiSelection(*this, modeLeft); }
void TMapWindow::SelectSector(int sc) { dw::SelectSector(*this, sc); }
void TMapWindow::SelectWall(int sc, int wl) { dw::SelectWall(*this, sc, wl); }
void TMapWindow::SelectVertex(int sc, int vx) { dw::SelectVertex(*this, sc, vx); }
void TMapWindow::SelectObject(int ob) { dw::SelectObject(*this, ob); }
void TMapWindow::SetMapMode(TMapMode mode) { dw::SetMapMode(*this, mode); }

void TMapWindow::GoToSector(int sc) { dw::GoToSector(*this, sc); }
void TMapWindow::GoToWall(int sc, int wl) { dw::GoToWall(*this, sc, wl); }
void TMapWindow::GoToObject(int ob) { dw::GoToObject(*this, ob); }
void TMapWindow::SelectNext() { dw::SelectNext(*this); }
void TMapWindow::SelectPrevious() { dw::SelectPrevious(*this); }
void TMapWindow::JumpTo() { dw::JumpTo(*this); }
void TMapWindow::GoToVAdjoin() { dw::GoToVAdjoin(*this); }
void TMapWindow::GoToAdjoin(bool second) { dw::GoToAdjoin(*this, second); }
void TMapWindow::FindInMode(bool next) { dw::FindInMode(*this, next); }
void TMapWindow::OpenLevelScript() { dw::OpenLevelScript(*this); }
void TMapWindow::ShowScriptEditor() { dw::ShowScriptEditor(*this); }
void TMapWindow::ShowMissionEditor() { dw::ShowMissionEditor(*this); }

void TMapWindow::MoveSelection(double dx, double dz) { dw::MoveSelection(*this, dx, dz); }
void TMapWindow::DeleteSectors() { dw::DeleteSectors(*this); }
void TMapWindow::DeleteWalls() { dw::DeleteWalls(*this); }
void TMapWindow::DeleteVertices() { dw::DeleteVertices(*this); }
void TMapWindow::DeleteObjects() { dw::DeleteObjects(*this); }
void TMapWindow::DeleteInMode() { dw::DeleteInMode(*this); }
void TMapWindow::DuplicateSectors(double x, double z) { dw::DuplicateSectors(*this, x, z); }
void TMapWindow::DuplicateObjects(double x, double z) { dw::DuplicateObjects(*this, x, z); }
// Splits the mirrors of both adjoins too and adjoins the two halves again. Walls behind a split
// move up by one: after wall 2 is split, wall 5 of that sector is wall 6, so indices noted before
// the call may be out of date.
void TMapWindow::SplitCurrentWall(int sc, int wl) { dw::SplitCurrentWall(*this, sc, wl); }
// Splits the wall that WallWithV1 finds for the vertex, and does nothing if there is none. It goes
// through SplitCurrentWall, so the same confirmation applies.
void TMapWindow::SplitAtVertex(int sc, int vx) { dw::SplitAtVertex(*this, sc, vx); }
// Works in wall mode only and refuses a wall with both adjoins set. Afterwards wall 0 of the last
// sector is selected: with 11 sectors, that is sector 10.
void TMapWindow::ExtrudeCurrentWall() { dw::ExtrudeCurrentWall(*this); }
// Takes the current wall first, then the multiselected ones, and shows the sum of the changes in
// the panel. A current wall that is also multiselected is handed over twice.
void TMapWindow::AdjoinWalls() { dw::AdjoinWalls(*this); }
void TMapWindow::UnAdjoinWalls() { dw::UnAdjoinWalls(*this); }
void TMapWindow::NewPolygonAtMouse(TPolygonKind kind) { dw::NewPolygonAtMouse(*this, kind); }
void TMapWindow::CreatePolygon(TPolygonKind kind, int sides, double radius, double x, double z) {
    dw::CreatePolygon(*this, kind, sides, radius, x, z);
}
void TMapWindow::PutObjectsOnFloor() { dw::PutObjectsOnFloor(*this); }
void TMapWindow::PutObjectsOnCeiling() { dw::PutObjectsOnCeiling(*this); }
void TMapWindow::LayerSelectedObjects() { dw::LayerSelectedObjects(*this); }
void TMapWindow::LayerAllObjects(bool all) { dw::LayerAllObjects(*this, all); }
bool TMapWindow::PublishTo(const std::string& labPath) { return dw::PublishTo(*this, labPath); }
void TMapWindow::PublishLevel() { dw::PublishLevel(*this); }
void TMapWindow::TestLevel(TProcessLauncher& launcher) { dw::TestLevel(*this, launcher); }
void TMapWindow::ImportLevel() { dw::ImportLevel(*this); }
void TMapWindow::ImportDFLevel(const std::string& path) { dw::ImportDFLevel(*this, path); }
void TMapWindow::ApplyFixUpFile() { dw::ApplyFixUpFile(*this); }
void TMapWindow::RotateSelection(bool changeYaw, double angle) { dw::RotateSelection(*this, changeYaw, angle); }
void TMapWindow::ScaleSelection(double factor) { dw::ScaleSelection(*this, factor); }
void TMapWindow::RaiseSelection(TRaisedPart part, double dy) { dw::RaiseSelection(*this, part, dy); }
void TMapWindow::AskRotateSelection() { dw::AskRotateSelection(*this); }
void TMapWindow::AskScaleSelection() { dw::AskScaleSelection(*this); }
void TMapWindow::AskRaiseSelection() { dw::AskRaiseSelection(*this); }
void TMapWindow::AskPolygon() { dw::AskPolygon(*this); }
TTransformMenuState TMapWindow::TransformMenuState() const { return dw::TransformMenuState(*this); }
void TMapWindow::StitchWalls(TStitchKind kind, TStitchTextures textures) { dw::StitchWalls(*this, kind, textures); }
void TMapWindow::StitchWalls(std::span<const TStitch> passes) { dw::StitchWalls(*this, passes); }
void TMapWindow::DistributeSectors(TDistributed what) { dw::DistributeSectors(*this, what); }

void TMapWindow::CopySectors() { dw::CopySectors(*this); }
void TMapWindow::CopyObjects() { dw::CopyObjects(*this); }
void TMapWindow::PasteSectorsAt(double x, double z) { dw::PasteSectorsAt(*this, x, z); }
void TMapWindow::PasteObjectsAt(double x, double z) { dw::PasteObjectsAt(*this, x, z); }
TEditMenuState TMapWindow::EditMenuState() const { return dw::EditMenuState(*this); }
void TMapWindow::CopyInMode() { dw::CopyInMode(*this); }
void TMapWindow::PasteInMode() { dw::PasteInMode(*this); }

void TMapWindow::Undo() { dw::Undo(*this); }
void TMapWindow::Redo() { dw::Redo(*this); }
// The free function is a friend of the window because FQuietSteps, which silences LevelStepped
// during the jump, is private.
void TMapWindow::JumpToStep(int position) { dw::JumpToStep(*this, position); }
THistoryMenuState TMapWindow::HistoryMenuState() const { return dw::HistoryMenuState(*this); }

TPopupState TMapWindow::PopupState() const { return dw::PopupState(*this); }
void TMapWindow::RunPopupItem(TPopupItem item) { dw::RunPopupItem(*this, item); }

} // namespace dw
