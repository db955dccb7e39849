// The key table: what a key released over the map window does, by the exact set of modifiers
// held and the mode.
#include "mapper/map_keys.h"

#include "mapper/map_commands.h"
#include "mapper/map_window.h"

namespace dw {

namespace {

// Modes a row applies in.
constexpr unsigned Bit(TMapMode m) { return 1u << static_cast<int>(m); }
constexpr unsigned mSC = Bit(TMapMode::Sector), mWL = Bit(TMapMode::Wall), mVX = Bit(TMapMode::Vertex),
                   mOB = Bit(TMapMode::Object);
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
    for (int i = 0; i < 4; ++i) w.View().ZoomIn();
}

void PasteAtPointer(TMapWindow& w) {
    const std::optional<TMapPoint> p = w.PointerMapPoint();
    if (!p) return;
    if (w.Doc().Mode() == TMapMode::Sector) w.PasteSectorsAt(p->X, p->Z);
    if (w.Doc().Mode() == TMapMode::Object) w.PasteObjectsAt(p->X, p->Z);
}

void DuplicateAtPointer(TMapWindow& w) {
    const std::optional<TMapPoint> p = w.PointerMapPoint();
    if (!p) return;
    if (w.Doc().Mode() == TMapMode::Sector) w.DuplicateSectors(p->X, p->Z);
    if (w.Doc().Mode() == TMapMode::Object) w.DuplicateObjects(p->X, p->Z);
}

void ShowStatistics(TMapWindow& w) {
    if (TMapShellPort* shell = w.Ports().Shell()) shell->ShowStatistics(&w.Doc().Level());
}

// Rows for windows that do not exist yet (the property editors' Tab, the tools window and its
// stitch and distribute keys, the consistency checker's F10, the INF script's I) are added when those windows arrive.
const TKeyRow KeyTable[] = {
    // No modifier.
    {kBackspace, 0, mAny, false, [](TMapWindow& w) { w.ClearMultiSelection(); }},
    {kSpace, 0, mAny, false,
     [](TMapWindow& w) {
         w.MultiSelectCurrent();
         w.RefreshEditor();
         if (w.Doc().Mode() == TMapMode::Object) w.Repaint();
     }},
    {kPageUp, 0, mAny, false, [](TMapWindow& w) { w.View().LayerUp(); }},
    {kPageDown, 0, mAny, false, [](TMapWindow& w) { w.View().LayerDown(); }},
    {kLeft, 0, mAny, false, [](TMapWindow& w) { w.View().ScrollX(-w.View().SmallStep()); }},
    {kUp, 0, mAny, false, [](TMapWindow& w) { w.View().ScrollZ(w.View().SmallStep()); }},
    {kRight, 0, mAny, false, [](TMapWindow& w) { w.View().ScrollX(w.View().SmallStep()); }},
    {kDown, 0, mAny, false, [](TMapWindow& w) { w.View().ScrollZ(-w.View().SmallStep()); }},
    {kInsert, 0, mSC | mOB, false, DuplicateAtPointer},
    {kInsert, 0, mWL, false, [](TMapWindow& w) { w.SplitCurrentWall(w.Doc().CurSC(), w.Doc().CurWL()); }},
    {kInsert, 0, mVX, false, [](TMapWindow& w) { w.SplitAtVertex(w.Doc().CurSC(), w.Doc().CurVX()); }},
    {kDelete, 0, mAny, false, [](TMapWindow& w) { w.DeleteInMode(); }},
    {'A', 0, mWL, false, [](TMapWindow& w) { w.AdjoinWalls(); }},
    {'C', 0, mAny, false, [](TMapWindow& w) { w.CenterOnMouse(); }},
    {'E', 0, mWL, false, [](TMapWindow& w) { w.ExtrudeCurrentWall(); }},
    {'F', 0, mSC, false, [](TMapWindow& w) { w.GoToVAdjoin(); }},
    {'F', 0, mWL, false, [](TMapWindow& w) { w.GoToAdjoin(false); }},
    {'G', 0, mAny, false, [](TMapWindow& w) { w.View().GridOut(); }},
    {'J', 0, mAny, false, [](TMapWindow& w) { w.JumpTo(); }},
    {'K', 0, mSC | mWL | mVX, false, [](TMapWindow& w) { w.NewPolygonAtMouse(TPolygonKind::Sector); }},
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
    {kNumpad0, 0, mAny, false, [](TMapWindow& w) { w.View().SetDifficulty(TDifficulty::All); }},
    {kNumpad1, 0, mAny, false, [](TMapWindow& w) { w.View().SetDifficulty(TDifficulty::Easy); }},
    {kNumpad2, 0, mAny, false, [](TMapWindow& w) { w.View().SetDifficulty(TDifficulty::Med); }},
    {kNumpad3, 0, mAny, false, [](TMapWindow& w) { w.View().SetDifficulty(TDifficulty::Hard); }},
    {kNumpadMultiply, 0, mAny, false, [](TMapWindow& w) { w.View().ZoomNone(); }},
    {kNumpadAdd, 0, mAny, false, [](TMapWindow& w) { w.View().ZoomIn(); }},
    {kNumpadSubtract, 0, mAny, false, [](TMapWindow& w) { w.View().ZoomOut(); }},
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
    {'F', ssShift, mAny, false, [](TMapWindow& w) { w.Painter().SetInterruptible(!w.Painter().Interruptible()); }},
    {'G', ssShift, mAny, false, [](TMapWindow& w) { w.View().GridIn(); }},
    {'K', ssShift, mSC | mWL | mVX, false, [](TMapWindow& w) { w.NewPolygonAtMouse(TPolygonKind::Gap); }},
    {'L', ssShift, mOB, false, [](TMapWindow& w) { w.LayerSelectedObjects(); }},
    {'P', ssShift, mOB, false, [](TMapWindow& w) { w.PutObjectsOnFloor(); }},
    {'X', ssShift, mAny, false,
     [](TMapWindow& w) {
         w.CenterOnSelection();
         ZoomInFour(w);
     }},

    // Ctrl.
    {kLeft, ssCtrl, mAny, false, [](TMapWindow& w) { w.View().ScrollX(-w.View().LargeStep()); }},
    {kUp, ssCtrl, mAny, false, [](TMapWindow& w) { w.View().ScrollZ(w.View().LargeStep()); }},
    {kRight, ssCtrl, mAny, false, [](TMapWindow& w) { w.View().ScrollX(w.View().LargeStep()); }},
    {kDown, ssCtrl, mAny, false, [](TMapWindow& w) { w.View().ScrollZ(-w.View().LargeStep()); }},
    {kInsert, ssCtrl, mSC, false, [](TMapWindow& w) { w.CopySectors(); }},
    {kInsert, ssCtrl, mOB, false, [](TMapWindow& w) { w.CopyObjects(); }},
    {'D', ssCtrl, mAny, false, [](TMapWindow& w) { w.Mouse().SetXorDrag(!w.Mouse().XorDrag()); }},
    {'F', ssCtrl, mAny, true, [](TMapWindow& w) { w.FindInMode(false); }},
    {'G', ssCtrl, mAny, true, [](TMapWindow& w) { w.FindInMode(true); }},
    {'K', ssCtrl, mSC | mWL | mVX, false, [](TMapWindow& w) { w.NewPolygonAtMouse(TPolygonKind::Subsector); }},
    {'O', ssCtrl, mAny, true, [](TMapWindow& w) { w.OpenProject(); }},
    {'S', ssCtrl, mAny, true, [](TMapWindow& w) { w.SaveLevel(); }},
    {'Y', ssCtrl, mAny, true, [](TMapWindow& w) { w.Redo(); }},
    {'Z', ssCtrl, mAny, true, [](TMapWindow& w) { w.Undo(); }},

    // Alt.
    {'A', ssAlt, mWL, false, [](TMapWindow& w) { w.UnAdjoinWalls(); }},
    {'C', ssAlt, mAny, false, ShowStatistics},
    {'F', ssAlt, mWL, false, [](TMapWindow& w) { w.GoToAdjoin(true); }},
    {'G', ssAlt, mAny, false, [](TMapWindow& w) { w.View().ToggleGrid(); }},
    {'O', ssAlt, mAny, false, [](TMapWindow& w) { w.View().ToggleObjectShadow(); }},
    {'S', ssAlt, mAny, false, [](TMapWindow& w) { w.View().ToggleShadow(); }},
};

} // namespace

void KeyReleased(TMapWindow& w, int key, TShiftState shift) {
    if (!w.Doc().Loaded()) return;
    shift &= ssKeys;
    if (shift != 0 && shift != ssShift && shift != ssCtrl && shift != ssAlt) return;
    const unsigned mode = Bit(w.Doc().Mode());
    for (const TKeyRow& row : KeyTable) {
        if (row.Key != key || row.Shift != shift || !(row.Modes & mode)) continue;
        if (!(row.MenuShortcut && w.MenuShortcutsActive())) row.Run(w);
        break;
    }
}

} // namespace dw
