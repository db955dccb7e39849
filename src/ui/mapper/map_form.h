#pragma once
// The map window: the program's main window. It holds the main menu; the map itself fills the
// central area.
#include "base/app_context.h"
#include "map_menu.h"
#include "mapper/map_window.h"

#include <QMainWindow>

namespace dw {

class THelpViewer;
class TMapController;
class TMapProjectLink;
class TMapCommandLink;
class THistoryPanel;
class TToolsForm;
class TCheckerDock;
class TFindLink;
class TEditorLink;

class TMapForm : public QMainWindow {
    Q_OBJECT
public:
    // The services are ctx's; help is the program's one help viewer. Both outlive the form.
    TMapForm(const TAppContext& ctx, THelpViewer& help, QWidget* parent = nullptr);
    ~TMapForm() override;

    // The main menu's items by name.
    TMapMenu Menu;
    // The map window's logic, and what joins it to the controls around the map.
    TMapWindow& Logic() { return FLogic; }
    TMapController& Controller() { return *FController; }
    // New, Open, Save and the recent projects.
    TMapProjectLink& Project() { return *FProject; }
    // The Edit menu, the map popup, the keys and the clipboard.
    TMapCommandLink& Commands() { return *FCommands; }
    // The steps of the history, hidden until View > History shows it.
    THistoryPanel& History() { return *FHistory; }
    // The Tools window, made when first asked for (the settings it starts from are read by then)
    // and hidden until a key or the Tools menu shows it.
    TToolsForm& Tools();
    // The consistency checker's panel, hidden until the checks run; the find dialogs.
    TCheckerDock& Checker() { return *FChecker; }
    TFindLink& Find() { return *FFind; }
    // The property editors, the flag editor and the level header dialog.
    TEditorLink& Editors() { return *FEditors; }
    const TAppContext& Context() const { return FCtx; }
    // Shows help at a topic (the contents when empty).
    void ShowHelp(const QString& topic);
    // A failure of a command, shown as the application's error handler shows it.
    void ShowError(const std::exception& e);

signals:
    // The window has closed: the program ends.
    void Closed();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    const TAppContext FCtx;
    THelpViewer& FHelp;
    TMapWindow FLogic;
    TMapController* FController = nullptr;
    TMapProjectLink* FProject = nullptr;
    TMapCommandLink* FCommands = nullptr;
    THistoryPanel* FHistory = nullptr;
    TToolsForm* FTools = nullptr;
    TCheckerDock* FChecker = nullptr;
    TFindLink* FFind = nullptr;
    TEditorLink* FEditors = nullptr;
    bool FShownOnce = false;
};

} // namespace dw
