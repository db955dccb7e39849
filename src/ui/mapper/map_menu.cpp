/*
 * Creates the main menu once and afterwards changes only the state and text of its items. Build
 * makes the menus from left to right, stores each item in its member and ends by disabling the
 * commands that need a level. It makes no connections; other classes attach handlers to the stored
 * actions. Later calls switch the level commands as one group and rename undo and redo to match
 * the history. Those calls follow the stored pointers, so Build has to run first.
 */
#include "map_menu.h"

#include "mapper/map_keys.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QPoint>

namespace dw {

namespace {

// The object name repeats the member's name, so an item can also be found by name. An empty key
// leaves the item without a shortcut; a key shown after a tab in the caption is only text and
// registers nothing.
QAction* Item(QMenu* menu, const char* name, const char* caption, const QKeySequence& key = {}) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    if (!key.isEmpty()) a->setShortcut(key);
    return a;
}

// With a group the item excludes its neighbours, as a QActionGroup is exclusive by default.
// Without one it switches on and off by itself, as the shadow and tool bar items do.
QAction* Check(QMenu* menu, const char* name, const char* caption, QActionGroup* group = nullptr) {
    QAction* a = Item(menu, name, caption);
    a->setCheckable(true);
    if (group) group->addAction(a);
    return a;
}

QMenu* Menu(QMenuBar* bar, const char* name, const char* caption) {
    QMenu* m = bar->addMenu(caption);
    m->setObjectName(name);
    return m;
}

QMenu* SubMenu(QMenu* parent, const char* name, const char* caption) {
    QMenu* m = parent->addMenu(caption);
    m->setObjectName(name);
    return m;
}

} // namespace

// Run this once: a second run would add every menu again and append to ToolsKeyItems. The actions
// are children of the menus that create them, and only the two action groups are parented to
// owner. The order of the calls is the order on screen.
void TMapMenu::Build(QMenuBar* bar, QObject* owner) {
    ProjectMenu = Menu(bar, "ProjectMenu", "&Project");
    ProjectNew = Item(ProjectMenu, "ProjectNew", "&New...");
    ProjectOpen = Item(ProjectMenu, "ProjectOpen", "&Open...", QKeySequence(Qt::CTRL | Qt::Key_O));
    ProjectSave = Item(ProjectMenu, "ProjectSave", "&Save", QKeySequence(Qt::CTRL | Qt::Key_S));
    ProjectMenu->addSeparator();
    ImportMenu = Item(ProjectMenu, "ImportMenu", "&Import...");
    ApplyFixUpMenu = Item(ProjectMenu, "ApplyFixUpMenu", "Apply FixUp file");
    ProjectMenu->addSeparator();
    PublishMenu = Item(ProjectMenu, "PublishMenu", "&Publish...");
    MenuTest = Item(ProjectMenu, "MenuTest", "&Test");
    ProjectMenu->addSeparator();
    ProjectChecks = Item(ProjectMenu, "ProjectChecks", "&Consistency Checks...", QKeySequence(Qt::Key_F10));
    ProjectMenu->addSeparator();
    ProjectExit = Item(ProjectMenu, "ProjectExit", "E&xit");
    // This separator has to stay last in the menu, because the recent projects are appended at the
    // end and so land below it.
    RecentBreak = ProjectMenu->addSeparator(); // the recent projects follow it
    RecentBreak->setObjectName("RecentBreak");

    EditMenu = Menu(bar, "EditMenu", "&Edit");
    EditUndo = Item(EditMenu, "EditUndo", "&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z));
    EditRedo = Item(EditMenu, "EditRedo", "&Redo");
    // Item takes a single key, so the pair is set here. The first of the list, Ctrl+Y, is the one
    // the menu shows; Ctrl+Shift+Z works as well.
    EditRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // Undo and redo are not among the level commands. They start disabled and ShowHistory alone
    // switches them in this struct, by whether there is a step to take.
    EditUndo->setEnabled(false);
    EditRedo->setEnabled(false);
    EditMenu->addSeparator();
    EditCopy = Item(EditMenu, "EditCopy", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C));
    EditPaste = Item(EditMenu, "EditPaste", "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V));
    EditMenu->addSeparator();
    FindMenu = Item(EditMenu, "FindMenu", "&Find", QKeySequence(Qt::CTRL | Qt::Key_F));
    FindNext = Item(EditMenu, "FindNext", "Find &Next", QKeySequence(Qt::CTRL | Qt::Key_G));
    // The selection changed by the numbers; the keys after a tab are the key table's, shown only.
    EditMenu->addSeparator();
    EditRotate = Item(EditMenu, "EditRotate", "R&otate...");
    EditScale = Item(EditMenu, "EditScale", "Sc&ale...");
    EditRaise = Item(EditMenu, "EditRaise", "Rai&se...");
    EditPolygon = Item(EditMenu, "EditPolygon", "New Pol&ygon...");
    EditObjects = SubMenu(EditMenu, "EditObjects", "O&bjects");
    ObjectsOnFloor = Item(EditObjects, "ObjectsOnFloor", "Put on &Floor\tShift+P");
    ObjectsOnCeiling = Item(EditObjects, "ObjectsOnCeiling", "Put on &Ceiling");
    ObjectsLayerSelected = Item(EditObjects, "ObjectsLayerSelected", "&Layer Selected Objects\tShift+L");
    ObjectsLayerAll = Item(EditObjects, "ObjectsLayerAll", "Layer &ALL Objects");
    ObjectsLayerNonLayered = Item(EditObjects, "ObjectsLayerNonLayered", "Layer &NON Layered Objects");

    MapMenu = Menu(bar, "MapMenu", "&Map");
    MapZoomIn = Item(MapMenu, "MapZoomIn", "Zoom In\tNum +");
    MapZoomOut = Item(MapMenu, "MapZoomOut", "Zoom Out\tNum -");
    MapZoomNone = Item(MapMenu, "MapZoomNone", "Zoom None\tNum *");
    MapMenu->addSeparator();
    MapGridIn = Item(MapMenu, "MapGridIn", "Grid In\tShift+G");
    MapGridOut = Item(MapMenu, "MapGridOut", "Grid Out\tG");
    MapGrid8 = Item(MapMenu, "MapGrid8", "Grid 8");
    GridOnOff1 = Item(MapMenu, "GridOnOff1", "Grid On/Off\tAlt+G");
    MapMenu->addSeparator();
    MapCenter = Item(MapMenu, "MapCenter", "Center\tNum /");

    ModeMenu = Menu(bar, "ModeMenu", "M&ode");
    // One group for the four modes keeps exactly one of them checked. The shadow items below stay
    // out of it, since they combine with any mode.
    auto* modes = new QActionGroup(owner);
    ModeSectors = Check(ModeMenu, "ModeSectors", "&Sectors\tS", modes);
    ModeWalls = Check(ModeMenu, "ModeWalls", "&Walls\tW", modes);
    ModeVertices = Check(ModeMenu, "ModeVertices", "&Vertices\tV", modes);
    ModeObjects = Check(ModeMenu, "ModeObjects", "&Objects\tO", modes);
    ModeSectors->setChecked(true);
    ModeMenu->addSeparator();
    ModeShadow = Check(ModeMenu, "ModeShadow", "Shadow\tAlt+S");
    ModeObjectShadow = Check(ModeMenu, "ModeObjectShadow", "Object Shadow\tAlt+O");
    ModeMenu->addSeparator();
    ModeMultiselection = ModeMenu->addMenu("&Multiselection");
    ModeMultiselection->setObjectName("ModeMultiselection");
    // A group of its own, so that choosing how the multiselection works does not uncheck the mode.
    auto* multi = new QActionGroup(owner);
    MSToggle = Check(ModeMultiselection, "MSToggle", "Toggle", multi);
    MSAdd = Check(ModeMultiselection, "MSAdd", "Add", multi);
    MSSubtract = Check(ModeMultiselection, "MSSubtract", "Subtract", multi);
    MSToggle->setChecked(true);

    ViewMenu = Menu(bar, "ViewMenu", "&View");
    ViewEditors = ViewMenu->addMenu("&Editors");
    ViewEditors->setObjectName("ViewEditors");
    ViewEditorProperties = Item(ViewEditors, "ViewEditorProperties", "&Properties\tTab");
    ViewEditorINF = Item(ViewEditors, "ViewEditorINF", "&INF");
    ViewEditorHeader = Item(ViewEditors, "ViewEditorHeader", "&Header");
    MissionMenu = Item(ViewMenu, "MissionMenu", "&Mission");
    ViewMenu->addSeparator();
    Scripteditor1 = Item(ViewMenu, "Scripteditor1", "&Script editor", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    Messagewindow1 = Item(ViewMenu, "Messagewindow1", "&Message window");
    ViewHistory = Check(ViewMenu, "ViewHistory", "&History");
    ViewStatistics = Item(ViewMenu, "ViewStatistics", "S&tatistics...");
    ViewOptions = Item(ViewMenu, "ViewOptions", "&Options...");
    ViewMenu->addSeparator();
    TBMain = Check(ViewMenu, "TBMain", "Main");
    TBTools = Check(ViewMenu, "TBTools", "Tools");
    TBMain->setChecked(true);
    TBTools->setChecked(true);

    ToolsMenu = Menu(bar, "ToolsMenu", "&Tools");
    ToolsTools = Item(ToolsMenu, "ToolsTools", "&Tools...", QKeySequence(Qt::Key_F9));
    // This fills ToolsStitch and ToolsDistribute, which LevelCommands dereferences, so it must
    // come before the level commands are disabled at the end.
    BuildToolsKeyItems();
    ToolsMenu->addSeparator();
    ToolsGOBFileManager = Item(ToolsMenu, "ToolsGOBFileManager", "&Container Manager");

    HelpMenu = Menu(bar, "HelpMenu", "&Help");
    HelpContents = Item(HelpMenu, "HelpContents", "&Contents", QKeySequence(Qt::Key_F1));
    HelpMenu->addSeparator();
    HelpAbout = Item(HelpMenu, "HelpAbout", "&About Dustwork...");

    // A level not yet saved has no mission, so the mission editor waits like the rest.
    SetLevelCommandsEnabled(false);
}

// The stitch and distribute keys as items, so that the menu shows them and they are reached where
// a window manager takes Alt with a function key.
void TMapMenu::BuildToolsKeyItems() {
    // One row per item: object name, caption, and the key with its shift state in the key table's
    // own codes, not Qt's.
    struct TKeyItem {
        const char* Name;
        const char* Caption;
        int Key;
        TShiftState Shift;
    };
    // Within each key the row without a shift state comes first, because the loop below starts a
    // new group at that row. A new row should keep to this order.
    static const TKeyItem stitch[] = {
        {"StitchAcrossAndUp", "Across and up, all textures", kF4, 0},
        {"StitchFromStartMid", "From start: Mid", kF5, 0},
        {"StitchFromStartAll", "From start: Mid, Top, Bot", kF5, ssShift},
        {"StitchFromStartTop", "From start: Top", kF5, ssAlt},
        {"StitchFromStartBot", "From start: Bot", kF5, ssCtrl},
        {"StitchToEndMid", "To end: Mid", kF6, 0},
        {"StitchToEndAll", "To end: Mid, Top, Bot", kF6, ssShift},
        {"StitchToEndTop", "To end: Top", kF6, ssAlt},
        {"StitchToEndBot", "To end: Bot", kF6, ssCtrl},
        {"StitchVerticalMid", "Vertical: Mid", kF7, 0},
        {"StitchVerticalAll", "Vertical: Mid, Top, Bot", kF7, ssShift},
        {"StitchVerticalTop", "Vertical: Top", kF7, ssAlt},
        {"StitchVerticalBot", "Vertical: Bot", kF7, ssCtrl},
    };
    // The doubled ampersand shows as one; a single one would be taken as a mnemonic mark.
    static const TKeyItem distribute[] = {
        {"DistributeFloorsCeilings", "Floors && Ceilings", kF8, 0},
        {"DistributeFloors", "Floors", kF8, ssAlt},
        {"DistributeCeilings", "Ceilings", kF8, ssCtrl},
        {"DistributeAmbient", "Ambient Light", kF8, ssShift},
    };
    // Turns a row into a menu item with a real shortcut. The key is found by its distance from F1:
    // kF5 lies four above kF1, so it gives Qt::Key_F5, and with ssAlt the shortcut is Alt+F5. This
    // relies on the kF codes running in sequence, as Qt's do.
    auto add = [this](QMenu* menu, const TKeyItem& i) {
        Qt::KeyboardModifiers mods;
        if (i.Shift & ssShift) mods |= Qt::ShiftModifier;
        if (i.Shift & ssCtrl) mods |= Qt::ControlModifier;
        if (i.Shift & ssAlt) mods |= Qt::AltModifier;
        QAction* a = Item(menu, i.Name, i.Caption, QKeySequence(mods | Qt::Key(Qt::Key_F1 + (i.Key - kF1))));
        // The item carries its original key code as x and shift state as y, so a handler can look
        // up the command without translating the Qt shortcut back.
        a->setData(QPoint(i.Key, static_cast<int>(i.Shift)));
        ToolsKeyItems.push_back(a);
    };
    ToolsStitch = ToolsMenu->addMenu("&Stitch walls");
    ToolsStitch->setObjectName("ToolsStitch");
    for (const TKeyItem& i : stitch) {
        // The F4 row opens the menu and needs no line above it. The plain F5, F6 and F7 rows each
        // get one, which gives four groups.
        if (i.Key != kF4 && i.Shift == 0) ToolsStitch->addSeparator(); // a group per key
        add(ToolsStitch, i);
    }
    ToolsDistribute = ToolsMenu->addMenu("&Distribute over sectors");
    ToolsDistribute->setObjectName("ToolsDistribute");
    for (const TKeyItem& i : distribute) add(ToolsDistribute, i);
}

// Takes the whole state at once, so it can be called after any change of the history. Items that
// already match are left alone, which avoids needless change signals from the actions.
void TMapMenu::ShowHistory(const THistoryMenuState& s) {
    // The verb takes the mnemonic; an ampersand of a caption is shown as itself.
    auto show = [](QAction* a, bool on, const std::string& text) {
        // The replacement works on the text before the leading mark is added, so that mark stays
        // single: "Undo A & B" becomes "&Undo A && B".
        const QString shown = "&" + QString::fromStdString(text).replace("&", "&&");
        if (a->text() != shown) a->setText(shown);
        if (a->isEnabled() != on) a->setEnabled(on);
    };
    show(EditUndo, s.Undo, s.UndoText);
    show(EditRedo, s.Redo, s.RedoText);
}

// Disabling a menu's menuAction greys the whole menu in its parent, so most items inside need no
// entry here. New, Open, Import and Exit are left out and stay usable without a level. Save As is
// not here either; the project link makes and enables it.
std::vector<QAction*> TMapMenu::LevelCommands() const {
    // Copy and paste sit in the Edit menu, but their shortcuts work without it: they wait too.
    return {ProjectSave,
            EditMenu->menuAction(),
            EditCopy,
            EditPaste,
            MapMenu->menuAction(),
            ModeMenu->menuAction(),
            FindMenu,
            FindNext,
            ToolsTools,
            ToolsStitch->menuAction(),
            ToolsDistribute->menuAction(),
            ProjectChecks,
            ViewEditors->menuAction(),
            ApplyFixUpMenu,
            MenuTest,
            PublishMenu,
            MissionMenu};
}

// Switches the whole list without regard to single items, so a finer state, such as that of
// MissionMenu, has to be set again after this call.
void TMapMenu::SetLevelCommandsEnabled(bool on) {
    for (QAction* a : LevelCommands()) a->setEnabled(on);
}

} // namespace dw
