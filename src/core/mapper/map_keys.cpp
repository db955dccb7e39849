// The key table: what a key released over the map window does, by the exact set of modifiers
// held and the mode.
#include "mapper/map_keys.h"

#include "mapper/map_commands.h"
#include "mapper/map_window.h"

namespace dw {

namespace {

// Modes a row applies in.
constexpr unsigned Bit(TMapMode m) { return 1u << static_cast<int>(m); }
// The bits form a set, so one row can serve several modes: mSC | mOB on Insert covers sector and
// object mode and leaves wall and vertex mode to rows of their own.
constexpr unsigned mSC = Bit(TMapMode::Sector), mWL = Bit(TMapMode::Wall), mVX = Bit(TMapMode::Vertex),
                   mOB = Bit(TMapMode::Object);
constexpr unsigned mAny = mSC | mWL | mVX | mOB;

// A row applies when its key is equal, its modifiers are equal and its Modes contain the bit of
// the current mode.
struct TKeyRow {
    int Key;
    // Compared as a whole, not bit by bit: 0 means that no modifier is held, so the plain F5 row
    // stays out of the way of Ctrl+F5.
    TShiftState Shift;
    unsigned Modes;
    // Also a shortcut of the main menu, which runs it when the key is pressed.
    bool MenuShortcut;
    // A bare function pointer, so the lambdas in the table cannot capture; what an action needs it
    // gets through the window or as a template argument.
    void (*Run)(TMapWindow&);
};

void ZoomInFour(TMapWindow& w) {
    for (int i = 0; i < 4; ++i) w.View().ZoomIn();
}

// Does nothing without a map point under the pointer. Wall and vertex mode have no paste here,
// which is why its row is limited to mSC | mOB.
void PasteAtPointer(TMapWindow& w) {
    const std::optional<TMapPoint> p = w.PointerMapPoint();
    if (!p) return;
    if (w.Doc().Mode() == TMapMode::Sector) w.PasteSectorsAt(p->X, p->Z);
    if (w.Doc().Mode() == TMapMode::Object) w.PasteObjectsAt(p->X, p->Z);
}

// Works like PasteAtPointer, but duplicates in the window directly; the pointer's map point is
// handed on in both modes.
void DuplicateAtPointer(TMapWindow& w) {
    const std::optional<TMapPoint> p = w.PointerMapPoint();
    if (!p) return;
    if (w.Doc().Mode() == TMapMode::Sector) w.DuplicateSectors(p->X, p->Z);
    if (w.Doc().Mode() == TMapMode::Object) w.DuplicateObjects(p->X, p->Z);
}

// The stitch and distribute keys: one pass over the multiselection with the textures given.
template <TStitchKind Kind, bool Mid, bool Top, bool Bot>
void Stitch(TMapWindow& w) {
    // Kind and textures are template arguments because a row has no place for parameters. Each
    // combination becomes a function of its own: Ctrl+F5 is Stitch<FromStart, false, false, true>,
    // which sets Bot alone.
    w.StitchWalls(Kind, {Mid, Top, Bot});
}

// The flags choose what one call distributes: F8 takes floors and ceilings, Shift+F8 ambient,
// Ctrl+F8 ceilings and Alt+F8 floors.
template <bool Floors, bool Ceilings, bool Ambient>
void Distribute(TMapWindow& w) {
    w.DistributeSectors({Floors, Ceilings, Ambient});
}

template <TToolsPage Page>
void Tools(TMapWindow& w) {
    w.ShowTools(Page);
}

using enum TStitchKind;

void ShowStatistics(TMapWindow& w) {
    // Without a shell port the key has no effect. The shell gets a pointer to the document's own
    // level.
    if (TMapShellPort* shell = w.Ports().Shell()) shell->ShowStatistics(&w.Doc().Level());
}
// KeyReleased searches from the top and stops at the first match, so a row that shares key,
// modifiers and a mode with an earlier one would not run in that mode. Rows for the same key need
// separate modes, as the three for plain Insert have: duplicate in sector and object mode, split a
// wall, split at a vertex.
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
    {'D', 0, mAny, false, Tools<TToolsPage::Deform>},
    {'E', 0, mWL, false, [](TMapWindow& w) { w.ExtrudeCurrentWall(); }},
    {'F', 0, mSC, false, [](TMapWindow& w) { w.GoToVAdjoin(); }},
    {'F', 0, mWL, false, [](TMapWindow& w) { w.GoToAdjoin(false); }},
    {'G', 0, mAny, false, [](TMapWindow& w) { w.View().GridOut(); }},
    {'I', 0, mAny, false, [](TMapWindow& w) { w.OpenLevelScript(); }},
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
    {kF4, 0, mAny, true,
     [](TMapWindow& w) {
         // Both passes go to the window in a single call, FromStart before Vertical and with all
         // textures, whereas F5 and F7 run one of these passes with Mid alone.
         const TStitch both[] = {{FromStart, TStitchTextures::All()}, {Vertical, TStitchTextures::All()}};
         w.StitchWalls(both);
     }},
    {kF5, 0, mAny, true, Stitch<FromStart, true, false, false>},
    {kF6, 0, mAny, true, Stitch<ToEnd, true, false, false>},
    {kF7, 0, mAny, true, Stitch<Vertical, true, false, false>},
    {kF8, 0, mAny, true, Distribute<true, true, false>},
    {kF9, 0, mAny, true, Tools<TToolsPage::Last>},
    {kF1 + 9, 0, mAny, true, [](TMapWindow& w) { w.RunChecks(); }}, // F10
    // The property editor of the mode, whatever the modifiers.
    {kTab, 0, mAny, false, [](TMapWindow& w) { w.ShowPropertyEditor(); }},
    {kTab, ssShift, mAny, false, [](TMapWindow& w) { w.ShowPropertyEditor(); }},
    {kTab, ssCtrl, mAny, false, [](TMapWindow& w) { w.ShowPropertyEditor(); }},
    {kTab, ssAlt, mAny, false, [](TMapWindow& w) { w.ShowPropertyEditor(); }},

    // Shift.
    {kInsert, ssShift, mSC | mOB, false, PasteAtPointer},
    {'C', ssShift, mAny, false,
     [](TMapWindow& w) {
         // Centring comes first because it depends on the map point under the pointer, and a
         // change of zoom can put another point there.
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
    {kF5, ssShift, mAny, true, Stitch<FromStart, true, true, true>},
    {kF6, ssShift, mAny, true, Stitch<ToEnd, true, true, true>},
    {kF7, ssShift, mAny, true, Stitch<Vertical, true, true, true>},
    {kF8, ssShift, mAny, true, Distribute<false, false, true>},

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
    {'T', ssCtrl, mAny, false, Tools<TToolsPage::Last>},
    {'Y', ssCtrl, mAny, true, [](TMapWindow& w) { w.Redo(); }},
    {'Z', ssCtrl, mAny, true, [](TMapWindow& w) { w.Undo(); }},
    {kF5, ssCtrl, mAny, true, Stitch<FromStart, false, false, true>},
    {kF6, ssCtrl, mAny, true, Stitch<ToEnd, false, false, true>},
    {kF7, ssCtrl, mAny, true, Stitch<Vertical, false, false, true>},
    {kF8, ssCtrl, mAny, true, Distribute<false, true, false>},

    // Alt.
    {'A', ssAlt, mWL, false, [](TMapWindow& w) { w.UnAdjoinWalls(); }},
    {'D', ssAlt, mAny, false, Tools<TToolsPage::Offset>},
    {'C', ssAlt, mAny, false, ShowStatistics},
    {'F', ssAlt, mWL, false, [](TMapWindow& w) { w.GoToAdjoin(true); }},
    {'G', ssAlt, mAny, false, [](TMapWindow& w) { w.View().ToggleGrid(); }},
    {'O', ssAlt, mAny, false, [](TMapWindow& w) { w.View().ToggleObjectShadow(); }},
    {'S', ssAlt, mAny, false, [](TMapWindow& w) { w.View().ToggleShadow(); }},
    {'W', ssAlt, mAny, false, Tools<TToolsPage::Last>},
    {kF5, ssAlt, mAny, true, Stitch<FromStart, false, true, false>},
    {kF6, ssAlt, mAny, true, Stitch<ToEnd, false, true, false>},
    {kF7, ssAlt, mAny, true, Stitch<Vertical, false, true, false>},
    {kF8, ssAlt, mAny, true, Distribute<true, false, false>},
};

} // namespace

// Remembers the modifiers at the press, so that Released can answer with them even if the modifier
// is let go before the key. For Ctrl+D with Ctrl released first, the release of D alone would
// otherwise look like plain D, which has a different row.
void TKeysDown::Pressed(int key, TShiftState shift) {
    // Drops mouse button bits, which would spoil the exact comparison with the table's rows.
    shift &= ssKeys;
    for (auto& [k, s] : FDown)
        if (k == key) {
            // A key already down, as when it repeats, updates its entry instead of adding another.
            // Released erases just one entry, so a second would linger and give stale modifiers
            // later.
            s = shift;
            return;
        }
    FDown.emplace_back(key, shift);
}

// Gives the modifiers recorded at the press and forgets the key. If no press was recorded, the
// caller's shift comes back as it was passed, unmasked.
TShiftState TKeysDown::Released(int key, TShiftState shift) {
    for (auto it = FDown.begin(); it != FDown.end(); ++it)
        if (it->first == key) {
            shift = it->second;
            // Erasing invalidates the iterator, so the modifiers are read before it and the loop
            // is left right after.
            FDown.erase(it);
            break;
        }
    return shift;
}

// Runs at most one row, chosen by key, exact modifiers and the document's mode. Without a loaded
// level no key does anything.
void KeyReleased(TMapWindow& w, int key, TShiftState shift) {
    if (!w.Doc().Loaded()) return;
    shift &= ssKeys;
    // Two modifiers together match nothing: Ctrl+Shift+F5 ends here. A row that combines modifiers
    // would need this test widened as well.
    if (shift != 0 && shift != ssShift && shift != ssCtrl && shift != ssAlt) return;
    const unsigned mode = Bit(w.Doc().Mode());
    for (const TKeyRow& row : KeyTable) {
        if (row.Key != key || row.Shift != shift || !(row.Modes & mode)) continue;
        // While the menu's shortcuts are active, the menu has already run such a row at the press.
        // Running it again here would make one Ctrl+Z undo two steps.
        if (!(row.MenuShortcut && w.MenuShortcutsActive())) row.Run(w);
        // The search ends at the matching row even when its action was left to the menu.
        break;
    }
}

// Tells whether the table has an action, whoever would run it, since MenuShortcut is not looked
// at. Unlike KeyReleased it does not mask shift, so callers must pass modifier bits alone.
bool HasKeyRow(int key, TShiftState shift, TMapMode mode) {
    for (const TKeyRow& row : KeyTable)
        if (row.Key == key && row.Shift == shift && (row.Modes & Bit(mode))) return true;
    return false;
}

// Runs a menu command through its table row by acting as if the key had been released. The
// conditions of KeyReleased still hold: a level must be loaded and the row must apply in the
// current mode.
void RunKeyOfMenu(TMapWindow& w, int key, TShiftState shift) {
    // The key table is the one place the key's action is written; the switch is put back however it ends.
    struct TRestore {
        TMapWindow& W;
        // The state found on entry, not simply true, so a call made while the switch is already
        // off leaves it off.
        bool Active;
        ~TRestore() { W.SetMenuShortcutsActive(Active); }
    } restore{w, w.MenuShortcutsActive()};
    // Comes after restore has copied the old state. With the switch still on, KeyReleased would
    // find the MenuShortcut row and skip it, and the menu command would do nothing.
    w.SetMenuShortcutsActive(false);
    KeyReleased(w, key, shift);
}

} // namespace dw
