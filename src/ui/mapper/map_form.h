#pragma once
// The map window: the program's main window. It holds the main menu; the map itself fills the
// central area.
#include "map_menu.h"
#include "mapper/map_window.h"

#include <QMainWindow>

namespace dw {

class TMapController;
class TMapProjectLink;
class TMapCommandLink;

class TMapForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMapForm(QWidget* parent = nullptr);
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

signals:
    // The window has closed: the program ends.
    void Closed();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    TMapWindow FLogic;
    TMapController* FController = nullptr;
    TMapProjectLink* FProject = nullptr;
    TMapCommandLink* FCommands = nullptr;
    bool FShownOnce = false;
};

} // namespace dw
