// The key table: what a key released over the map window does, by the exact set of modifiers
// held and the mode.
#include "mapper/map_keys.h"

#include "mapper/map_window.h"

namespace dw {

namespace {

// Modes a row applies in.
constexpr unsigned mSC = 1u << MM_SC, mWL = 1u << MM_WL, mVX = 1u << MM_VX, mOB = 1u << MM_OB;
constexpr unsigned mAny = mSC | mWL | mVX | mOB;

struct TKeyRow {
    int Key;
    TShiftState Shift;
    unsigned Modes;
    // Also a shortcut of the main menu, which runs it when the key is pressed.
    bool MenuShortcut;
    void (*Run)(TMapWindow&);
};

void ZoomInFour(TMapWindow& w) {
    for (int i = 0; i < 4; ++i) w.ZoomIn();
}

void PasteAtPointer(TMapWindow& w) {
    double x = 0, z = 0;
    if (!w.PointerMapPoint(x, z)) return;
    if (w.MapMode == MM_SC) w.PasteSectorsAt(x, z);
    if (w.MapMode == MM_OB) w.PasteObjectsAt(x, z);
}

void DuplicateAtPointer(TMapWindow& w) {
    double x = 0, z = 0;
    if (!w.PointerMapPoint(x, z)) return;
    if (w.MapMode == MM_SC) w.DuplicateSectors(x, z);
    if (w.MapMode == MM_OB) w.DuplicateObjects(x, z);
}

// Rows for windows that do not exist yet (the property editors' Tab, the tools window and its
// stitch and distribute keys, the consistency checker's F10, the INF script's I, statistics'
// Alt+C) are added when those windows arrive.
const TKeyRow KeyTable[] = {
    // No modifier.
    {kBackspace, 0, mAny, false, [](TMapWindow& w) { w.ClearMultiSelection(); }},
    {kSpace, 0, mAny, false,
     [](TMapWindow& w) {
         w.MultiSelectCurrent();
         w.RefreshEditor();
         if (w.MapMode == MM_OB) w.Repaint();
     }},
    {kPageUp, 0, mAny, false, [](TMapWindow& w) { w.LayerUp(); }},
    {kPageDown, 0, mAny, false, [](TMapWindow& w) { w.LayerDown(); }},
    {kLeft, 0, mAny, false, [](TMapWindow& w) { w.ScrollX(-w.SmallStep()); }},
    {kUp, 0, mAny, false, [](TMapWindow& w) { w.ScrollZ(w.SmallStep()); }},
    {kRight, 0, mAny, false, [](TMapWindow& w) { w.ScrollX(w.SmallStep()); }},
    {kDown, 0, mAny, false, [](TMapWindow& w) { w.ScrollZ(-w.SmallStep()); }},
    {kInsert, 0, mSC | mOB, false, DuplicateAtPointer},
    {kInsert, 0, mWL, false, [](TMapWindow& w) { w.SplitCurrentWall(w.CurSC, w.CurWL); }},
    {kInsert, 0, mVX, false, [](TMapWindow& w) { w.SplitAtVertex(w.CurSC, w.CurVX); }},
    {kDelete, 0, mAny, false, [](TMapWindow& w) { w.DeleteInMode(); }},
    {'A', 0, mWL, false, [](TMapWindow& w) { w.AdjoinWalls(); }},
    {'C', 0, mAny, false, [](TMapWindow& w) { w.CenterOnMouse(); }},
    {'E', 0, mWL, false, [](TMapWindow& w) { w.ExtrudeCurrentWall(); }},
    {'F', 0, mSC, false, [](TMapWindow& w) { w.GoToVAdjoin(); }},
    {'F', 0, mWL, false, [](TMapWindow& w) { w.GoToAdjoin(false); }},
    {'G', 0, mAny, false, [](TMapWindow& w) { w.GridOut(); }},
    {'J', 0, mAny, false, [](TMapWindow& w) { w.JumpTo(); }},
    {'K', 0, mSC | mWL | mVX, false, [](TMapWindow& w) { w.NewPolygonAtMouse(TMapWindow::pkSector); }},
    {'L', 0, mAny, false, [](TMapWindow& w) { w.SetWallMode(); }},
    {'N', 0, mAny, false, [](TMapWindow& w) { w.SelectNext(); }},
    {'O', 0, mAny, false, [](TMapWindow& w) { w.SetObjectMode(); }},
    {'P', 0, mAny, false, [](TMapWindow& w) { w.SelectPrevious(); }},
    {'Q', 0, mAny, false, [](TMapWindow& w) { w.FindInMode(false); }},
    {'S', 0, mAny, false, [](TMapWindow& w) { w.SetSectorMode(); }},
    {'T', 0, mAny, false, [](TMapWindow& w) { w.SetObjectMode(); }},
    {'V', 0, mAny, false, [](TMapWindow& w) { w.SetVertexMode(); }},
    {'W', 0, mAny, false, [](TMapWindow& w) { w.SetWallMode(); }},
    {'X', 0, mAny, false, [](TMapWindow& w) { w.CenterOnSelection(); }},
    // The object filter by difficulty.
    {kNumpad0, 0, mAny, false, [](TMapWindow& w) { w.SetDifficulty(TDifficulty::All); }},
    {kNumpad1, 0, mAny, false, [](TMapWindow& w) { w.SetDifficulty(TDifficulty::Easy); }},
    {kNumpad2, 0, mAny, false, [](TMapWindow& w) { w.SetDifficulty(TDifficulty::Med); }},
    {kNumpad3, 0, mAny, false, [](TMapWindow& w) { w.SetDifficulty(TDifficulty::Hard); }},
    {kNumpadMultiply, 0, mAny, false, [](TMapWindow& w) { w.ZoomNone(); }},
    {kNumpadAdd, 0, mAny, false, [](TMapWindow& w) { w.ZoomIn(); }},
    {kNumpadSubtract, 0, mAny, false, [](TMapWindow& w) { w.ZoomOut(); }},
    {kNumpadDivide, 0, mAny, false, [](TMapWindow& w) { w.CenterOnLevel(); }},
    {kF1, 0, mAny, true, [](TMapWindow& w) { w.HelpContents(); }},
    {kF2, 0, mAny, false, [](TMapWindow& w) { w.SaveLevel(); }},
    {kF3, 0, mAny, false, [](TMapWindow& w) { w.SaveLevel(); }},

    // Shift.
    {kInsert, ssShift, mSC | mOB, false, PasteAtPointer},
    {'C', ssShift, mAny, false,
     [](TMapWindow& w) {
         w.CenterOnMouse();
         ZoomInFour(w);
     }},
    {'F', ssShift, mAny, false, [](TMapWindow& w) { w.InterruptiblePaint = !w.InterruptiblePaint; }},
    {'G', ssShift, mAny, false, [](TMapWindow& w) { w.GridIn(); }},
    {'K', ssShift, mSC | mWL | mVX, false, [](TMapWindow& w) { w.NewPolygonAtMouse(TMapWindow::pkGap); }},
    {'L', ssShift, mOB, false, [](TMapWindow& w) { w.LayerSelectedObjects(); }},
    {'P', ssShift, mOB, false, [](TMapWindow& w) { w.PutObjectsOnFloor(); }},
    {'X', ssShift, mAny, false,
     [](TMapWindow& w) {
         w.CenterOnSelection();
         ZoomInFour(w);
     }},

    // Ctrl.
    {kLeft, ssCtrl, mAny, false, [](TMapWindow& w) { w.ScrollX(-w.LargeStep()); }},
    {kUp, ssCtrl, mAny, false, [](TMapWindow& w) { w.ScrollZ(w.LargeStep()); }},
    {kRight, ssCtrl, mAny, false, [](TMapWindow& w) { w.ScrollX(w.LargeStep()); }},
    {kDown, ssCtrl, mAny, false, [](TMapWindow& w) { w.ScrollZ(-w.LargeStep()); }},
    {kInsert, ssCtrl, mSC, false, [](TMapWindow& w) { w.CopySectors(); }},
    {kInsert, ssCtrl, mOB, false, [](TMapWindow& w) { w.CopyObjects(); }},
    {'D', ssCtrl, mAny, false, [](TMapWindow& w) { w.XorDrag = !w.XorDrag; }},
    {'F', ssCtrl, mAny, true, [](TMapWindow& w) { w.FindInMode(false); }},
    {'G', ssCtrl, mAny, true, [](TMapWindow& w) { w.FindInMode(true); }},
    {'K', ssCtrl, mSC | mWL | mVX, false, [](TMapWindow& w) { w.NewPolygonAtMouse(TMapWindow::pkSubsector); }},
    {'O', ssCtrl, mAny, true, [](TMapWindow& w) { w.SpeedButtonOpenClick(); }},
    {'S', ssCtrl, mAny, true, [](TMapWindow& w) { w.SaveLevel(); }},

    // Alt.
    {'A', ssAlt, mWL, false, [](TMapWindow& w) { w.UnAdjoinWalls(); }},
    {'F', ssAlt, mWL, false, [](TMapWindow& w) { w.GoToAdjoin(true); }},
    {'G', ssAlt, mAny, false, [](TMapWindow& w) { w.ToggleGrid(); }},
    {'O', ssAlt, mAny, false, [](TMapWindow& w) { w.ToggleObjectShadow(); }},
    {'S', ssAlt, mAny, false, [](TMapWindow& w) { w.ToggleShadow(); }},
};

} // namespace

bool TMapWindow::FormKeyUp(int key, TShiftState shift) {
    if (!LevelLoaded) return true;
    shift &= ssKeys;
    if (shift != 0 && shift != ssShift && shift != ssCtrl && shift != ssAlt) return true;
    const unsigned mode = 1u << MapMode;
    for (const TKeyRow& row : KeyTable) {
        if (row.Key != key || row.Shift != shift || !(row.Modes & mode)) continue;
        if (!(row.MenuShortcut && MenuShortcutsActive)) row.Run(*this);
        break;
    }
    return true;
}

} // namespace dw
