/*
 * Builds the main window and wires its parts together: the menu first, then the controller, then
 * the links and docks that depend on them. Each sync of the controller refreshes the history panel
 * and tells the checker that the level may have changed. Closing passes through the logic's own
 * check before the placement is stored and Closed is emitted. Teardown is done by hand, so that
 * the parts go while the logic still lives.
 */
#include "map_form.h"

#include "app/dw_application.h"
#include "app/help_viewer.h"
#include "app/qt_records.h"
#include "base/settings.h"
#include "editor_link.h"
#include "editors/checker_dock.h"
#include "editors/find_link.h"
#include "history_panel.h"
#include "map_command_link.h"
#include "map_controller.h"
#include "map_project_link.h"
#include "tools_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>

namespace dw {

TMapForm::TMapForm(const TAppContext& ctx, THelpViewer& help, QWidget* parent)
    : QMainWindow(parent), FCtx(ctx), FHelp(help), FLogic(ctx) {
    setObjectName("MapWindow");
    setWindowTitle("Dustwork");
    resize(960, 680);

    Menu.Build(menuBar(), this);
    connect(Menu.ProjectExit, &QAction::triggered, this, &QWidget::close);
    FController = new TMapController(FLogic, this, Menu);
    // The project link's constructor reads Menu and the controller's main tool bar, so both must
    // be there before it is made.
    FProject = new TMapProjectLink(*this);
    FEditors = new TEditorLink(*this);
    FCommands = new TMapCommandLink(*this);

    FHistory = new THistoryPanel(
        FLogic, [this](const std::exception& e) { ShowError(e); }, this);
    addDockWidget(Qt::RightDockWidgetArea, FHistory);
    FHistory->hide();
    // These two connections do not loop: setChecked on the menu item, the answer to the dock being
    // shown or hidden, emits toggled but not triggered.
    connect(Menu.ViewHistory, &QAction::triggered, FHistory, &QWidget::setVisible);
    connect(FHistory->toggleViewAction(), &QAction::toggled, Menu.ViewHistory, &QAction::setChecked);
    connect(FController, &TMapController::Synced, FHistory, &THistoryPanel::Refresh);

    auto showHelp = [this](const QString& topic) { ShowHelp(topic); };
    auto showError = [this](const std::exception& e) { ShowError(e); };
    FFind = new TFindLink(FLogic, FCtx, {showHelp, showError}, this);
    FLogic.SetFindPort(FFind);
    FChecker = new TCheckerDock(FLogic, FCtx, {showHelp, showError}, this);
    addDockWidget(Qt::BottomDockWidgetArea, FChecker);
    FChecker->hide();
    connect(FController, &TMapController::Synced, FChecker, &TCheckerDock::LevelMaybeChanged);
}

// The controller goes first, while the logic it is joined to still exists.
TMapForm::~TMapForm() {
    // Left to Qt, these children would be deleted by the base destructor, after FLogic, FCtx and
    // Menu are gone. FTools is null if the Tools window was never asked for, which delete accepts.
    // The find port is cleared before FFind goes, so FLogic keeps no pointer to a dead object.
    delete FTools;
    FLogic.SetFindPort(nullptr);
    delete FFind;
    delete FChecker;
    delete FHistory;
    delete FCommands;
    delete FEditors;
    delete FProject;
    delete FController;
}

// The stored placement is applied when the window first shows, after the settings are read.
void TMapForm::showEvent(QShowEvent* e) {
    // Later shows, such as after a hide, keep the placement the user has given the window.
    if (!FShownOnce) {
        FShownOnce = true;
        ApplyBounds(this, FCtx.Settings.MapperPos);
    }
    QMainWindow::showEvent(e);
}

void TMapForm::closeEvent(QCloseEvent* e) {
    // Unsaved work is asked about first; a save that fails keeps the program open.
    bool close = true;
    try {
        close = FLogic.CanClose();
    } catch (const std::exception& ex) {
        ShowError(ex);
        close = false;
    }
    if (!close) {
        e->ignore();
        return;
    }
    SaveBounds(this, FCtx.Settings.MapperPos);
    QMainWindow::closeEvent(e);
    if (e->isAccepted()) emit Closed();
}

TToolsForm& TMapForm::Tools() {
    if (!FTools)
        FTools = new TToolsForm(FLogic, FCtx.Prompts, FCtx.Settings,
                                {.Help = [this](const QString& topic) { ShowHelp(topic); },
                                 .RunChecks = [this] { Menu.ProjectChecks->trigger(); },
                                 .OnError = [this](const std::exception& e) { ShowError(e); }},
                                this);
    return *FTools;
}

void TMapForm::ShowHelp(const QString& topic) { FHelp.ShowTopic(topic); }

void TMapForm::ShowError(const std::exception& e) { ShowException(FCtx.Prompts, e); }

} // namespace dw
