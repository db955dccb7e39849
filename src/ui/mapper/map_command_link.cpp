/*
 * Connects the map window's menus, toolbar buttons, popup and keys to the logic, and carries out
 * what the logic asks of the shell, partly by calling the form and partly by emitting signals.
 * Menu items call the logic directly, while keys arrive through a filter on the whole application,
 * which turns Qt's codes into those of the key table. Menu and popup states are read from the
 * logic just before they are shown.
 */
#include "map_command_link.h"

#include "app/help_viewer.h"
#include "app/statistics_form.h"
#include "editor_link.h"
#include "editors/checker_dock.h"
#include "map_controller.h"
#include "map_form.h"
#include "map_widget.h"
#include "mapper/map_keys.h"
#include "tools_window.h"
#include "value_form_dialog.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QToolBar>

namespace dw {

namespace {

// Alt with these letters is in the key table; the menu bar's mnemonics must not take them.
bool IsAltKeyOfTable(int key) {
    switch (key) {
    case 'A':
    case 'C':
    case 'D':
    case 'F':
    case 'G':
    case 'O':
    case 'S':
    case 'W': return true;
    default: return false;
    }
}

} // namespace

// Gives the key table's code, or 0 for a key that is not translated here. Letters give their
// capital whether or not Shift is down. F10 gives kF1 + 9.
int MapKeyOf(const QKeyEvent& e) {
    const int k = e.key();
    // Qt uses one key code for both places of a digit or sign; only this modifier tells them
    // apart. A 5 on the keypad becomes kNumpad0 + 5, on the main row '5'.
    const bool keypad = e.modifiers() & Qt::KeypadModifier;
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'A' + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return keypad ? kNumpad0 + (k - Qt::Key_0) : '0' + (k - Qt::Key_0);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return kF1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Asterisk: return keypad ? kNumpadMultiply : int('*');
    case Qt::Key_Plus: return keypad ? kNumpadAdd : int('+');
    case Qt::Key_Minus: return keypad ? kNumpadSubtract : int('-');
    case Qt::Key_Slash: return keypad ? kNumpadDivide : int('/');
    case Qt::Key_Backspace: return kBackspace;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab; Shift itself still shows in MapShiftOf.
    case Qt::Key_Backtab: return kTab;
    case Qt::Key_Space: return kSpace;
    case Qt::Key_PageUp: return kPageUp;
    case Qt::Key_PageDown: return kPageDown;
    case Qt::Key_Left: return kLeft;
    case Qt::Key_Up: return kUp;
    case Qt::Key_Right: return kRight;
    case Qt::Key_Down: return kDown;
    case Qt::Key_Insert: return kInsert;
    case Qt::Key_Delete: return kDelete;
    default: return 0;
    }
}

// Only Shift, Ctrl and Alt are passed on. The keypad modifier is left out, so comparing the result
// with a single flag, as the event filter does with ssAlt, is not upset by it.
unsigned MapShiftOf(const QKeyEvent& e) {
    unsigned s = 0;
    const Qt::KeyboardModifiers m = e.modifiers();
    if (m & Qt::ShiftModifier) s |= ssShift;
    if (m & Qt::ControlModifier) s |= ssCtrl;
    if (m & Qt::AltModifier) s |= ssAlt;
    return s;
}

TMapCommandLink::TMapCommandLink(TMapForm& form) : QObject(&form), FForm(form) {
    TMapWindow& l = form.Logic();
    TMapMenu& m = form.Menu;
    // From here on the logic can call this object; the destructor withdraws both settings.
    l.SetShellPort(this);
    l.SetMenuShortcutsActive(true);

    // Edit menu. Its shortcuts work while it is closed, so the items are disabled only while
    // it is shown; the commands themselves keep to the same rules.
    connect(m.EditCopy, &QAction::triggered, this, [&l] { l.CopyInMode(); });
    // The lambdas hold the logic by reference. With this object as their context, the connections
    // end when it is destroyed.
    connect(m.EditPaste, &QAction::triggered, this, [&l] { l.PasteInMode(); });
    connect(m.FindMenu, &QAction::triggered, this, [&l] { l.FindInMode(false); });
    connect(m.FindNext, &QAction::triggered, this, [&l] { l.FindInMode(true); });
    connect(m.ProjectChecks, &QAction::triggered, this, [&l] { l.RunChecks(); });
    // Undo and redo are enabled as the history stands, open or closed.
    connect(m.EditUndo, &QAction::triggered, this, [&l] { l.Undo(); });
    connect(m.EditRedo, &QAction::triggered, this, [&l] { l.Redo(); });
    // The commands that ask for their values, and the object commands.
    for (auto [action, command] :
         {std::pair{m.EditRotate, &TMapWindow::AskRotateSelection},
          std::pair{m.EditScale, &TMapWindow::AskScaleSelection},
          std::pair{m.EditRaise, &TMapWindow::AskRaiseSelection}, std::pair{m.EditPolygon, &TMapWindow::AskPolygon},
          std::pair{m.ObjectsOnFloor, &TMapWindow::PutObjectsOnFloor},
          std::pair{m.ObjectsOnCeiling, &TMapWindow::PutObjectsOnCeiling},
          std::pair{m.ObjectsLayerSelected, &TMapWindow::LayerSelectedObjects}})
        connect(action, &QAction::triggered, this, [&l, command = command] { (l.*command)(); });
    connect(m.ObjectsLayerAll, &QAction::triggered, this, [&l] { l.LayerAllObjects(true); });
    connect(m.ObjectsLayerNonLayered, &QAction::triggered, this, [&l] { l.LayerAllObjects(false); });
    // The property editors and the level header.
    connect(m.ViewEditorProperties, &QAction::triggered, this, [&l] { l.ShowPropertyEditor(); });
    connect(m.ViewEditorHeader, &QAction::triggered, this, [&form] { form.Editors().EditHeader(); });
    // The find button is the Find item itself, so it waits for a level as the item does.
    QToolBar* bar = form.Controller().Controls().ToolbarMain;
    bar->addAction(m.FindMenu);
    // Taking the name and tooltip from the button made for the action leaves the action itself,
    // and so the menu item, with its own.
    if (QWidget* b = bar->widgetForAction(m.FindMenu)) {
        b->setObjectName("SpeedButtonQuery");
        b->setToolTip("Find in the current mode");
    }
    // Project menu: import, FixUp, publish and test. The Test button is the Test item itself.
    connect(m.ImportMenu, &QAction::triggered, this, [&l] { l.ImportLevel(); });
    connect(m.ApplyFixUpMenu, &QAction::triggered, this, [&l] { l.ApplyFixUpFile(); });
    connect(m.PublishMenu, &QAction::triggered, this, [&l] { l.PublishLevel(); });
    connect(m.MenuTest, &QAction::triggered, this, [this, &l] { l.TestLevel(FLauncher); });
    bar->addAction(m.MenuTest);
    if (QWidget* b = bar->widgetForAction(m.MenuTest)) {
        b->setObjectName("SpeedButtonTest");
        b->setToolTip("Publish the level into the game directory and start the game on it");
    }
    // The checks button is the Consistency Checks item itself.
    m.ProjectChecks->setIconText("Checks");
    bar->addAction(m.ProjectChecks);
    if (QWidget* b = bar->widgetForAction(m.ProjectChecks)) {
        b->setObjectName("SpeedButtonChecks");
        b->setToolTip("Consistency checks (F10)");
    }
    connect(m.EditMenu, &QMenu::aboutToShow, this, [this] { EditMenuPopup(); });
    connect(m.EditMenu, &QMenu::aboutToHide, this, [this, &m] {
        // A disabled action ignores its shortcut, so once the menu closes Copy and Paste go back
        // to enabled whenever a level is loaded, whatever the selection was when it opened.
        const bool on = FForm.Logic().Doc().Loaded();
        m.EditCopy->setEnabled(on);
        m.EditPaste->setEnabled(on);
    });

    // The Tools menu: the window, and the stitch and distribute keys as items.
    connect(m.ToolsTools, &QAction::triggered, this, [&l] { l.ShowTools(TToolsPage::Last); });
    for (QAction* a : m.ToolsKeyItems) {
        // The point is only a pair of numbers: x is the key and y the shift state, so the item
        // runs the same command as the key.
        const QPoint key = a->data().toPoint();
        connect(a, &QAction::triggered, this,
                [&l, key] { l.RunKeyOfMenu(key.x(), static_cast<TShiftState>(key.y())); });
    }
    connect(m.ToolsGOBFileManager, &QAction::triggered, this, [this] { emit ContainerManagerAsked({}); });
    // The level is looked up at the click, not when connecting; with none loaded the statistics
    // get a null pointer.
    connect(m.ViewStatistics, &QAction::triggered, this,
            [this, &l] { ShowStatistics(l.Doc().Loaded() ? &l.Doc().Level() : nullptr); });

    // The map popup.
    MapPopup = new QMenu(&form);
    MapPopup->setObjectName("MapPopup");
    // Makes one popup entry that hands its TPopupItem to the logic. The text after the tab is only
    // shown in the shortcut column; it sets up no shortcut, and the keys come through the event
    // filter.
    auto item = [this](const char* name, const char* caption, TPopupItem what) {
        QAction* a = MapPopup->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, [this, what] { FForm.Logic().RunPopupItem(what); });
        return a;
    };
    using P = TPopupItem;
    PopupNew = item("PopupNew", "New...", P::New);
    PopupOpen = item("PopupOpen", "Open...", P::Open);
    PopupBreak1 = MapPopup->addSeparator();
    PopupDuplicate = item("PopupDuplicate", "Duplicate\tIns", P::Duplicate);
    PopupSplit = item("PopupSplit", "Split\tIns", P::Split);
    PopupExtrude = item("PopupExtrude", "Extrude\tE", P::Extrude);
    PopupAdjoin = item("PopupAdjoin", "Adjoin\tA", P::Adjoin);
    PopupUnAdjoin = item("PopupUnAdjoin", "UnAdjoin\tAlt+A", P::UnAdjoin);
    PopupBreak2 = MapPopup->addSeparator();
    PopupDelete = item("PopupDelete", "Delete\tDel", P::Delete);
    QWidget* map = form.Controller().Controls().Map;
    // With this policy Qt emits the signal below instead of calling the widget's own context menu
    // handler.
    map->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(map, &QWidget::customContextMenuRequested, this, [this, map](const QPoint& at) {
        // The entries are set for the present state before the menu opens. The signal gives a
        // point in the map widget, while popup wants one on the screen.
        MapPopupPopup();
        MapPopup->popup(map->mapToGlobal(at));
    });

    // The script and mission editors.
    connect(m.ViewEditorINF, &QAction::triggered, this, [&l] { l.OpenLevelScript(); });
    connect(m.Scripteditor1, &QAction::triggered, this, [&l] { l.ShowScriptEditor(); });
    connect(m.MissionMenu, &QAction::triggered, this, [&l] { l.ShowMissionEditor(); });

    // Keys: the window sees every key release over it first.
    qApp->installEventFilter(this);
}

// The application and the logic may live on after this object, so both must let go of it before it
// is gone.
TMapCommandLink::~TMapCommandLink() {
    qApp->removeEventFilter(this);
    FForm.Logic().SetShellPort(nullptr);
    FForm.Logic().SetMenuShortcutsActive(false);
}

// Entries that do not apply are hidden, not greyed, and both separators follow one flag.
void TMapCommandLink::MapPopupPopup() {
    const TPopupState p = FForm.Logic().PopupState();
    PopupNew->setVisible(p.New);
    PopupOpen->setVisible(p.Open);
    PopupDuplicate->setVisible(p.Duplicate);
    PopupSplit->setVisible(p.Split);
    PopupExtrude->setVisible(p.Extrude);
    PopupAdjoin->setVisible(p.Adjoin);
    PopupUnAdjoin->setVisible(p.UnAdjoin);
    PopupDelete->setVisible(p.Delete);
    PopupBreak1->setVisible(p.Separators);
    PopupBreak2->setVisible(p.Separators);
}

// Runs each time the Edit menu is about to open, so the items match the logic's state at that
// moment.
void TMapCommandLink::EditMenuPopup() {
    const TEditMenuState s = FForm.Logic().EditMenuState();
    FForm.Menu.EditCopy->setEnabled(s.Copy);
    FForm.Menu.EditPaste->setEnabled(s.Paste);
    FForm.Menu.ShowHistory(FForm.Logic().HistoryMenuState());
    const TTransformMenuState t = FForm.Logic().TransformMenuState();
    TMapMenu& m = FForm.Menu;
    m.EditRotate->setEnabled(t.Rotate);
    m.EditScale->setEnabled(t.Scale);
    m.EditRaise->setEnabled(t.Raise);
    m.EditPolygon->setEnabled(t.Polygon);
    m.ObjectsOnFloor->setEnabled(t.PutOnFloor);
    m.ObjectsOnCeiling->setEnabled(t.PutOnCeiling);
    m.ObjectsLayerSelected->setEnabled(t.LayerSelected);
    m.ObjectsLayerAll->setEnabled(t.LayerAll);
    // Both items that layer all objects share one flag.
    m.ObjectsLayerNonLayered->setEnabled(t.LayerAll);
}

void TMapCommandLink::OpenScript(const std::string& path) { emit ScriptRequested(QString::fromStdString(path)); }

void TMapCommandLink::ShowScriptEditor() { emit ScriptEditorRequested(); }

void TMapCommandLink::ShowMissionEditor(const std::string& projectDir, const std::string& levelName) {
    emit MissionEditorRequested(QString::fromStdString(projectDir), QString::fromStdString(levelName));
}

// Qt keeps override cursors on a stack, so each call with true needs one with false: after two
// with true and one with false the wait cursor is still there.
void TMapCommandLink::SetWaitCursor(bool on) {
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TMapCommandLink::HelpContents() { FForm.ShowHelp({}); }

bool TMapCommandLink::AskValues(TValueForm& form) { return TValueFormDialog::Ask(form, &FForm); }
void TMapCommandLink::ShowTools(TToolsPage page) { FForm.Tools().ShowPage(page); }
void TMapCommandLink::RunChecks() { FForm.Checker().RunChecks(); }
// The dw:: is needed: without it the name would find this method instead of the free function.
void TMapCommandLink::ShowStatistics(const TLevel* level) { dw::ShowStatistics(&FForm, level); }

void TMapCommandLink::ShowContainerManager(const std::string& path) {
    emit ContainerManagerAsked(QString::fromStdString(path));
}

// window() climbs to the nearest top-level window. Widgets inside the map window count, while
// dialogs and the property windows, being windows of their own, do not. The type test comes first
// because the cast is unchecked and the filter also sees objects that are not widgets.
bool TMapCommandLink::OverWindow(QObject* watched) const {
    if (!watched->isWidgetType()) return false;
    return static_cast<QWidget*>(watched)->window() == &FForm;
}

// Climbs the parents because the event reaches a widget somewhere inside the dock, such as its
// list, rather than the dock itself.
bool TMapCommandLink::InChecker(QObject* watched) const {
    if (!watched->isWidgetType()) return false;
    for (QWidget* p = static_cast<QWidget*>(watched); p; p = p->parentWidget())
        if (qobject_cast<TCheckerDock*>(p)) return true;
    return false;
}

bool TMapCommandLink::eventFilter(QObject* watched, QEvent* e) {
    // A shortcut takes its key press away, but its override comes first and carries the keys.
    if ((e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) && OverWindow(watched)) {
        // One press can arrive here several times: as an override, as the press, and again for
        // each parent it travels up to. KeyPressed therefore has to bear repeated calls for the
        // same key. Auto-repeats are left out.
        auto* k = static_cast<QKeyEvent*>(e);
        if (!k->isAutoRepeat()) {
            const int key = MapKeyOf(*k);
            if (key != 0) FForm.Logic().KeyPressed(key, MapShiftOf(*k));
        }
    }
    // Once another window is active, the release of a key still held goes there, so the logic
    // would otherwise go on taking it as down.
    if (e->type() == QEvent::WindowDeactivate && watched == &FForm) FForm.Logic().ForgetKeysDown();
    // Keys in the checker's list move through its lines; their release must not travel on up
    // to the window and act on the map.
    if (e->type() == QEvent::KeyRelease && InChecker(watched)) return true;
    // This has to stand after the checker's test: while docked, the checker is inside the map
    // window too, and its releases would act on the map.
    if (e->type() == QEvent::KeyRelease && OverWindow(watched)) {
        auto* k = static_cast<QKeyEvent*>(e);
        // A held key repeats its press only: it is released once.
        if (!k->isAutoRepeat()) {
            const int key = MapKeyOf(*k);
            if (key != 0) FForm.Logic().KeyReleased(key, MapShiftOf(*k));
        }
        // The release stops here, even one that was not translated. Passed on, it could travel up
        // through the parents and come by this filter again, running its command twice.
        return true;
    }
    if (e->type() == QEvent::ShortcutOverride && OverWindow(watched) && FForm.Logic().Doc().Loaded()) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Alt must be the only one of the three modifiers: Alt+A is claimed, Alt+Shift+A is not.
        // Without a loaded level the test above fails and the letters open the menus as usual.
        if (MapShiftOf(*k) == ssAlt && IsAltKeyOfTable(MapKeyOf(*k))) {
            e->accept(); // the key goes on to the window instead of opening a menu
            return true;
        }
    }
    return QObject::eventFilter(watched, e);
}

} // namespace dw
